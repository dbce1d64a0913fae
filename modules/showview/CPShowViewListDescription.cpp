// The list description pass of a list item: LISTITEM, LISTFILE and LISTFILES lines drawn and
// recorded with one pen, one first-entry flag and one array of entries.
#include "foundation/StoredFormatReaders.h"
#include "modules/showview/CPShowView.h"
#include "modules/showview/CPShowViewListItem.h"

#include "foundation/FileFunctions.h"
#include "foundation/MacWinText.h"
#include "foundation/NumberDateTexts.h"
#include "port/gui/DrawContext.h"
#include "port/gui/OffscreenImage.h"
#include "port/sys/Files.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/TextDrawing.h"
#include "web/CPSimpleScriptReader.h"
#include "web/ScriptLineParameters.h"
#include "web/ScriptSource.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

namespace {

bool Is(const Str255& name, std::string_view word)
{
    return ShowViewSameWord(name.View(), word);
}

} // namespace

// Reads one description and calls itself for a nested LISTFILE with the same pen and pictures, so
// nested entries continue below those already drawn and join the same mEntries. A description
// without a stream adds nothing and leaves the pen where it was.
void CPShowViewListItem::DrawList(CPGraphicEnv& env, const ScriptLocation& location, const Str255& name,
                                  const LevelPictures& pictures, Pen& pen, int32_t state, int32_t depth)
{
    ScriptSource source(location, name.GetPtr());
    CPStream* stream = source.GetStream();
    if (stream == nullptr)
        return;
    CPSimpleScriptReader reader(mOwner, *stream);
    bool atEnd = false;
    while (!atEnd) {
        Str255 keyword;
        bool more = false;
        atEnd = reader.ReadKeyword(keyword, more);
        const std::string_view word = keyword.View();
        if (word == "LISTITEM") {
            ShowViewListItem record;
            // The parameters stand left of the || so that they are read even when ReadKeyword
            // already reported the end; the other way round the short circuit would skip them and
            // the entry would lose its level, title and action.
            atEnd = ReadLineParameters(reader, more, [&](const Str255& key, const Str255&, const Str255& value) {
                if (Is(key, "LEVEL"))
                    record.level = int16_t(stored::PStringToInteger(value.GetPtr()));
                else if (Is(key, "TITLE"))
                    record.title = value;
                else if (Is(key, "ACTION"))
                    record.action = value;
            }) || atEnd;
            DrawEntry(env, record, pictures, pen, state);
        } else if (word == "LISTFILE") {
            // The target starts at the item's base location, not at the folder of the description
            // being read; each FOLDER on the line goes one step further down, in the order
            // written.
            ScriptLocation target = mBaseLocation;
            Str255 file;
            atEnd = ReadLineParameters(reader, more, [&](const Str255& key, const Str255&, const Str255& value) {
                if (Is(key, "FOLDER"))
                    target = ScriptLocation(target, value.GetPtr());
                else if (Is(key, "FILE"))
                    file = value;
            }) || atEnd;
            // A description including itself, directly or through others, stops at the limit.
            if (depth < kMaxListDescriptionDepth)
                DrawList(env, target, file, pictures, pen, state, depth + 1);
        } else if (word == "LISTFILES") {
            ScriptLocation target = mBaseLocation;
            // Without a LEVEL the files get level 0, for which DrawEntry has neither a picture nor
            // a level style.
            int16_t level = 0;
            atEnd = ReadLineParameters(reader, more, [&](const Str255& key, const Str255&, const Str255& value) {
                if (Is(key, "LEVEL"))
                    level = int16_t(stored::PStringToInteger(value.GetPtr()));
                else if (Is(key, "FOLDER"))
                    target = ScriptLocation(target, value.GetPtr());
            }) || atEnd;
            ListFiles(env, target, level, pictures, pen, state);
        } else {
            atEnd = SkipLineParameters(reader, more) || atEnd;
        }
    }
}

namespace {

constexpr size_t kKeptListings = 8;
constexpr std::chrono::seconds kSettledAfter{2};

} // namespace

// Returns the kept listing while the folder's time is unchanged, otherwise lists the folder and
// keeps the result. The pointer survives the vector growing, because each listing has its own
// unique_ptr, but a later call may erase the listing it points to.
const CPShowViewListItem::FolderListing* CPShowViewListItem::ListedFolder(const std::string& path)
{
    std::error_code error;
    // The time is read before the folder is listed: a change in between leaves the older time with
    // the new listing, so the next call sees a different time and lists again.
    const auto stamp = std::filesystem::last_write_time(port::FindExistingPath(path), error);
    if (error)
        return nullptr;
    const int64_t time = int64_t(stamp.time_since_epoch().count());
    auto it = std::find_if(mListings.begin(), mListings.end(),
                           [&path](const std::unique_ptr<FolderListing>& listing) { return listing->path == path; });
    if (it != mListings.end() && (*it)->settled && (*it)->time == time)
        return it->get();
    auto listing = std::make_unique<FolderListing>();
    listing->path = path;
    listing->time = time;
    // A folder changed 1 second ago is listed but not settled, so the next draw lists it again;
    // after 3 seconds the listing can be reused. A time in the future gives a negative age, which
    // is not settled either.
    listing->settled = std::filesystem::file_time_type::clock::now() - stamp > kSettledAfter;
    if (port::ListFolder(path, listing->entries) != port::kErrorNone)
        return nullptr;
    // The old listing goes only after the new one succeeded, and before the size check, so that
    // refreshing one of eight kept listings does not push out another.
    if (it != mListings.end())
        mListings.erase(it);
    // New listings join at the back, so the front one was listed longest ago; reusing a listing
    // does not move it.
    if (mListings.size() >= kKeptListings)
        mListings.erase(mListings.begin());
    mListings.push_back(std::move(listing));
    return mListings.back().get();
}

void CPShowViewListItem::ListFiles(CPGraphicEnv& env, const ScriptLocation& location, int16_t level,
                                   const LevelPictures& pictures, Pen& pen, int32_t state)
{
    auto drawFile = [&](const CPFileSpec& spec) {
        if (!FileSpecExists(spec))
            return;
        ShowViewListItem record;
        record.level = level;
        record.isFile = true;
        record.fileSpec = spec;
        record.title = Str255(spec.name);
        ConvertWinToMacText(record.title);
        DrawEntry(env, record, pictures, pen, state);
    };
    if (location.GetKind() == ScriptLocation::kFolder) {
        // The folder is listed in name order, again whenever it changed; the listing's
        // attributes tell the hidden and system entries without asking the file system again.
        Str255 folderPath;
        FileSpecToPath(location.GetFolder(), folderPath.GetPtr());
        const FolderListing* listing = ListedFolder(std::string(folderPath.View()));
        if (listing == nullptr)
            return;
        const std::vector<port::FolderEntry>& entries = listing->entries;
        std::string base(folderPath.View());
        if (!base.empty() && base.back() != '\\')
            base += '\\';
        mEntries.reserve(mEntries.size() + entries.size());
        for (const port::FolderEntry& entry : entries) {
            if (entry.name == "." || entry.name == ".." ||
                (entry.attributes & (port::kAttributeHidden | port::kAttributeSystem)) != 0)
                continue;
            const std::string path = base + entry.name;
            // A path over the limit is passed over, since a shortened one would name something
            // else.
            if (path.size() > kPStringMax)
                continue;
            ShowViewListItem record;
            if (!MakeFileSpecFromPath(Str255::FromBytes(path).GetPtr(), record.fileSpec))
                continue;
            record.level = level;
            record.isFile = true;
            // The file name becomes Mac text because DrawEntry takes titles as Mac text and
            // converts them for drawing.
            record.title = Str255(record.fileSpec.name);
            ConvertWinToMacText(record.title);
            DrawEntry(env, record, pictures, pen, state);
        }
        return;
    }
    Str255 name;
    // The counter is wider than the int16_t index, so after 32767 it reaches 32768 and ends the
    // loop instead of wrapping to a negative index.
    for (int32_t n = 1; n <= INT16_MAX && location.FindNthFile(int16_t(n), name.GetPtr()); ++n) {
        CPFileSpec spec{};
        if (location.GetNthFileSpec(int16_t(n), spec))
            drawFile(spec);
    }
}

void CPShowViewListItem::DrawEntry(CPGraphicEnv& env, ShowViewListItem& record, const LevelPictures& pictures,
                                   Pen& pen, int32_t state)
{
    const LevelPicture* picture = nullptr;
    Str255 styleName;
    if (record.level >= 1 && record.level <= kLevels) {
        picture = &pictures[size_t(record.level - 1)];
        styleName = Expand(mLevels[size_t(record.level - 1)].styleName);
    }
    ShowViewListStyle style;
    int32_t styleNumber = 0;
    Str255 styleText;
    if (mOwner->FindStyle(styleName, styleNumber, styleText))
        mOwner->ApplyListStyle(styleText, style);
    // The flag lives in the shared pen, so only the first entry of the whole draw loses its extra
    // space, not the first of each nested description.
    if (pen.firstEntry) {
        pen.firstEntry = false;
        style.xSpace = 0;
    }
    // An entry wholly below or above the part being drawn is recorded without being painted.
    const int32_t pictureTop = pen.v + style.vPict + style.xSpace;
    const int32_t entryTop = std::min<int32_t>(pen.v, pictureTop);
    const int32_t entryBottom = std::max<int32_t>(pen.v + style.xSpace + style.space + style.size,
                                                  pictureTop + (picture != nullptr ? picture->height : 0));
    const bool painted = entryBottom >= mUpdate.top && entryTop <= mUpdate.bottom;
    // The bounds start at the bullet when there is one, so a click on the picture hits the entry
    // too.
    int32_t left = pen.h + style.hText;
    if (picture != nullptr && picture->image) {
        left = pen.h + style.hPict;
        if (env.device != nullptr && painted)
            env.device->BlendImage(*picture->image, pen.h + style.hPict, pictureTop, picture->width,
                                   picture->height, 0, 0);
    }
    // Set even when nothing is painted, because StringWidth measures the title below and the width
    // goes into the bounds.
    SetTextStyle(env, style.font, style.size, int16_t(style.face), 0);
    const int32_t top = pen.v;
    // With the pen at 100, xSpace 4 and space 12, the text point lands at 116, the bounds run from
    // 100 to 116 and the next entry starts at 128.
    pen.v += style.xSpace + style.space;
    const int32_t right = pen.h + style.hText + StringWidth(env, record.title.GetPtr());
    record.bounds = Rect{int16_t(top), int16_t(left), int16_t(pen.v), int16_t(right)};
    record.textPointV = int16_t(pen.v);
    record.textPointH = int16_t(pen.h + style.hText);
    // Font, size and colours are kept so that HitTest can redraw the title later without looking
    // up the style.
    record.font = style.font;
    record.face = int16_t(style.face);
    record.size = style.size;
    record.color = style.color;
    record.hiliteColor = style.hiliteColor;
    mEntries.push_back(record);
    // The entry has just been added, so the size is its number counted from 1, as mSelectedIndex
    // counts; 0 selects none.
    const bool hilited = state == kShowViewStateHilited && size_t(mSelectedIndex) == mEntries.size();
    const ShowViewColor& color = hilited ? style.hiliteColor : style.color;
    SetForeColor(env, color.red, color.green, color.blue);
    if (painted) {
        Str255 title = record.title;
        ConvertMacToWinText(title);
        DrawString(env, record.textPointH, record.textPointV, title.GetPtr());
    }
    pen.v += style.space;
}
