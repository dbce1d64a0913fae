#pragma once
// The strip of column titles above a list drawn by columns. It owns the list's column
// records (CPListHeaderItem, 48 bytes, the same in memory, in its stream form and in a saved
// presentation), draws the titles, lets the user resize and move columns, fits them to its
// width, keeps the list's font and reads and writes itself on a stream.

#include "foundation/CPArray.h"
#include "foundation/CPPersistent.h"
#include "foundation/PStringFunctions.h"
#include "ui/views/CPView.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class CPListWithHeaderView;
class CPMenu;
class CPResourceSet;
class Str255;

#pragma pack(push, 1)
struct CPListHeaderItem {
    int16_t id = 0;
    uint8_t visible = 0;
    uint8_t padding1 = 0;
    int16_t width = 0;
    int16_t refWidth = 0;
    int16_t minWidth = 0;
    int16_t maxWidth = 0;
    uint8_t title[33] = {};
    uint8_t padding2 = 0;
    uint16_t flags = 0;
};
#pragma pack(pop)
static_assert(sizeof(CPListHeaderItem) == 48);
static_assert(offsetof(CPListHeaderItem, visible) == 2);
static_assert(offsetof(CPListHeaderItem, width) == 4);
static_assert(offsetof(CPListHeaderItem, refWidth) == 6);
static_assert(offsetof(CPListHeaderItem, minWidth) == 8);
static_assert(offsetof(CPListHeaderItem, maxWidth) == 10);
static_assert(offsetof(CPListHeaderItem, title) == 12);
static_assert(offsetof(CPListHeaderItem, flags) == 46);

// Column flags.
constexpr uint16_t kColumnAlignMask = 0x0003;
constexpr uint16_t kColumnAlignLeft = 0;
constexpr uint16_t kColumnAlignRight = 1;
constexpr uint16_t kColumnAlignCentre = 2;
constexpr uint16_t kColumnNoTitle = 3;
constexpr uint16_t kColumnTruncateMask = 0x000C;
constexpr uint16_t kColumnTruncateStart = 0x0004;
constexpr uint16_t kColumnTruncateEllipsis = 0x000C;
constexpr uint16_t kColumnSizingMask = 0x0F00;
constexpr uint16_t kColumnFixed = 0x0000;
constexpr uint16_t kColumnStretching = 0x0100;
constexpr uint16_t kColumnCursorMask = 0xF000;

constexpr int16_t kFontColumnId = -1;
constexpr int16_t kColumnTitleMax = 31;
constexpr uint32_t kListHeaderStreamVersion = 1;

using CPListHeaderColumns = CPArray_T<CPListHeaderItem>;

// Shortens a cell or title text to a width in the truncation mode of a column's flags.
PStr TruncateByColumnFlags(CPGraphicEnv& env, PStr text, int16_t width, uint16_t flags);
// Adds the ten forms of a text with each of its digits made the same digit, 0 to 9: the widest
// is at least as wide as any text of that shape (a date) in any font.
void AppendDigitForms(ConstPStr text, std::vector<Str255>& texts);

class CPListHeaderView : public CPView, public CPPersistent {
public:
    CPListHeaderView(port::gui::ViewWindow* parent, const port::gui::DeviceRect& rect, uint32_t childId,
                     int32_t extra = 0);

    // Version 2 or more raises the integer code 6 and keeps the columns; another item size or
    // a count past the data reads as no columns.
    void ReadFrom(CPStream& stream) override { ReadColumns(stream); }
    void WriteTo(CPStream& stream) const override { WriteColumns(stream); }
    virtual void ReadColumns(CPStream& stream);
    virtual void WriteColumns(CPStream& stream) const;
    virtual CPListWithHeaderView* GetListView() { return nullptr; }
    virtual void RefreshListView();
    virtual CPListHeaderColumns& GetColumns() { return mColumns; }
    virtual int32_t CountColumns() { return int32_t(mColumns.GetCount()); }
    virtual void ColumnsCleared() {}
    virtual void RemoveAllColumns();
    virtual void AddColumn(int16_t id, bool visible, int16_t width, int16_t minWidth, int16_t maxWidth,
                           ConstPStr title, uint16_t flags);
    virtual void InsertColumn(int16_t index, int16_t id, bool visible, int16_t width, int16_t minWidth,
                              int16_t maxWidth, ConstPStr title, uint16_t flags);
    virtual void DefineColumn(int16_t id, bool forceVisible, bool visibleWhenNew, int16_t width,
                              int16_t minWidth, int16_t maxWidth, ConstPStr title, uint16_t flags,
                              int16_t beforeId);
    virtual void GetColumnInfo(int16_t index, int16_t& id, bool& visible, int16_t& width, int16_t& minWidth,
                               int16_t& maxWidth, PStr title, uint16_t& flags);
    virtual void GetColumnTitleInfo(int16_t index, int16_t& id, bool& visible, PStr title);
    virtual void GetColumnLayout(int16_t index, int16_t& id, bool& visible, int16_t& width, uint16_t& flags);
    virtual PStr GetColumnTitle(int16_t index, PStr title);
    virtual void SetColumnTitle(int16_t index, ConstPStr title);
    virtual void SetFontName(ConstPStr name);
    virtual int16_t GetFontId();
    virtual void SetFontSize(int16_t size);
    virtual int16_t GetFontSize();
    virtual int16_t GetColumnId(int16_t index);
    virtual int16_t IndexOfId(int16_t id);
    // Widens column `index` to `width` (its maximum width at most), never narrower, its reference
    // width with it; true when it changed.
    bool WidenColumn(int16_t index, int32_t width);
    // The texts a column shows when they are known beforehand (its dates, month names, fixed
    // labels); none by default. Such a column is kept at least as wide as the widest of them in
    // the cells' font and size (FitColumnsToTexts), and printed at least that wide.
    virtual void GetColumnTexts(int16_t /*id*/, std::vector<Str255>& /*texts*/) {}
    // Sets the cells' font and size in env; by default the font the header keeps.
    virtual void PrepareCellTextStyle(CPGraphicEnv& env);
    // The width column `id` needs for its known texts in env's font, cell margins included; 0
    // for a column without known texts.
    int32_t ColumnTextsWidth(CPGraphicEnv& env, int16_t id);
    // Makes every column with known texts at least as wide as they need in the cells' font and
    // size: its width and its minimum (a narrower column cuts them), within a maximum raised to
    // it. When the font or size changed since the header's first fit, each column's width also
    // takes its title's room in the titles' style (its minimum does not, so a narrow window still
    // shows every column; widths a person set at the size in use stay). Never narrows a column;
    // true when one changed. Call it when the columns are defined and when the font or size
    // changes, then lay the header out.
    bool FitColumnsToTexts();
    // Whether a column's texts are printed whole, as figures and dates are (the accounts'
    // names of the overview): the printed fit makes the print smaller rather than cut them.
    virtual bool KeepsColumnWhole(int16_t /*id*/) { return false; }
    // The width column `index` needs to show its title whole in the titles' style.
    int32_t ColumnTitleWidth(CPGraphicEnv& env, int16_t index);
    // Widths of columns on paper by column id, which the page fits take in place of fitting the
    // screen's widths to the page (CPListWithHeaderView::FitPrintColumns); empty for none.
    void SetPrintWidths(std::vector<std::pair<int16_t, int16_t>> widths) { mPrintWidths = std::move(widths); }
    const std::vector<std::pair<int16_t, int16_t>>& GetPrintWidths() const { return mPrintWidths; }
    // The height of the printed titles' band: the header's own height, or more when a title's
    // line in its printed style needs it (ascent and descent, and the room of its bevel).
    int16_t GetPrintHeight();
    // The largest text size of the printed titles and cells, when the fit made the print smaller
    // to keep every figure, date and whole column on the page; 0 for the list's own sizes.
    void SetPrintTextSize(int16_t size) { mPrintTextSize = size; }
    int16_t GetPrintTextSize() const { return mPrintTextSize; }
    virtual int16_t GetLeftMargin() { return mLeftMargin; }
    virtual int16_t GetRightMargin() { return mRightMargin; }
    virtual int16_t ColumnLeft(int16_t index);
    virtual int16_t ColumnAt(int16_t h);
    virtual void DrawColumnTitle(CPGraphicEnv& env, int16_t index, int16_t id, ConstPStr title,
                                 uint16_t flags, const Rect& rect);
    virtual void PrepareTitleStyle(CPGraphicEnv& env, int16_t index, int16_t id, ConstPStr shownTitle,
                                   uint16_t flags, bool& pressed);
    virtual void RefreshColumn(int16_t index);
    virtual void HideColumn(int16_t index);
    virtual bool ColumnTitleClicked(CPGraphicEnv&, int16_t /*index*/, Point) { return false; }
    virtual bool ColumnTitleHeld(CPGraphicEnv&, int16_t /*index*/, Point) { return false; }
    virtual void TrackColumnResize(CPGraphicEnv& env, int16_t index, Point start);
    virtual void TrackColumnMove(CPGraphicEnv& env, int16_t index, Point start);
    virtual void SetColumnVisible(int16_t index, bool visible);
    virtual bool IsColumnVisible(int16_t index);
    virtual bool GetColumnHelpText(int16_t /*index*/, int16_t /*id*/, Str255&) { return false; }

    // Writes the columns where the list keeps its layout (with the font and size record); nothing
    // for a list whose layout lasts as long as its window. May raise.
    virtual void StoreColumns() {}
    // A person's drag or choice ended (a title dragged, a border dragged, a title's or the corner
    // box's menu): the columns are written at once when they differ from the ones written last, so
    // a crash keeps them. A failed write is logged; the next choice and the closing write again.
    void ColumnsChosen();
    // The columns just read from the document: a choice that leaves them so writes nothing.
    void ColumnsAreStored();
    // At the window's close: writes the columns when they differ from the ones last read or
    // written, and only after a person's choice when none were (a layout never stored is the
    // default one, made again at the next opening). A window closed with nothing changed in it
    // writes nothing. May raise.
    void StoreColumnsAtClose();

    void Draw(CPGraphicEnv& env, Rect frame, Rect update) override;
    void FrameResized(int16_t width, int16_t height) override;
    void AdjustCursor(Point where, void* scratch) override;
    bool Click(CPGraphicEnv& env, Point where, int16_t kind, int16_t count, int32_t modifiers) override;
    bool GetTextAt(Point where, Str255& text, Rect& area) override;
    void EnableHook() override { RefreshNow(); }
    void DisableHook() override { RefreshNow(); }
    void DrawPrintPage(CPPrintDoc* job, CPPrintPage* page, CPGraphicEnv& env, Rect pageRect) override;

    // The presentation items of a header menu and what choosing one does.
    static void BuildHeaderMenu(CPMenu& menu, CPResourceSet* set1, CPResourceSet* set2);
    static bool DoHeaderMenuChoice(CPListHeaderView& header, CPResourceSet* set1, CPResourceSet* set2,
                                   int16_t item, ConstPStr defaultName, bool& originRequested,
                                   Point& dialogPosition);
    static bool EditPresentations(CPListHeaderView& header, CPResourceSet& set, ConstPStr defaultName,
                                  int16_t& position, Point& dialogPosition);

    // Whether the mouse may resize the column: neither stretching nor of fixed width.
    bool CanResizeColumn(int16_t index);

protected:
    CPListHeaderItem ItemAt(int16_t index) const { return mColumns.GetItem(uint32_t(index)); }
    void FitColumns(int32_t width);
    // The column a press or the cursor at h belongs to, and whether it is its resize edge.
    int16_t ColumnUnder(int16_t h, bool& resizeEdge);

    CPListHeaderColumns mColumns;
    int16_t mLeftMargin = 0;
    int16_t mRightMargin = 0;
    std::vector<std::pair<int16_t, int16_t>> mPrintWidths;
    int16_t mPrintTextSize = 0;

private:
    // The cells' font and size of the last fit (none before the first).
    std::pair<int16_t, int16_t> mFittedStyle{-1, -1};
    // The columns now, in `columns`: whether they are the ones read or written last.
    bool ColumnsAsChosen(std::vector<CPListHeaderItem>& columns) const;
    // The columns as ColumnsChosen wrote them last.
    std::vector<CPListHeaderItem> mChosenColumns;
    // Columns read from the document, or a person's choice made, since the window opened.
    bool mColumnsKnown = false;
};

// The header's columns fitted to a page for one printed page: the screen's widths and visible
// flags (which fitting to a narrow page changes, and which documents store) come back whole
// when it ends, whatever the printing did.
class CPListHeaderPageFit {
public:
    CPListHeaderPageFit(CPListHeaderView& header, int16_t pageWidth);
    ~CPListHeaderPageFit();
    CPListHeaderPageFit(const CPListHeaderPageFit&) = delete;
    CPListHeaderPageFit& operator=(const CPListHeaderPageFit&) = delete;

private:
    CPListHeaderView& mHeader;
    std::vector<CPListHeaderItem> mShown;
};
