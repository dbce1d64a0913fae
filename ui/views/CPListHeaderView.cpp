/*
 * Keeps the column header of a list: it draws the titles, lets the person resize, move and click
 * them, fits the widths to window or page, and stores the arrangement. Columns count from 1 in
 * mColumns and are changed by copying an item out, editing it and setting it back. refWidth is the
 * wanted width and width the one in use; FitColumns derives the second from the first. The cells'
 * font travels in the same array as a hidden item with kFontColumnId. Printing borrows mColumns
 * through CPListHeaderPageFit, which puts them back.
 */
#include "ui/views/CPListHeaderView.h"

#include "ui/views/CPEditListHeaderColumnsDialog.h"

#include "foundation/CPDialogServices.h"
#include "foundation/CPErrorCode.h"
#include "foundation/CPResourceSet.h"
#include "foundation/CPStream.h"
#include "foundation/NotStoredTexts.h"
#include "foundation/Str255.h"
#include "foundation/SystemUtilities.h"
#include "port/gui/ViewWindow.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPListWithHeaderView.h"
#include "ui/views/CPMenu.h"
#include "ui/views/CursorAndMouse.h"
#include "ui/views/MFCGraphicContextBuilder.h"
#include "ui/views/ShapeDrawing.h"
#include "ui/views/TextDrawing.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

constexpr int16_t kDefaultFontSize = 9;
// Within this distance of a column's border a click takes the border for resizing, not the title
// (see ColumnUnder).
constexpr int16_t kEdgeWidth = 3;
constexpr int16_t kTitleMargin = 5;
// Twice kTitleMargin: the blank at both sides of a title, counted when it is measured and when it
// is cut.
constexpr int16_t kTitleRoom = 10;
// What a printed title has beyond its text's ascent and descent: its line stands kPrintTitleBottom
// above the band's bottom, clear of the bevel's edges by a unit and the printer's rounding.
constexpr int16_t kPrintTitleBottom = 5;
// kPrintTitleBottom below the line and one unit above it: with ascent 9 and descent 3 the band is
// 18 high, the baseline falls at 10 and the line's top at 1.
constexpr int16_t kPrintTitleBand = 6;

// A null title counts as empty. The caller's maximum must fit item.title behind its length byte; a
// longer title is cut. Characters past the new length keep their old values.
void SetTitle(CPListHeaderItem& item, ConstPStr title, int maximum)
{
    const int length = std::min<int>(title ? title[0] : 0, maximum);
    item.title[0] = uint8_t(length);
    if (length > 0)
        std::memcpy(item.title + 1, title + 1, size_t(length));
}

// refWidth starts equal to width; later fits change width alone, so the wanted size survives a
// narrow window.
CPListHeaderItem MakeItem(int16_t id, bool visible, int16_t width, int16_t minWidth, int16_t maxWidth,
                          ConstPStr title, uint16_t flags)
{
    CPListHeaderItem item;
    item.id = id;
    item.visible = visible ? 1 : 0;
    item.width = width;
    item.refWidth = width;
    item.minWidth = minWidth;
    item.maxWidth = maxWidth;
    item.flags = flags;
    SetTitle(item, title, kColumnTitleMax);
    return item;
}

// The part of a title that is shown: what follows '[' up to the last character, or what
// precedes '(' without its blanks, or the whole title.
void ShownTitle(ConstPStr title, Str255& shown)
{
    const std::string_view text = PStringView(title);
    // '[' is looked for first, so it wins over '('. "Net [Total]" shows "Total", and "Name (long)"
    // shows "Name".
    if (auto open = text.find('['); open != std::string_view::npos) {
        const size_t start = open + 1;
        // The last character is dropped whatever it is, on the assumption that it closes the
        // bracket. A title ending in '[' gives start beyond end and shows nothing.
        const size_t end = text.size() - 1;
        shown = Str255::FromBytes(start < end ? text.substr(start, end - start) : std::string_view());
        return;
    }
    if (auto open = text.find('('); open != std::string_view::npos) {
        std::string_view before = text.substr(0, open);
        while (!before.empty() && before.front() == ' ')
            before.remove_prefix(1);
        while (!before.empty() && before.back() == ' ')
            before.remove_suffix(1);
        shown = Str255::FromBytes(before);
        return;
    }
    shown = Str255::FromBytes(text);
}

// The sizing bits hold one value among several, so they are masked and compared whole, not tested
// bit by bit.
bool IsSizing(uint16_t flags, uint16_t kind)
{
    return (flags & kColumnSizingMask) == kind;
}

} // namespace

// Truncation bits that name neither of the two listed ways cut at the end with no ellipsis.
PStr TruncateByColumnFlags(CPGraphicEnv& env, PStr text, int16_t width, uint16_t flags)
{
    switch (flags & kColumnTruncateMask) {
    case kColumnTruncateStart:
        return TruncateStartToWidth(env, text, width);
    case kColumnTruncateEllipsis:
        return TruncateEndToWidth(env, text, width, 0, true);
    default:
        return TruncateEndToWidth(env, text, width, 0, false);
    }
}

// Gives measuring code ten variants of a text whose digits may change: "12.50" yields "00.00",
// "11.11" and so on to "99.99". The widest of them is room enough for that pattern of digits in a
// font whose digits differ in width. Other characters stay, so a text without digits is added ten
// times unchanged.
void AppendDigitForms(ConstPStr text, std::vector<Str255>& texts)
{
    for (uint8_t digit = '0'; digit <= '9'; ++digit) {
        Str255 form(text);
        uint8_t* characters = form.GetPtr();
        for (int i = 1; i <= characters[0]; ++i)
            if (characters[i] >= '0' && characters[i] <= '9')
                characters[i] = digit;
        texts.push_back(form);
    }
}

CPListHeaderView::CPListHeaderView(port::gui::ViewWindow* parent, const port::gui::DeviceRect& rect,
                                   uint32_t childId, int32_t extra)
    : CPView(parent, rect, childId, extra)
{
}

void CPListHeaderView::ReadColumns(CPStream& stream)
{
    uint32_t version = 0;
    stream.ReadLong(version);
    // Thrown before mColumns is touched, so a refused stream leaves the present columns in place.
    if (version >= 2)
        ThrowErrorCode(kErrStreamVersion);
    // Read aside first, so that an error not caught below also leaves mColumns as it was.
    CPListHeaderColumns read;
    try {
        read.ReadFrom(stream);
    } catch (const CPErrorCode&) {
        // A count past the stored data: the module's declarations build the columns anew.
        read.RemoveAll();
    }
    mColumns.RemoveAll();
    mColumns.AppendArray(read);
}

void CPListHeaderView::WriteColumns(CPStream& stream) const
{
    // The version must come first, since ReadColumns checks it before it reads any column.
    stream.WriteLong(kListHeaderStreamVersion);
    mColumns.WriteTo(stream);
}

void CPListHeaderView::RefreshListView()
{
    if (CPListWithHeaderView* list = GetListView())
        list->RefreshNow();
}

// The font item goes with the rest, so GetFontId and GetFontSize fall back to their defaults until
// a font is set again.
void CPListHeaderView::RemoveAllColumns()
{
    mColumns.RemoveAll();
    ColumnsCleared();
}

// Appends behind the last item. A hidden column changes nothing on screen, so it costs no redraw.
void CPListHeaderView::AddColumn(int16_t id, bool visible, int16_t width, int16_t minWidth, int16_t maxWidth,
                                 ConstPStr title, uint16_t flags)
{
    mColumns.AppendItem(MakeItem(id, visible, width, minWidth, maxWidth, title, flags));
    if (visible) {
        RefreshNow();
        RefreshListView();
    }
}

void CPListHeaderView::InsertColumn(int16_t index, int16_t id, bool visible, int16_t width, int16_t minWidth,
                                    int16_t maxWidth, ConstPStr title, uint16_t flags)
{
    // An index below 1 inserts at the front.
    mColumns.InsertItemAt(uint32_t(std::max<int16_t>(index, 1)),
                          MakeItem(id, visible, width, minWidth, maxWidth, title, flags));
    if (visible) {
        RefreshNow();
        RefreshListView();
    }
}

// Brings the stored columns in line with a declaration. An unknown id becomes a new column; a
// known one keeps its place, its visibility and, within the new limits, its width, while limits,
// flags and title are taken from the declaration. Changing a known column neither refits nor
// redraws here.
void CPListHeaderView::DefineColumn(int16_t id, bool forceVisible, bool visibleWhenNew, int16_t width,
                                    int16_t minWidth, int16_t maxWidth, ConstPStr title, uint16_t flags,
                                    int16_t beforeId)
{
    const int16_t index = IndexOfId(id);
    if (index < 1) {
        const bool visible = forceVisible || visibleWhenNew;
        // A beforeId of 0, or one that is not found, gives 0, and the column is appended.
        const int16_t before = beforeId != 0 ? IndexOfId(beforeId) : 0;
        if (before != 0)
            InsertColumn(before, id, visible, width, minWidth, maxWidth, title, flags);
        else
            AddColumn(id, visible, width, minWidth, maxWidth, title, flags);
        return;
    }
    CPListHeaderItem item = ItemAt(index);
    item.minWidth = minWidth;
    item.maxWidth = maxWidth;
    item.flags = flags;
    SetTitle(item, title, kColumnTitleMax);
    if (forceVisible)
        item.visible = 1;
    // With limits 60 to 200 a stored width of 40 becomes 60 and one of 250 becomes 200. The
    // maximum is applied last and so wins if the limits cross.
    item.width = std::min(std::max(item.width, minWidth), maxWidth);
    item.refWidth = std::min(std::max(item.refWidth, minWidth), maxWidth);
    mColumns.SetItemAt(uint32_t(index), item);
}

// The index is not checked here and must be between 1 and CountColumns. The title buffer needs
// room for kColumnTitleMax characters and the length byte.
void CPListHeaderView::GetColumnInfo(int16_t index, int16_t& id, bool& visible, int16_t& width,
                                     int16_t& minWidth, int16_t& maxWidth, PStr title, uint16_t& flags)
{
    const CPListHeaderItem item = ItemAt(index);
    id = item.id;
    visible = item.visible != 0;
    width = item.width;
    minWidth = item.minWidth;
    maxWidth = item.maxWidth;
    flags = item.flags;
    GetColumnTitle(index, title);
}

void CPListHeaderView::GetColumnTitleInfo(int16_t index, int16_t& id, bool& visible, PStr title)
{
    const CPListHeaderItem item = ItemAt(index);
    id = item.id;
    visible = item.visible != 0;
    GetColumnTitle(index, title);
}

void CPListHeaderView::GetColumnLayout(int16_t index, int16_t& id, bool& visible, int16_t& width,
                                       uint16_t& flags)
{
    const CPListHeaderItem item = ItemAt(index);
    id = item.id;
    visible = item.visible != 0;
    width = item.width;
    flags = item.flags;
}

PStr CPListHeaderView::GetColumnTitle(int16_t index, PStr title)
{
    const CPListHeaderItem item = ItemAt(index);
    // The stored length byte is capped, so the copy stays within kColumnTitleMax characters even
    // if the byte says more.
    const int length = std::min<int>(item.title[0], kColumnTitleMax);
    title[0] = uint8_t(length);
    std::memcpy(title + 1, item.title + 1, size_t(length));
    return title;
}

// An index out of range is ignored. Widths are left alone, so a longer title may be cut when
// drawn.
void CPListHeaderView::SetColumnTitle(int16_t index, ConstPStr title)
{
    if (index < 1 || index > CountColumns())
        return;
    CPListHeaderItem item = ItemAt(index);
    SetTitle(item, title, kColumnTitleMax);
    mColumns.SetItemAt(uint32_t(index), item);
    RefreshNow();
}

// The font is kept as an invisible column whose title is the font's name and whose width is its
// size, so it is read and written with the columns. The item is made on first use, with the
// default size.
void CPListHeaderView::SetFontName(ConstPStr name)
{
    int16_t index = IndexOfId(kFontColumnId);
    if (index < 1) {
        mColumns.AppendItem(MakeItem(kFontColumnId, false, kDefaultFontSize, 0, 0, nullptr, 0));
        index = int16_t(CountColumns());
    }
    CPListHeaderItem item = ItemAt(index);
    SetTitle(item, name, 32);
    mColumns.SetItemAt(uint32_t(index), item);
}

// A missing font item and an empty name both mean Geneva.
int16_t CPListHeaderView::GetFontId()
{
    const int16_t index = IndexOfId(kFontColumnId);
    if (index < 1)
        return kFontIdGeneva;
    const CPListHeaderItem item = ItemAt(index);
    return item.title[0] == 0 ? kFontIdGeneva : FontIdFromName(item.title);
}

void CPListHeaderView::SetFontSize(int16_t size)
{
    int16_t index = IndexOfId(kFontColumnId);
    // A new font item gets its name at once, so that a size set before any name still leaves a
    // complete font.
    if (index < 1) {
        Str255 name;
        FontNameFromId(kFontIdGeneva, name.GetPtr());
        mColumns.AppendItem(MakeItem(kFontColumnId, false, size, 0, 0, nullptr, 0));
        index = int16_t(CountColumns());
        CPListHeaderItem item = ItemAt(index);
        SetTitle(item, name.GetPtr(), 32);
        mColumns.SetItemAt(uint32_t(index), item);
    }
    CPListHeaderItem item = ItemAt(index);
    // Both widths take the size, in keeping with the other items, although the item is invisible
    // and FitColumns leaves it alone.
    item.width = size;
    item.refWidth = size;
    mColumns.SetItemAt(uint32_t(index), item);
}

int16_t CPListHeaderView::GetFontSize()
{
    const int16_t index = IndexOfId(kFontColumnId);
    if (index < 1)
        return kDefaultFontSize;
    const int16_t size = ItemAt(index).width;
    // A size of zero or less in the item counts as not set.
    return size > 0 ? size : kDefaultFontSize;
}

int16_t CPListHeaderView::GetColumnId(int16_t index)
{
    if (index < 1 || index > CountColumns())
        return 0;
    return ItemAt(index).id;
}

// Gives the first match, or 0 when there is none; valid indexes start at 1, so callers test for
// less than 1.
int16_t CPListHeaderView::IndexOfId(int16_t id)
{
    const int32_t count = CountColumns();
    for (int32_t index = 1; index <= count; ++index)
        if (ItemAt(int16_t(index)).id == id)
            return int16_t(index);
    return 0;
}

// Only ever widens, and not beyond maxWidth: a column 60 wide with maximum 100, asked for 140,
// becomes 100 and gives true. A repeated call then gives false, so a caller can redraw on true
// alone. The index is not checked.
bool CPListHeaderView::WidenColumn(int16_t index, int32_t width)
{
    CPListHeaderItem item = GetColumns().GetItem(uint32_t(index));
    const auto wanted = int16_t(std::min<int32_t>(width, item.maxWidth));
    if (item.width >= wanted)
        return false;
    // Without this the next FitColumns would scale from the old wanted width and undo the
    // widening.
    item.refWidth = std::max(item.refWidth, wanted);
    item.width = wanted;
    GetColumns().SetItemAt(uint32_t(index), item);
    return true;
}

void CPListHeaderView::PrepareCellTextStyle(CPGraphicEnv& env)
{
    SetTextStyle(env, GetFontId(), GetFontSize(), 0, 0);
}

// Measures in whatever style env has, so PrepareCellTextStyle must come first. A result of 0 means
// that no text is known, and then no cell room is added either.
int32_t CPListHeaderView::ColumnTextsWidth(CPGraphicEnv& env, int16_t id)
{
    std::vector<Str255> texts;
    GetColumnTexts(id, texts);
    int32_t widest = 0;
    for (const Str255& text : texts)
        if (text.GetLength() != 0)
            widest = std::max<int32_t>(widest, StringWidth(env, text.GetPtr()));
    return widest == 0 ? 0 : widest + CPListWithHeaderView::kCellTextRoom;
}

// Leaves env in the title's style; a caller that goes on to measure cells must prepare the cell
// style again. An empty shown title needs no width.
int32_t CPListHeaderView::ColumnTitleWidth(CPGraphicEnv& env, int16_t index)
{
    const CPListHeaderItem item = ItemAt(index);
    Str255 shown;
    ShownTitle(item.title, shown);
    if (shown.GetLength() == 0)
        return 0;
    bool pressed = false;
    PrepareTitleStyle(env, index, item.id, shown.GetPtr(), item.flags, pressed);
    return StringWidth(env, shown.GetPtr()) + kTitleRoom;
}

// Widens columns to hold their known texts and never narrows them. Hidden columns are treated too,
// so they are ready when shown. True means that some item changed; refitting and redrawing are
// left to the caller.
bool CPListHeaderView::FitColumnsToTexts()
{
    struct Need {
        int16_t index;
        int32_t texts; // the cells' known texts: width and minimum
        int32_t title; // the title: width only
    };
    std::vector<Need> needs;
    {
        // The graphic context lives only in this block: measuring is finished before any column is
        // altered.
        MFCGraphicContextBuilder builder(*this);
        CPGraphicEnv& env = *builder.GetGraphicEnv();
        PrepareCellTextStyle(env);
        const std::pair<int16_t, int16_t> style{env.fontId, env.textSize};
        // Titles count only when the cell style differs from the one fitted before. While
        // mFittedStyle.first is negative no style has been fitted, and the widths are not raised
        // for titles.
        const bool titles = mFittedStyle.first >= 0 && mFittedStyle != style;
        mFittedStyle = style;
        const int32_t count = CountColumns();
        for (int32_t index = 1; index <= count; ++index) {
            if (ItemAt(int16_t(index)).id == kFontColumnId)
                continue;
            // Repeated for each column, because ColumnTitleWidth may have switched env to the
            // title's style in the previous round.
            PrepareCellTextStyle(env);
            const int32_t texts = ColumnTextsWidth(env, ItemAt(int16_t(index)).id);
            needs.push_back({int16_t(index), texts, titles ? ColumnTitleWidth(env, int16_t(index)) : 0});
        }
    }
    bool changed = false;
    for (const Need& need : needs) {
        CPListHeaderItem item = ItemAt(need.index);
        // Measured widths are 32 bits wide and the item's are 16, so they are capped before the
        // conversion.
        const auto texts = int16_t(std::min<int32_t>(need.texts, INT16_MAX));
        const auto wanted = int16_t(std::min<int32_t>(std::max(need.texts, need.title), INT16_MAX));
        if (item.minWidth >= texts && item.width >= wanted && item.maxWidth >= wanted)
            continue;
        // The texts raise the minimum, while the title raises width and maximum alone. With texts
        // 80 and title 120, an item of minimum 40, width 100 and maximum 110 becomes 80, 120 and
        // 120, and can still be dragged narrower than its title.
        item.minWidth = std::max(item.minWidth, texts);
        item.maxWidth = std::max(item.maxWidth, wanted);
        item.width = std::max(item.width, wanted);
        item.refWidth = std::max(item.refWidth, item.width);
        mColumns.SetItemAt(uint32_t(need.index), item);
        changed = true;
    }
    return changed;
}

// Hidden columns take no room. An index past the last column gives the right end of the visible
// ones.
int16_t CPListHeaderView::ColumnLeft(int16_t index)
{
    int32_t left = mLeftMargin;
    for (int16_t i = 1; i < index && i <= CountColumns(); ++i) {
        const CPListHeaderItem item = ItemAt(i);
        if (item.visible)
            left += item.width;
    }
    return int16_t(left);
}

// A position left of the margin gives the first visible column with a width; one past the last
// visible column gives CountColumns() + 1, which callers test for before they use the index.
int16_t CPListHeaderView::ColumnAt(int16_t h)
{
    int32_t left = mLeftMargin;
    const int32_t count = CountColumns();
    for (int32_t index = 1; index <= count; ++index) {
        const CPListHeaderItem item = ItemAt(int16_t(index));
        if (!item.visible)
            continue;
        if (left + item.width > h)
            return int16_t(index);
        left += item.width;
    }
    return int16_t(count + 1);
}

// The greater of the screen height and the tallest visible title with its band. With a line of 12,
// a header 16 high prints 18 high; without any shown title the screen height stands.
int16_t CPListHeaderView::GetPrintHeight()
{
    // The titles' style as printed (a header may print larger titles than it shows), measured
    // with the screen's fonts as the rows are (CPListWithHeaderView::PrintedTextRowHeight).
    const bool printing = mPrinting;
    // Set for the measuring alone, so that PrepareTitleStyle can choose the printed style, and put
    // back below because the call may come from within a print.
    mPrinting = true;
    ScreenMeasuringEnv measuring;
    CPGraphicEnv& env = measuring.Env();
    int32_t line = 0;
    for (int16_t index = 1; index <= CountColumns(); ++index) {
        const CPListHeaderItem item = ItemAt(index);
        Str255 shown;
        ShownTitle(item.title, shown);
        if (!item.visible || shown.GetLength() == 0)
            continue;
        bool pressed = false;
        PrepareTitleStyle(env, index, item.id, shown.GetPtr(), item.flags, pressed);
        line = std::max<int32_t>(line, GetFontAscent(env) + GetFontDescent(env));
    }
    mPrinting = printing;
    return int16_t(std::max<int32_t>(GetHeight(), line > 0 ? line + kPrintTitleBand : 0));
}

// The plain style, the same for any column, which is why index, id, title and flags are not used
// here.
void CPListHeaderView::PrepareTitleStyle(CPGraphicEnv& env, int16_t, int16_t, ConstPStr, uint16_t,
                                         bool& pressed)
{
    SetTextStyle(env, kFontIdGeneva, kDefaultFontSize, 0, 0);
    pressed = false;
}

void CPListHeaderView::DrawColumnTitle(CPGraphicEnv& env, int16_t index, int16_t id, ConstPStr title,
                                       uint16_t flags, const Rect& rect)
{
    // Cut and drawn from this copy, so the column's own title stays whole.
    Str255 shown;
    ShownTitle(title, shown);
    bool pressed = false;
    PrepareTitleStyle(env, index, id, shown.GetPtr(), flags, pressed);
    // mPrintTextSize only reduces the size; 0 means no limit. It comes after PrepareTitleStyle,
    // which would otherwise set the size again.
    if (IsPrinting() && mPrintTextSize > 0 && env.textSize > mPrintTextSize)
        SetTextStyle(env, env.fontId, mPrintTextSize, env.textStyle, env.textMode);
    // Drawn before the test for an empty title, so that a column without one still shows its cell
    // in the header.
    DrawBevelEx(env, rect, IsColorContext(env), IsEnabled(), pressed);
    if (shown.GetLength() == 0)
        return;
    TruncateByColumnFlags(env, shown.GetPtr(), int16_t(rect.right - rect.left - kTitleRoom), flags);
    // On paper the whole line stands above the bevel's lower edge (GetPrintHeight gives the room).
    const auto baseline = int16_t(IsPrinting() ? rect.bottom - kPrintTitleBottom - GetFontDescent(env)
                                               : rect.bottom - kTitleMargin);
    switch (flags & kColumnAlignMask) {
    case kColumnAlignLeft:
        DrawString(env, int16_t(rect.left + kTitleMargin), baseline, shown.GetPtr());
        break;
    case kColumnAlignRight:
        DrawStringRight(env, int16_t(rect.right - kTitleMargin), baseline, shown.GetPtr());
        break;
    case kColumnAlignCentre:
        DrawStringCentered(env, rect.left, rect.right, baseline, shown.GetPtr());
        break;
    default:
        break;
    }
}

// The whole header is redrawn; a hidden or unknown column has nothing on screen and is skipped.
void CPListHeaderView::RefreshColumn(int16_t index)
{
    if (index < 1 || index > CountColumns() || !ItemAt(index).visible)
        return;
    RefreshNow();
}

// Neither refits nor redraws, since FitColumns calls it in the middle of its own loop.
// SetColumnVisible is the way to hide a column and share out its room.
void CPListHeaderView::HideColumn(int16_t index)
{
    CPListHeaderItem item = ItemAt(index);
    item.visible = 0;
    mColumns.SetItemAt(uint32_t(index), item);
}

void CPListHeaderView::SetColumnVisible(int16_t index, bool visible)
{
    if (index < 1 || index > CountColumns())
        return;
    CPListHeaderItem item = ItemAt(index);
    if ((item.visible != 0) == visible)
        return;
    item.visible = visible ? 1 : 0;
    if (visible) {
        // A column shown is wide enough for its title, as a change of size makes it (its known
        // texts alone may be narrower: the overview's "Devise" over its currency codes).
        int32_t title = 0;
        {
            // The inner block ends the measuring context before FrameResized below refits and
            // redraws.
            MFCGraphicContextBuilder builder(*this);
            title = ColumnTitleWidth(*builder.GetGraphicEnv(), index);
        }
        const auto wanted = int16_t(std::min<int32_t>(title, INT16_MAX));
        item.maxWidth = std::max(item.maxWidth, wanted);
        item.width = std::max(item.width, wanted);
        item.refWidth = std::max(item.refWidth, item.width);
    }
    mColumns.SetItemAt(uint32_t(index), item);
    // Runs the fit at the present size, after the item is set back because the fit reads mColumns.
    // Where room is short the fit may hide the last visible column again, even the one just shown.
    FrameResized(GetWidth(), GetHeight());
}

bool CPListHeaderView::IsColumnVisible(int16_t index)
{
    return index >= 1 && index <= CountColumns() && ItemAt(index).visible != 0;
}

// A stretching column takes its width from the room left by the others, so dragging it is refused,
// as is a column whose limits are equal.
bool CPListHeaderView::CanResizeColumn(int16_t index)
{
    if (index < 1 || index > CountColumns())
        return false;
    const CPListHeaderItem item = ItemAt(index);
    return !IsSizing(item.flags, kColumnStretching) && item.minWidth != item.maxWidth;
}

void CPListHeaderView::Draw(CPGraphicEnv& env, Rect frame, Rect update)
{
    ResetGraphicEnv(env);
    int32_t x = mLeftMargin;
    const int32_t count = CountColumns();
    for (int32_t index = 1; index <= count; ++index) {
        const CPListHeaderItem item = ItemAt(int16_t(index));
        if (!item.visible)
            continue;
        // x counts from the header's left edge and update from the view's origin, hence the
        // subtraction of frame.left. Columns outside the update area are skipped but still advance
        // x.
        if (x < update.right - frame.left && x + item.width > update.left - frame.left)
            DrawColumnTitle(
                env, int16_t(index), item.id, item.title, item.flags,
                {frame.top, int16_t(frame.left + x), frame.bottom, int16_t(frame.left + x + item.width + 1)});
        x += item.width;
    }
}

// A width of 0 is passed over; fitting to it would hide the visible columns for lack of room.
void CPListHeaderView::FrameResized(int16_t width, int16_t)
{
    if (width != 0)
        FitColumns(width);
}

// Shares the width among the visible columns. Fixed ones keep refWidth while there is room and
// stretching ones divide the rest; then the fixed ones shrink towards their minimum, and at last
// columns are hidden from the right. As refWidth is not changed, widening the window gives the old
// widths back, but a hidden column stays hidden.
void CPListHeaderView::FitColumns(int32_t width)
{
    for (;;) {
        const int32_t available = width - (mLeftMargin + mRightMargin + 1);
        const int32_t count = CountColumns();
        double fixedRef = 0, stretchRef = 0;
        int32_t fixedMin = 0, stretchMin = 0, first = 0, last = 0;
        for (int32_t index = 1; index <= count; ++index) {
            const CPListHeaderItem item = ItemAt(int16_t(index));
            if (!item.visible)
                continue;
            if (first == 0)
                first = index;
            last = index;
            if (IsSizing(item.flags, kColumnFixed)) {
                fixedRef += item.refWidth;
                fixedMin += item.minWidth;
            } else if (IsSizing(item.flags, kColumnStretching)) {
                stretchRef += item.refWidth;
                stretchMin += item.minWidth;
            }
        }
        // Take 250 available, two fixed columns of 100 with minimum 50, and a stretching one of
        // 100 with minimum 60. The rest is 50, less than 60, so the stretching column gets 60 and
        // the fixed ones share 190, that is 95 each.
        double roomStretch = available - fixedRef, roomFixed = fixedRef;
        bool squeeze = false;
        if (roomStretch <= stretchMin) {
            squeeze = true;
            roomStretch = stretchMin;
            roomFixed = available - stretchMin;
            // Not even the minimums fit, and an exact fit counts as too little. The last visible
            // column goes and the sums are made anew. Each round hides one, and last is 0 when
            // none is left, so the loop ends.
            if (roomFixed <= fixedMin && last != 0) {
                HideColumn(int16_t(last));
                // The next round takes the margins and the 1 off again, so it has one unit less
                // available than this one.
                width = mLeftMargin + available + mRightMargin;
                continue;
            }
        }
        int32_t total = 0;
        for (int32_t index = 1; index <= count; ++index) {
            CPListHeaderItem item = ItemAt(int16_t(index));
            // The ratios are taken afresh from what is left, so rounding is passed on and not
            // lost. Two stretching columns of 64 sharing 201 get 100 (from 100.5) and then 101.
            const double ratioFixed = fixedRef > 0 ? roomFixed / fixedRef : 1.0;
            const double ratioStretch = stretchRef > 0 ? roomStretch / stretchRef : 1.0;
            if (item.visible && IsSizing(item.flags, kColumnFixed)) {
                fixedRef -= item.refWidth;
                item.width = squeeze ? std::max<int16_t>(item.minWidth, int16_t(item.refWidth * ratioFixed))
                                     : item.refWidth;
                roomFixed -= item.width;
            } else if (item.visible && IsSizing(item.flags, kColumnStretching)) {
                stretchRef -= item.refWidth;
                item.width = std::max<int16_t>(item.minWidth, int16_t(item.refWidth * ratioStretch));
                roomStretch -= item.width;
            }
            if (item.visible)
                total += item.width;
            mColumns.SetItemAt(uint32_t(index), item);
        }
        // The last visible column takes up the difference, whatever its kind. With 300 available,
        // two fixed columns of 100 become 100 and 200.
        if (total != available && last != 0) {
            CPListHeaderItem item = ItemAt(int16_t(last));
            item.width = int16_t(item.width + available - total);
            mColumns.SetItemAt(uint32_t(last), item);
        }
        break;
    }
    // While printing, the columns are fitted to the page for a moment, and the screen must not
    // show that.
    if (!IsPrinting()) {
        RefreshNow();
        RefreshListView();
    }
}

// Finds the column a mouse position acts on, and whether it acts on that column's right border.
// For a column at 100 with width 50, positions 147 to 149 are its own border, and 100 to 103 are
// that of the visible column before it. Past the last column the result is CountColumns() + 1,
// with resizeEdge false.
int16_t CPListHeaderView::ColumnUnder(int16_t h, bool& resizeEdge)
{
    resizeEdge = false;
    const int16_t column = ColumnAt(h);
    if (column > CountColumns())
        return column;
    const int16_t left = ColumnLeft(column);
    const int16_t width = ItemAt(column).width;
    // The first visible column has no neighbour on its left, so its first pixels belong to its own
    // title.
    const bool firstVisible = ColumnAt(mLeftMargin) == column;
    if (firstVisible || h > left + kEdgeWidth) {
        resizeEdge = h >= left + width - kEdgeWidth;
        return column;
    }
    // The first pixels of a column belong to the edge of the visible column on its left.
    for (int16_t index = int16_t(column - 1); index >= 1; --index)
        if (ItemAt(index).visible) {
            resizeEdge = true;
            return index;
        }
    return column;
}

// Uses ColumnUnder as Click does, so the cursor shown agrees with what a press would do. A border
// that cannot be dragged shows the arrow.
void CPListHeaderView::AdjustCursor(Point where, void*)
{
    bool edge = false;
    const int16_t column = ColumnUnder(where.h, edge);
    if (column > CountColumns()) {
        SetCursorById(kCursorArrow);
    } else if (edge) {
        SetCursorById(CanResizeColumn(column) ? kCursorResizeHorizontal : kCursorArrow);
    } else if ((ItemAt(column).flags & kColumnCursorMask) == 0) {
        SetCursorEx(kCursorListHeader);
    } else {
        SetCursorById(kCursorArrow);
    }
}

// Gives true when the press was used. A press on a border counts as used even if the column cannot
// be resized, so it does not pass for a click on the title.
bool CPListHeaderView::Click(CPGraphicEnv& env, Point where, int16_t kind, int16_t count, int32_t modifiers)
{
    if (kind != 1 || count != 1)
        return false;
    bool edge = false;
    const int16_t column = ColumnUnder(where.h, edge);
    if (column > CountColumns())
        return false;
    if (edge) {
        if (CanResizeColumn(column)) {
            TrackColumnResize(env, column, where);
            ColumnsChosen();
        }
        return true;
    }
    switch (TrackClick(where, kind, count, modifiers)) {
    case kClickSingle:
        return ColumnTitleClicked(env, column, where);
    case kClickLong: {
        const bool handled = ColumnTitleHeld(env, column, where);
        // Called whatever the result, because holding a title may have changed the columns; with
        // no change it stores nothing.
        ColumnsChosen();
        return handled;
    }
    case kClickDrag: {
        // The drag is measured from where the mouse is now, once TrackClick has recognised it, not
        // from the first press.
        Point now;
        GetMousePosition(now);
        TrackColumnMove(env, column, now);
        ColumnsChosen();
        return true;
    }
    default:
        return false;
    }
}

// To be called when mColumns agrees with what is stored. The copy taken here is what later changes
// are compared with.
void CPListHeaderView::ColumnsAreStored()
{
    mColumnsKnown = true;
    mChosenColumns.assign(mColumns.GetCount(), CPListHeaderItem{});
    if (!mChosenColumns.empty())
        mColumns.CopyItemsTo(mChosenColumns.data());
}

// Fills columns with the present items as well, so that the caller can keep them as the new
// snapshot. Whole items are compared byte by byte, in order, so a moved column counts as a change.
bool CPListHeaderView::ColumnsAsChosen(std::vector<CPListHeaderItem>& columns) const
{
    columns.assign(mColumns.GetCount(), CPListHeaderItem{});
    if (!columns.empty())
        mColumns.CopyItemsTo(columns.data());
    return columns.size() == mChosenColumns.size() &&
           (columns.empty() || std::memcmp(columns.data(), mChosenColumns.data(),
                                           columns.size() * sizeof(CPListHeaderItem)) == 0);
}

void CPListHeaderView::ColumnsChosen()
{
    std::vector<CPListHeaderItem> columns;
    if (ColumnsAsChosen(columns))
        return;
    // Set before the store is tried, so that StoreColumnsAtClose tries again if it fails.
    mColumnsKnown = true;
    // A store the files refused was said by it (naming the document and why); the columns stay
    // as the person set them and are stored again at the next change or at the close.
    try {
        StoreColumns();
        // Reached only when the store succeeded; otherwise the old snapshot stays and the
        // difference is found again.
        mChosenColumns = std::move(columns);
    } catch (...) {
    }
}

// Stores nothing while mColumnsKnown is false, that is before any columns were stored or chosen.
// Unlike in ColumnsChosen, a failure is passed on to the caller.
void CPListHeaderView::StoreColumnsAtClose()
{
    std::vector<CPListHeaderItem> columns;
    if (mColumnsKnown && !ColumnsAsChosen(columns))
        StoreColumns();
}

// Follows the mouse with a vertical line until the button is released, then sets the width once.
// The columns are not refitted, so those on the right simply shift.
void CPListHeaderView::TrackColumnResize(CPGraphicEnv& env, int16_t index, Point start)
{
    const int16_t left = ColumnLeft(index);
    CPListHeaderItem item = ItemAt(index);
    Rect frame;
    GetFrame(frame);
    int32_t bottom = frame.bottom;
    if (CPListWithHeaderView* list = GetListView()) {
        Rect listFrame;
        bottom += list->GetFrame(listFrame).bottom - 2;
    }
    auto clampPosition = [&](int32_t h) {
        // With left 100 and limits 30 to 200 the line stays between 130 and 300. The inner max
        // keeps the upper bound from falling below the lower one, which std::clamp does not allow.
        return int16_t(
            std::clamp<int32_t>(h, left + item.minWidth, left + std::max(item.minWidth, item.maxWidth)));
    };
    int16_t position = clampPosition(start.h);
    // A 0 stands for no line: here there is no old one to remove, and after the loop no new one to
    // draw.
    DrawDragVLine(env, 0, position, int16_t(frame.top + 1), int16_t(bottom));
    while (StillDown()) {
        Point now;
        GetMousePosition(now);
        const int16_t next = clampPosition(now.h);
        if (next != position) {
            DrawDragVLine(env, position, next, int16_t(frame.top + 1), int16_t(bottom));
            position = next;
        }
    }
    DrawDragVLine(env, position, 0, int16_t(frame.top + 1), int16_t(bottom));
    if (position == left + item.width)
        return;
    item.width = int16_t(position - left);
    // The dragged width also becomes the wanted one, or the next fit would bring the old one back.
    item.refWidth = item.width;
    mColumns.SetItemAt(uint32_t(index), item);
    RefreshNow();
    RefreshListView();
}

// Drags an outline of the title along with the mouse and moves the column when the button is
// released. The order of mColumns is the order on screen.
void CPListHeaderView::TrackColumnMove(CPGraphicEnv& env, int16_t index, Point start)
{
    const int16_t left = ColumnLeft(index);
    const int16_t width = ItemAt(index).width;
    Rect frame;
    GetFrame(frame);
    int32_t ox = 0, oy = 0;
    // The outline is drawn in coordinates shifted by the device's origin, so the origin is added
    // to each side.
    env.device->GetOrigin(ox, oy);
    auto outline = [&](int16_t shift) {
        return Rect{int16_t(frame.top + oy), int16_t(left - 1 + shift + ox), int16_t(frame.bottom + oy),
                    int16_t(left + width + shift + ox)};
    };
    int16_t shift = 0;
    Rect shown = outline(shift);
    DrawDragFrame(env, nullptr, &shown);
    Point now = start;
    while (StillDown()) {
        GetMousePosition(now);
        const auto next = int16_t(now.h - start.h);
        if (next != shift) {
            const Rect moved = outline(next);
            DrawDragFrame(env, &shown, &moved);
            shown = moved;
            shift = next;
        }
    }
    DrawDragFrame(env, &shown, nullptr);
    int16_t target = ColumnAt(now.h);
    if (target == index)
        return;
    // Of five columns, the second dropped on the third gets target 3 and changes places with it.
    // Dropped on the fifth it gets 4 and stands before it; dropped past the end it gets 5. Without
    // the step for the direct neighbour, that drop would change nothing.
    if (target == index + 1)
        target = int16_t(target + 1);
    if (target > index)
        target = int16_t(target - 1);
    // The last column dropped past the end comes out one too high and is brought back to its own
    // place.
    target = int16_t(std::min<int32_t>(target, CountColumns()));
    mColumns.MoveItem(uint32_t(index), uint32_t(target));
    RefreshNow();
    RefreshListView();
}

// area is set to the header's frame even when no column is found and the result is false;
// otherwise its sides are those of the column.
bool CPListHeaderView::GetTextAt(Point where, Str255& text, Rect& area)
{
    const int16_t column = ColumnAt(where.h);
    GetFrame(area);
    if (column > CountColumns())
        return false;
    area.left = ColumnLeft(column);
    area.right = int16_t(area.left + ItemAt(column).width);
    return GetColumnHelpText(column, ItemAt(column).id, text);
}

void CPListHeaderView::DrawPrintPage(CPPrintDoc* job, CPPrintPage* page, CPGraphicEnv& env, Rect pageRect)
{
    // The former values are kept and put back, not cleared, so a call within another print leaves
    // that one's state intact.
    const bool printing = mPrinting;
    CPPrintPage* printPage = mPrintPage;
    mPrinting = true;
    mPrintPage = page;
    try {
        // The titles print over the columns the rows print in: fitted from every row's texts.
        if (CPListWithHeaderView* list = GetListView())
            list->EnsurePrintColumns(env, int16_t(pageRect.right - pageRect.left), 1, list->GetRowCount());
        // Must follow EnsurePrintColumns, whose widths it takes over, and mPrinting, which keeps
        // the fit off the screen. It ends with the try block, so the screen's columns are back
        // before the flags are, also after an exception.
        const CPListHeaderPageFit fit(*this, int16_t(pageRect.right - pageRect.left));
        CPView::DrawPrintPage(job, page, env, pageRect);
    } catch (...) {
        mPrinting = printing;
        mPrintPage = printPage;
        throw;
    }
    mPrinting = printing;
    mPrintPage = printPage;
}

// Lends the header the columns of a page for as long as the object lives. The items are copied
// whole first, since both ways below may change widths and visibility.
CPListHeaderPageFit::CPListHeaderPageFit(CPListHeaderView& header, int16_t pageWidth) : mHeader(header)
{
    CPListHeaderColumns& columns = header.GetColumns();
    mShown.resize(columns.GetCount());
    if (!mShown.empty())
        columns.CopyItemsTo(mShown.data());
    // Without widths worked out for print, the columns are fitted to the page as if the header had
    // been resized to it.
    if (header.GetPrintWidths().empty()) {
        header.FrameResized(pageWidth, header.GetHeight());
        return;
    }
    // A column the fit left off the page is not printed.
    for (uint32_t index = 1; index <= columns.GetCount(); ++index) {
        CPListHeaderItem item = columns.GetItem(index);
        bool fitted = false;
        // Matched by id, not by position. A column hidden on screen stays hidden even if a width
        // is listed for it.
        for (const auto& [id, width] : header.GetPrintWidths())
            if (item.visible && id == item.id) {
                item.width = width;
                fitted = true;
            }
        if (!fitted)
            item.visible = 0;
        columns.SetItemAt(index, item);
    }
}

// Replaces the whole array, so anything done to the columns during the object's life is dropped
// and the page's widths are not stored as the person's choice.
CPListHeaderPageFit::~CPListHeaderPageFit()
{
    CPListHeaderColumns& columns = mHeader.GetColumns();
    columns.RemoveAll();
    if (!mShown.empty())
        columns.AppendItems(uint32_t(mShown.size()), mShown.data());
}

namespace {

constexpr int16_t kPresentationTextList = 282;
constexpr int16_t kTextOriginalPresentation = 1; // 28201 "Présentation d'origine"
constexpr int16_t kQuestionTextList = 268;
constexpr int16_t kTextConfirmModify = 8; // 26808
// Positions in the menu BuildHeaderMenu makes, where separators count: 1 is a separator, 2 the
// original presentation, 3 a separator, 4 the first set's edit item, and its records follow from
// 5. They hold only if that menu starts empty and keeps this order.
constexpr int16_t kMenuItemOrigin = 2;
constexpr int16_t kMenuItemFirstSet = 4;

// The set's kind name followed by "...", within 255 characters.
Str255 EditItemText(CPResourceSet& set)
{
    Str255 text;
    set.GetKindName(text);
    std::string characters(text.View());
    characters += "...";
    // The dots are added before the cut, so a name of full length loses them and not its own
    // characters.
    return Str255::FromBytes(std::string_view(characters).substr(0, kPStringMax));
}

// Reads or (with Shift, after asking) overwrites the presentation at a position of the set.
void ApplyPresentation(CPListHeaderView& header, CPResourceSet& set, int16_t position, bool shift)
{
    // Positions count from 1, as the record names do in the menu.
    const int16_t id = set.IdAt(position, true);
    if (!shift) {
        try {
            set.ReadArray(id, header.GetColumns());
        } catch (const CPErrorCode&) {
            // A damaged presentation reads as no columns; the declarations build them anew.
            header.GetColumns().RemoveAll();
        }
        return;
    }
    Str255 name, question;
    set.GetName(id, name);
    question.InitFromStringTable(kQuestionTextList, kTextConfirmModify);
    ReplacePlaceholder(question.GetPtr(), 1, name.GetPtr());
    // Without the person's consent nothing is written, and the header's columns stay as they are
    // in either case.
    if (AskConfirm(question))
        StoreOutsideCommand(set, OutsideStore::kChange, [&] { set.WriteArrayOrRaise(id, name, header.GetColumns()); });
}

} // namespace

// Either set may be null and is then left out. DoHeaderMenuChoice works back from an item's number
// to its set, so a change of order or count here must be made there too.
void CPListHeaderView::BuildHeaderMenu(CPMenu& menu, CPResourceSet* set1, CPResourceSet* set2)
{
    menu.AppendSeparator();
    menu.AppendItem(Str255::FromStringTable(kPresentationTextList, kTextOriginalPresentation), true, false);
    for (CPResourceSet* set : {set1, set2}) {
        if (!set)
            continue;
        menu.AppendSeparator();
        menu.AppendItemEx(EditItemText(*set), true, false, 0, 0, 0);
        if (set->Count() > 0)
            menu.AppendRecordNames(*set);
    }
}

// True means that the item belonged to this menu, even if the dialog was cancelled; false leaves
// it to the caller. The original presentation is not restored here, only reported through
// originRequested. The header is not redrawn either.
bool CPListHeaderView::DoHeaderMenuChoice(CPListHeaderView& header, CPResourceSet* set1, CPResourceSet* set2,
                                          int16_t item, ConstPStr defaultName, bool& originRequested,
                                          Point& dialogPosition)
{
    // Read at once, because the dialog below may stay open long after the key was released.
    const bool shift = (GetModifierKeys() & kModifierShift) != 0;
    originRequested = item == kMenuItemOrigin;
    if (originRequested)
        return true;
    int32_t n = item - kMenuItemFirstSet;
    for (CPResourceSet* set : {set1, set2}) {
        if (!set)
            continue;
        const int16_t count = set->Count();
        if (n == 0) {
            int16_t position = 0;
            if (!EditPresentations(header, *set, defaultName, position, dialogPosition))
                return true;
            ApplyPresentation(header, *set, position, shift);
            return true;
        }
        if (n >= 1 && n <= count) {
            ApplyPresentation(header, *set, int16_t(n), shift);
            return true;
        }
        // Skips this set's edit item, its records and the separator that follows. With three
        // records in the first set, item 9 starts as 5 and becomes 0, the second set's edit item.
        n -= count + 2;
    }
    return false;
}

bool CPListHeaderView::EditPresentations(CPListHeaderView& header, CPResourceSet& set, ConstPStr defaultName,
                                         int16_t& position, Point& dialogPosition)
{
    Str255 title;
    set.GetKindName(title);
    WindowPosition where{dialogPosition.v, dialogPosition.h};
    int16_t id = 0;
    const bool chosen =
        RunEditListHeaderColumnsDialog(title, header.GetColumns(), set, defaultName, id, where);
    // Handed back even after a cancel, so the caller can open the dialog next time where the
    // person left it.
    dialogPosition = {where.v, where.h};
    if (!chosen)
        return false;
    // The dialog gives an id and ApplyPresentation takes a position, hence the conversion. After a
    // cancel position is left untouched.
    position = set.PositionOf(id);
    return true;
}
