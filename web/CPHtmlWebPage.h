#pragma once
// One fetched web page of the scripted web access: its address, its raw bytes, the properties
// its session handed over and the flat list of items the tokenizer finds. Scripts walk it with
// its marker: a search starts after the marked item and moves the marker onto what it finds.
// Indexes and the marker are 32-bit and every access is bounds-checked.

#include "foundation/CPArray.h"
#include "foundation/MemoryHandles.h"
#include "foundation/Str255.h"
#include "web/HtmlItemRecords.h"
#include "web/HtmlTokenizer.h"

#include <cstdint>
#include <string_view>

class CPHandleStream;
class CPHtmlWebSession;
class CPStream;
struct CPFileSpec;

// Where a search looks, from the marked item.
namespace ElementSearchScope {
inline constexpr uint8_t kAll = 0;    // every following item
inline constexpr uint8_t kSame = 1;   // the following items of the same level
inline constexpr uint8_t kSub = 2;    // the direct sub-items
inline constexpr uint8_t kAllSub = 3; // every sub-item
} // namespace ElementSearchScope

// How an item's text is compared with a pattern (case ignored).
namespace ElementTextTest {
inline constexpr uint8_t kEqual = 1;
inline constexpr uint8_t kNotEqual = 2;
inline constexpr uint8_t kBeginsWith = 3;
inline constexpr uint8_t kContains = 4;
} // namespace ElementTextTest

class CPHtmlWebPage {
public:
    CPHtmlWebPage();
    virtual ~CPHtmlWebPage();
    CPHtmlWebPage(const CPHtmlWebPage&) = delete;
    CPHtmlWebPage& operator=(const CPHtmlWebPage&) = delete;

    virtual Str255& GetURL(Str255& url) const;
    // The address up to and with its last '/'; empty without one.
    virtual Str255& GetBaseURL(Str255& base) const;
    virtual CPArray& CopyProperties(CPArray& destination) const;
    // Takes over `content` (none: no content) and the session's properties; items and marker
    // stay as they are.
    virtual void SetContent(const CPHtmlWebSession& session, const Str255& url, Handle content);
    // Reads a whole file as the content; the address becomes the file's path.
    virtual void LoadFromFile(const CPFileSpec& file);
    virtual Str255& GetContentStart(Str255& start) const;
    // False, items kept, without content; otherwise the items are those of the content.
    virtual bool Parse();
    virtual uint32_t GetItemCount() const { return mItems.GetCount(); }
    // Item `index` (1-based); outside 1 to the count raises CPException code 7.
    virtual void GetItem(uint32_t index, CPHtmlParserItem& item) const;
    virtual bool MatchItem(uint32_t index, const CPHtmlParserItem& item, uint8_t test,
                           std::string_view pattern, bool byName) const;
    virtual void ResetMarker() { mMarker = 1; }
    virtual void SetMarker(int32_t marker) { mMarker = marker; }
    // The n-th item of the kind in the scope after the marker; a marker past the last item
    // finds nothing.
    virtual bool FindNthItem(uint8_t kind, int32_t n, uint8_t scope);
    virtual bool FindMatchingItem(uint8_t kind, uint8_t test, std::string_view pattern, bool byName,
                                  uint8_t scope);
    virtual int32_t GetMarker() const { return mMarker; }
    virtual void SaveContentToFile(const CPFileSpec& file) const;
    // The byte count (4 bytes, little-endian), then the bytes.
    virtual void WriteContent(CPStream& stream) const;
    virtual void WriteProperties(CPStream& stream) const;
    virtual void SavePropertiesToFile(const CPFileSpec& file) const;
    virtual void WriteItems(CPStream& stream) const;
    virtual void SaveItemsToFile(const CPFileSpec& file) const;

    // The content's bytes; empty without content.
    std::string_view GetContent() const;
    bool HasContent() const { return mContent != nullptr; }
    const CPHtmlParserItemList& GetItems() const { return mItems; }

private:
    template <typename Hit> bool Search(uint8_t kind, uint8_t scope, Hit hit);

    Str255 mURL;
    CPArray_T<CPHtmlPageProp> mProperties;
    CPHtmlParserItemList mItems;
    int32_t mMarker = 1;
    Handle mContent = nullptr;
};

// Writes the stream's bytes into a new ".TXT" file, replacing one that is there.
void SaveHtmlTextFile(const CPFileSpec& file, const CPHandleStream& text);

// The cell text of item `index`: its stretch with every tag left out, at most 255 characters.
void GetHtmlItemText(const CPHtmlWebPage& page, uint32_t index, HtmlText& text);
