#pragma once
// What the account's and the group's transfer texts (".XMD") share: the reader's current token
// with its tests, the writer's buffer, the note blocks cut into escaped pieces, and the whole
// file read into memory or replaced at once.

#include "foundation/CPStream.h"
#include "foundation/Str255.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CPHandleStream;
struct CPFileSpec;

// What a row of an import's dispatch takes: an element, an opening tag or a closing tag.
enum class ImportTokenKind : uint8_t { kKey, kOpening, kClosing };

// The token last read from a transfer text and the tests every import step makes on it.
struct XmdTokenReader {
    XmdTokenReader(CPStream& text, int8_t textForm) : stream(text), form(textForm) {}

    CPStream& stream;
    int8_t form;

    Str255 tag;
    Str255 value;
    bool isTagLine = false;
    bool isClosing = false;
    bool atEnd = false;

    // Reads the next token into the fields above; false when no token could be read.
    bool ReadToken();
    bool IsKey(std::string_view key) const;
    bool IsOpening(std::string_view key) const;
    bool IsClosingTag(std::string_view key) const;
    // The token is of that kind and name.
    bool Matches(ImportTokenKind kind, std::string_view key) const;
    // The next token must be of that kind and name; false as well when the text has ended.
    bool ExpectKey(std::string_view key);
    bool ExpectOpening(std::string_view key);
    bool ExpectClosing(std::string_view key);
    // The next token must be the element "COUNT".
    bool ReadCount(int32_t& count);
};

// Collects what the writers put, line by line, and hands it to the target stream in large
// blocks: a stream that grows by each small write would spend its time growing. Write only.
class XmdBufferedWriter : public CPStream {
public:
    explicit XmdBufferedWriter(CPStream& target);

    void Flush();
    void Write(const void* bytes, int32_t& count) override;
    int32_t GetPos() override;
    int32_t GetLength() override;
    void Seek(int32_t, uint8_t) override {}
    void SetLength(int32_t) override {}
    void Read(void*, int32_t& count) override { count = 0; }

private:
    static constexpr size_t kFlushSize = 1 << 20;

    CPStream& mTarget;
    int32_t mStart;
    int32_t mFlushed = 0;
    std::string mBuffer;
};

// A note's bytes in pieces of at least 200 characters (the last shorter), CR, LF and TAB
// written "<CR>", "<LF>" and "<TAB>".
std::vector<Str255> CutXmdNoteChunks(std::string_view bytes);
// The "NOTE" block: "COUNT", then one "TEXT" element per piece.
void WriteXmdNoteBlock(CPStream& stream, int16_t& level, std::string_view bytes, int8_t form);

// The whole file into `text`, left at its start. Opened read only, so that a read-only file
// imports as well; the lines are then read from memory.
void ReadXmdFile(const CPFileSpec& file, CPHandleStream& text);
// Replaces the file with the whole of `text` at once: a failure leaves the old file whole
// (CPException with the system's error).
void ReplaceXmdFile(const CPFileSpec& file, CPHandleStream& text);
// The file read whole (`ReadXmdFile`) and its header checked: content `contentType` of version
// `contentVersion` (exact bytes), else the alert (list, index) and false; a file without a header
// or of a format version other than 1 answers false without alert. On true `text` stands after
// the header and `form` is the text's form.
bool ReadXmdTransferFile(const CPFileSpec& file, CPHandleStream& text, std::string_view contentType,
                         std::string_view contentVersion, int16_t alertList, int16_t alertIndex,
                         int8_t& form);
