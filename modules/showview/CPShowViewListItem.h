#pragma once
// A list of a show view ("LIST"): entries read from a list description (LISTITEM, LISTFILE,
// LISTFILES), each a title with the bullet picture and style of its level. Every draw reads the
// description again and records each entry drawn, so the pointer finds, hilites and clicks the
// entry under it: a click runs the entry's action or opens its file.

#include "foundation/ScriptLocation.h"
#include "modules/showview/CPShowViewItem.h"
#include "modules/showview/ShowViewRecords.h"
#include "port/sys/Files.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace port::gui {
class OffscreenImage;
}

// A LISTFILE inside more descriptions than this is passed over.
constexpr int32_t kMaxListDescriptionDepth = 32;

class CPShowViewListItem : public CPShowViewItem {
public:
    static constexpr int kLevels = 3;

    // The bullet picture of a level, drawn at its size in pixels.
    struct LevelPicture {
        std::shared_ptr<port::gui::OffscreenImage> image;
        int32_t width = 0;
        int32_t height = 0;
    };
    using LevelPictures = std::array<LevelPicture, kLevels>;

    // The pen and the first-entry flag that every entry of one draw shares.
    struct Pen {
        int32_t h = 0;
        int32_t v = 0;
        bool firstEntry = true;
    };

    CPShowViewListItem(CPShowView* owner, int32_t scriptNumber, const ScriptLocation& location);
    ~CPShowViewListItem() override;

    bool DoAction() override;
    void SetParameter(const Str255& name, const Str255& raw, const Str255& value) override;
    bool IsButton() override { return true; }
    void Draw(CPGraphicEnv& env, const Rect& view, const Rect& update, int32_t state) override;
    bool HitTest(CPGraphicEnv& env, const Rect& view, int32_t h, int32_t v) override;

    // Reads one list description and draws and records its entries; raises when it cannot be
    // opened, keeping the entries recorded before.
    void DrawList(CPGraphicEnv& env, const ScriptLocation& location, const Str255& name,
                  const LevelPictures& pictures, Pen& pen, int32_t state, int32_t depth = 1);
    // Lays out, records and draws one entry.
    void DrawEntry(CPGraphicEnv& env, ShowViewListItem& record, const LevelPictures& pictures, Pen& pen,
                   int32_t state);

    const std::vector<ShowViewListItem>& GetEntries() const { return mEntries; }
    int16_t GetSelectedIndex() const { return mSelectedIndex; }
    void SetSelectedIndex(int16_t index) { mSelectedIndex = index; }
    const ShowViewListItem& GetSelectedEntry() const { return mSelectedEntry; }

private:
    // A folder's listing with the folder's modification time (nanoseconds).
    struct FolderListing {
        std::string path;
        int64_t time = 0;
        // The folder had not changed for a while when it was listed: a change made within the
        // file system's timestamp step cannot hide behind the same time.
        bool settled = false;
        std::vector<port::FolderEntry> entries;
    };
    // The folder's entries in name order, listed again only when the folder changed.
    const FolderListing* ListedFolder(const std::string& path);
    void ListFiles(CPGraphicEnv& env, const ScriptLocation& location, int16_t level,
                   const LevelPictures& pictures, Pen& pen, int32_t state);
    void DrawTitle(CPGraphicEnv& env, const ShowViewListItem& record, const ShowViewColor& color);

    struct Level {
        Str255 pictureFileName;
        Str255 pictureFolderPath;
        Str255 styleName;
    };

    ScriptLocation mBaseLocation;
    Str255 mFolderPath;
    Str255 mListFileName;
    std::vector<ShowViewListItem> mEntries;
    int16_t mSelectedIndex = 0;
    ShowViewListItem mSelectedEntry;
    int32_t mHPos = 0;
    int32_t mVPos = 0;
    std::array<Level, kLevels> mLevels;
    // The part of the view being drawn: entries outside it are recorded, not painted.
    Rect mUpdate{INT16_MIN, INT16_MIN, INT16_MAX, INT16_MAX};
    std::vector<std::unique_ptr<FolderListing>> mListings;
};
