/*
 * Carries transfer texts between files and memory. On import the file is read whole, brought to
 * Windows-1252 with CR LF lines, and its header checked before any token is read. On export the
 * writers fill a buffer that goes to its target in blocks, and the finished text replaces the file
 * in one step. Note bytes are cut into pieces that fit a Str255.
 */
#include "model/account/TransferTextSupport.h"

#include "foundation/CPDialogServices.h"
#include "foundation/CPFileSpec.h"
#include "foundation/CPFileStream.h"
#include "foundation/CPHandleStream.h"
#include "foundation/ForeignText.h"
#include "foundation/MemoryHandles.h"
#include "foundation/NotStoredTexts.h"
#include "foundation/XmdTransferText.h"
#include "port/sys/Files.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

namespace {

// A note piece is closed before the byte that would follow 200 characters or more.
constexpr size_t kNoteChunkLength = 200;

} // namespace

bool XmdTokenReader::ReadToken()
{
    return ReadXmdToken(stream, form, &tag, &isTagLine, &isClosing, &value, &atEnd);
}

bool XmdTokenReader::IsKey(std::string_view key) const
{
    // An element is a token that is not a tag line, so an element and a tag of the same name never
    // match each other's test.
    return !isTagLine && tag.View() == key;
}

bool XmdTokenReader::IsOpening(std::string_view key) const
{
    return isTagLine && !isClosing && tag.View() == key;
}

bool XmdTokenReader::IsClosingTag(std::string_view key) const
{
    return isTagLine && isClosing && tag.View() == key;
}

bool XmdTokenReader::Matches(ImportTokenKind kind, std::string_view key) const
{
    switch (kind) {
    case ImportTokenKind::kKey:
        return IsKey(key);
    case ImportTokenKind::kOpening:
        return IsOpening(key);
    case ImportTokenKind::kClosing:
        return IsClosingTag(key);
    }
    return false;
}

// A token of the wrong kind or name is consumed all the same and stays in the fields, where the
// caller can still test it with Matches. Once the text has ended nothing more is read.
bool XmdTokenReader::ExpectKey(std::string_view key)
{
    return !atEnd && ReadToken() && IsKey(key);
}

bool XmdTokenReader::ExpectOpening(std::string_view key)
{
    return !atEnd && ReadToken() && IsOpening(key);
}

bool XmdTokenReader::ExpectClosing(std::string_view key)
{
    return !atEnd && ReadToken() && IsClosingTag(key);
}

bool XmdTokenReader::ReadCount(int32_t& count)
{
    count = 0;
    return !atEnd && ReadXmdCount(stream, form, count, &atEnd);
}

// The target's position is taken once, here, and GetPos counts on from it, so nothing else may
// write to or move the target while this writer is in use.
XmdBufferedWriter::XmdBufferedWriter(CPStream& target) : mTarget(target), mStart(target.GetPos()) {}

// The class has no destructor that flushes: the caller must call this after the last write, or the
// bytes still buffered never reach the target.
void XmdBufferedWriter::Flush()
{
    if (mBuffer.empty())
        return;
    int32_t count = int32_t(mBuffer.size());
    mTarget.Write(mBuffer.data(), count);
    mFlushed += int32_t(mBuffer.size());
    mBuffer.clear();
}

void XmdBufferedWriter::Write(const void* bytes, int32_t& count)
{
    mBuffer.append(static_cast<const char*>(bytes), size_t(std::max<int32_t>(count, 0)));
    // The test follows the append, so a block can pass 1,048,576 bytes by the length of the last
    // write, and a single write is never split.
    if (mBuffer.size() >= kFlushSize)
        Flush();
}

int32_t XmdBufferedWriter::GetPos()
{
    return mStart + mFlushed + int32_t(mBuffer.size());
}

int32_t XmdBufferedWriter::GetLength()
{
    return std::max(mTarget.GetLength(), GetPos());
}

std::vector<Str255> CutXmdNoteChunks(std::string_view bytes)
{
    std::vector<Str255> chunks;
    std::string chunk;
    for (const char c : bytes) {
        // The length is tested before a byte is added, so an escape is never split between pieces.
        // The longest piece is 199 characters plus "<TAB>", 204 in all, which fits a Str255. With
        // plain characters, 200 bytes make one piece and 201 make two; an empty note makes none.
        if (chunk.size() >= kNoteChunkLength) {
            chunks.push_back(Str255::FromBytes(chunk));
            chunk.clear();
        }
        if (c == '\r')
            chunk += "<CR>";
        else if (c == '\n')
            chunk += "<LF>";
        else if (c == '\t')
            chunk += "<TAB>";
        else
            chunk += c;
    }
    if (!chunk.empty())
        chunks.push_back(Str255::FromBytes(chunk));
    return chunks;
}

void WriteXmdNoteBlock(CPStream& stream, int16_t& level, std::string_view bytes, int8_t form)
{
    // The pieces are cut before anything is written because their number goes out with the opening
    // tag.
    const std::vector<Str255> chunks = CutXmdNoteChunks(bytes);
    WriteXmdOpenTagWithCount(stream, level, Str255::FromBytes("NOTE"), int32_t(chunks.size()), form);
    for (const Str255& chunk : chunks)
        WriteXmdElement(stream, level, Str255::FromBytes("TEXT"), chunk, form);
    WriteXmdCloseTag(stream, level, Str255::FromBytes("NOTE"), form);
}

void ReadXmdFile(const CPFileSpec& file, CPHandleStream& text)
{
    CPFileStream stream(file);
    stream.Open(kPermissionRead);
    const int32_t length = std::max<int32_t>(stream.GetLength(), 0);
    text.SetLength(length);
    int32_t done = 0;
    if (length > 0) {
        HandleLock lock(text.GetHandle());
        // A read may deliver less than was asked: `count` comes back as the bytes received, and
        // the loop goes on from there until the length is reached or nothing more comes.
        while (done < length) {
            int32_t count = length - done;
            stream.Read(lock.GetData() + done, count);
            if (count <= 0)
                break;
            done += count;
        }
    }
    // Cuts off the part that was not filled when the file gave fewer bytes than its length. The
    // lock has ended by now, as resizing may move the block.
    text.SetLength(done);
    text.Seek(0, kSeekFromStart);
}

void ReplaceXmdFile(const CPFileSpec& file, CPHandleStream& text)
{
    uint8_t path[kPStringMax + 1];
    FileSpecToPath(file, path);
    std::string_view bytes;
    // Declared outside the test so that the lock lasts until the file is replaced: `bytes` points
    // into the handle's block. An empty text leaves the view empty.
    std::optional<HandleLock> lock;
    if (text.GetHandle() != nullptr && text.GetLength() > 0) {
        lock.emplace(text.GetHandle());
        bytes = {reinterpret_cast<const char*>(lock->GetData()), size_t(text.GetLength())};
    }
    const uint32_t error = port::ReplaceFileContents(PStringView(path), bytes);
    // The chosen file is replaced whole or left as it was: a refusal names it and why.
    if (error != port::kErrorNone)
        RaiseFileNotWritten(file, int32_t(error));
}

namespace {

// The text as an editor may have saved it again, in the form its reader takes: UTF-8 (a byte-order
// mark or not) in Windows-1252, whatever the header's CHARSET says, and lines ended by LF alone
// ended by CR LF. Bytes that are neither the header's form nor UTF-8 of the program's characters
// refuse the file in words (ReadForeignText). True when the text was UTF-8: it then reads in the
// Windows form.
// Whether every LF of the bytes ends a CR LF.
bool EndsLinesByCrLf(std::string_view bytes)
{
    // Bytes without a single LF pass; an LF in first place fails, having no CR before it.
    for (size_t at = bytes.find('\n'); at != std::string_view::npos; at = bytes.find('\n', at + 1)) {
        if (at == 0 || bytes[at - 1] != '\r')
            return false;
    }
    return true;
}

bool TakeTextAsSaved(CPHandleStream& text)
{
    // The text as the program writes it (Windows-1252, CR LF) is read where it stands.
    bool asWritten = text.GetLength() <= 0;
    if (!asWritten) {
        HandleLock lock(text.GetHandle());
        const std::string_view written(reinterpret_cast<const char*>(lock.GetData()), size_t(text.GetLength()));
        asWritten = IsTextAsRead(written) && EndsLinesByCrLf(written);
    }
    if (asWritten) {
        text.Seek(0, kSeekFromStart);
        return false;
    }
    std::string bytes(size_t(std::max<int32_t>(text.GetLength(), 0)), '\0');
    if (!bytes.empty()) {
        HandleLock lock(text.GetHandle());
        std::memcpy(bytes.data(), lock.GetData(), bytes.size());
    }
    std::string read = ReadForeignText(std::string_view(bytes));
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    // The mark is left out of the comparison, so a text that differs from its read form by the
    // mark alone does not count as converted.
    const std::string_view unmarked =
        std::string_view(bytes).starts_with(kByteOrderMark) ? std::string_view(bytes).substr(3) : bytes;
    const bool converted = read != unmarked;
    std::string lines;
    lines.reserve(read.size() + read.size() / 16);
    for (size_t i = 0; i < read.size(); ++i) {
        // Only a LF without its CR gains one: "a", LF, "b" grows from 3 bytes to 4, while CR LF
        // stays as it is. Of two LF in a row, both gain a CR.
        if (read[i] == '\n' && (i == 0 || read[i - 1] != '\r'))
            lines += '\r';
        lines += read[i];
    }
    if (lines != bytes) {
        // The text is resized before it is locked, since its new length may differ either way.
        text.SetLength(int32_t(lines.size()));
        if (!lines.empty()) {
            HandleLock lock(text.GetHandle());
            std::memcpy(lock.GetData(), lines.data(), lines.size());
        }
    }
    text.Seek(0, kSeekFromStart);
    return converted;
}

} // namespace

bool ReadXmdTransferFile(const CPFileSpec& file, CPHandleStream& text, std::string_view contentType,
                         std::string_view contentVersion, int16_t alertList, int16_t alertIndex, int8_t& form)
{
    ReadXmdFile(file, text);
    const bool utf8 = TakeTextAsSaved(text);
    Str255 creator;
    Str255 type;
    Str255 version;
    int32_t date = 0;
    form = kXmdFormWin;
    if (!ReadXmdHeader(text, creator, type, version, form, date))
        return false;
    // This must follow the header, which sets `form` from what it declares: a converted text is in
    // Windows-1252 whatever the header still says.
    if (utf8)
        form = kXmdFormWin;
    // Both are compared exactly, and only this mismatch shows the alert; a header that cannot be
    // read has already returned without one.
    if (type.View() != contentType || version.View() != contentVersion) {
        ShowAlertById(alertList, alertIndex);
        return false;
    }
    return true;
}
