#pragma once
// The view of one table: four sub-views (corner, column header, row header, cells) that scroll
// together in one scroller counting whole columns and rows. It owns the display settings and
// the selection, lays out and fits the grid, answers the table's menus, commands and keys,
// copies and exports the grid as tab-separated text, and prints it in pages. Every change of
// its settings goes out as a 'TABV' message.

#include "foundation/CPBroadcaster.h"
#include "foundation/CPCommandHandler.h"
#include "foundation/CPListener.h"
#include "ui/views/CPPlatformTableView.h"
#include "ui/views/CPTableArray.h"
#include "ui/views/TableDisplayInfos.h"
#include "ui/views/TablePagination.h"

#include <cstdint>
#include <memory>
#include <optional>

class CPMenu;
class CPStream;
class CPTabCrStream;
class CPTable;
class CPTableCellsView;
class CPTableHeader;
class CPTableHeaderView;
class CPTableSelection;
class CPTableTopLeftView;
class CPTextFontsMenu;
class CPTextSizesMenu;
class Str255;
struct CPRGBColor;

// Messages of class 'TABV'.
constexpr FourCharCode kMsgClassTableView = FourCharHi("TABV");
constexpr int32_t kMsgTableViewDisplayInfos = 1;       // TableDisplayInfos*
constexpr int32_t kMsgTableViewRowHeaderWidth = 2;     // {width}
constexpr int32_t kMsgTableViewColumnHeaderHeight = 3; // {height}
constexpr int32_t kMsgTableViewColumnWidth = 4;        // {column, width}
constexpr int32_t kMsgTableViewRowHeight = 5;          // {row, height}
constexpr int32_t kMsgTableViewRowHeaderLimits = 6;    // {minimum, maximum}
constexpr int32_t kMsgTableViewColumnHeaderLimits = 7; // {minimum, maximum}
constexpr int32_t kMsgTableViewCellLimits = 8;         // {minimum, maximum}
constexpr int32_t kMsgTableViewCellsRedraw = 9;        // never sent; the cells view redraws on it
constexpr int32_t kMsgTableViewLinesPerRow = 10;       // {old count, new count}
constexpr int32_t kMsgTableViewSelection = 11;         // none
constexpr int32_t kMsgTableViewTyped = 12;             // CPTableViewTyped*

// A character typed on the cells: a listener that takes it (into its entry field) says so.
struct CPTableViewTyped {
    uint8_t character = 0;
    bool taken = false;
};

// Orientations: the row header (lines stacked down) and the column header (lines across).
constexpr uint8_t kRowHeaderOrientation = 0;
constexpr uint8_t kColumnHeaderOrientation = 1;

// Commands the module windows route to a table view.
constexpr int32_t kCmdTableExport = 501;
constexpr int32_t kCmdTableCopy = 57634;
constexpr int32_t kCmdCellDetail = 900;
constexpr int32_t kCmdColumnDetail = 901;
constexpr int32_t kCmdRowDetail = 902;
constexpr int32_t kCmdMakeGraph = 903;

// Texts of the table menus (list 274).
constexpr int16_t kTextSelectAll = 3;
constexpr int16_t kTextFont = 4;
constexpr int16_t kTextSize = 5;
constexpr int16_t kTextDefaultSizes = 6;
constexpr int16_t kTextFitAll = 7;
constexpr int16_t kTextFitColumns = 8;
constexpr int16_t kTextFitRows = 9;
constexpr int16_t kTextShowSeparators = 10;
constexpr int16_t kTextShowLineSymbols = 11;
constexpr int16_t kTextSwap = 12;
constexpr int16_t kTextMakeGraph = 13;
constexpr int16_t kTextCopyLine = 14;
constexpr int16_t kTextExportLine = 15;

class CPTableView : public CPPlatformTableView,
                    public CPCommandHandler,
                    public CPBroadcaster,
                    public CPListener {
public:
    // Visits one selected cell: the rows header, its line, the line of the other header.
    using CellFunction = bool (*)(void* context, CPTableHeader* rowsHeader, int16_t line, int16_t otherLine,
                                  void* data);

    CPTableView(CPTable* table, port::gui::ViewWindow* parent, const port::gui::DeviceRect& rect,
                uint32_t childId, int32_t extra = 0);
    ~CPTableView() override;

    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;

    virtual void AdjustLayout();
    virtual CPTable* GetTable() const;
    virtual void SetCornerView(CPTableTopLeftView* view);
    virtual CPTableTopLeftView* GetCornerView() const;
    virtual void SetHeaderView(uint8_t orientation, CPTableHeaderView* view);
    virtual CPTableHeaderView* GetHeaderView(uint8_t orientation) const;
    // The column header's height as shown and printed: the one chosen, taller by the lines its
    // titles need to show whole in the columns' width.
    int16_t ShownColumnHeaderHeight() const;
    virtual uint8_t GetFirstHeaderOrientation() const;
    virtual int16_t RowCount() const;
    virtual int16_t ColumnCount() const;
    virtual void SetCellsView(CPTableCellsView* view);
    virtual CPTableCellsView* GetCellsView() const;
    virtual void GetDisplayInfos(TableDisplayInfos& infos) const;
    virtual void GetDefaultDisplayInfos(TableDisplayInfos& infos) const;
    virtual void GetFont(int16_t& fontId, int16_t& size) const;
    // Settings read from a document are brought into range first.
    virtual void SetDisplayInfos(const TableDisplayInfos& infos);
    virtual bool LoadDisplayInfos(TableDisplayInfos& infos);
    virtual void SetLinesPerRow(int16_t count);
    virtual int16_t GetLinesPerRow() const;
    virtual Str255& GetLineTitle(int16_t kind, Str255& title, CPRGBColor& color);
    virtual bool ShowsLineSymbols() const;
    virtual uint8_t GetLineSymbol(int16_t kind, CPRGBColor& color);
    virtual void SetHeaderSize(uint8_t orientation, int16_t size);
    virtual int16_t GetHeaderSize(uint8_t orientation) const;
    virtual void SetHeaderSizeLimits(uint8_t orientation, int16_t minimum, int16_t maximum);
    virtual void GetHeaderSizeLimits(uint8_t orientation, int16_t& minimum, int16_t& maximum) const;
    virtual void SetColumnWidth(int16_t column, int16_t width);
    virtual void SetRowHeight(int16_t row, int16_t height);
    virtual int16_t GetColumnWidth(int16_t column) const;
    virtual int16_t GetRowHeight(int16_t row) const;
    virtual void SetCellSizeLimits(int16_t minWidth, int16_t maxWidth, int16_t minHeight, int16_t maxHeight);
    virtual void GetCellSizeLimits(int16_t& minWidth, int16_t& maxWidth, int16_t& minHeight,
                                   int16_t& maxHeight) const;
    virtual void ComputeFittingSizes(int16_t& rowHeaderWidth, int16_t& columnHeaderHeight,
                                     int16_t& columnWidth, int16_t& rowHeight);
    virtual void FitSizes(bool rowHeaderWidth, bool columnWidth, bool columnHeaderHeight, bool rowHeight);
    virtual bool IsSeparatorLine(uint8_t orientation, int16_t line) const;
    virtual void PaintSeparator(CPGraphicEnv& env, const Rect& rect, bool colour);
    virtual std::unique_ptr<CPTableSelection> CreateSelection();
    virtual void SetSelection(std::unique_ptr<CPTableSelection> selection);
    virtual CPTableSelection* GetSelection() const;
    virtual void SelectionChanged();
    virtual void HiliteRowHeaderLine(int16_t line, bool selected);
    virtual void HiliteColumnHeaderLine(int16_t line, bool selected);
    virtual void HiliteCell(int16_t column, int16_t row, bool selected);
    virtual void WriteAsText(int16_t kind, CPTabCrStream& stream, bool withTitles);
    virtual bool ForEachSelectedCell(void* context, void* data, CellFunction function);
    virtual int16_t BuildPopupMenu(CPMenu& menu);
    virtual void DoPopupChoice(bool inMainMenu, CPMenu& menu, int16_t menuId, int16_t item);
    virtual int16_t BuildLineMenu(CPTableHeaderView* headerView, int16_t line, CPMenu& menu);
    virtual void DoLineMenuChoice(CPTableHeaderView* headerView, int16_t line, bool inMainMenu, CPMenu& menu,
                                  int16_t menuId, int16_t item);
    virtual int16_t BuildCellMenu(const TableCellAddress& cell, CPMenu& menu);
    virtual void DoCellMenuChoice(const TableCellAddress& cell, bool inMainMenu, CPMenu& menu, int16_t menuId,
                                  int16_t item);
    virtual int32_t OpenLineDetail(uint8_t orientation, int16_t line);
    virtual int32_t OpenCell(int16_t column, int16_t row, int16_t kind);
    virtual void CellOpened(void* detail);
    virtual void Redraw();
    virtual void HeaderLinesChanged(CPTableHeader* header, int16_t count);
    virtual void ClickDone();
    virtual void SelectAll();
    virtual void ApplyStoredDisplayInfos();
    virtual void ResetSizes();
    virtual void SetTextFont(int16_t fontId);
    virtual void SetTextSize(int16_t size);
    virtual void ToggleSeparators();
    virtual void ToggleLineSymbols();
    virtual void FitAll();
    virtual void FitColumns();
    virtual void FitRows();
    virtual void SwapRowsAndColumns();
    virtual void CopyLine(int16_t line);
    virtual void ExportLine(int16_t line);
    virtual void PlaceSubViews();

    // Commands and keys.
    void CommandHook() override {}
    bool FindCommandStatus(int32_t command, bool* enabled, bool* checked) override;
    bool ObeyCommand(int32_t command) override;
    bool HandleKeyDown(uint8_t key, int32_t modifiers) override;
    bool HandleKeyPress(uint8_t key, int16_t modifiers) override;
    // A character typed on a selection goes to the listener that takes it (kMsgTableViewTyped).
    bool OfferTyped(uint8_t character, int32_t modifiers);

    // Printing: pages of whole columns across and bands of whole rows down. The row header prints
    // as wide as its longest title where the page keeps a column beside it, never narrower than
    // on screen (`PrintedRowHeaderWidth`), so a title is cut on paper only when it must be.
    void CountPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst) override;
    void BeginPrint(CPPrintDoc* job, CPPrintPage* page) override;
    void EndPrint(CPPrintDoc* job) override;
    void DrawPrintPage(CPPrintDoc* job, CPPrintPage* page, CPGraphicEnv& env, Rect pageRect) override;
    // Changes with every message of its table and every change of its display settings (what
    // goes out as 'TABV', the selection aside).
    uint32_t GetPrintedState() override { return mPrintedState; }
    const TablePageRecord& GetCurrentPage() const { return mCurrentPage; }
    const CPArray_T<TablePageRecord>& GetPages() const { return mPages; }

    CPTextFontsMenu& GetFontsMenu();
    CPTextSizesMenu& GetSizesMenu() { return *mSizesMenu; }

protected:
    void Resized(int32_t width, int32_t height) override;
    // Sizes the sub-views and their images for these sizes, keeping the scroll position.
    void Layout(int16_t rowHeaderWidth, int16_t columnHeaderHeight, int16_t columnWidth, int16_t rowHeight);

private:
    // What a layout depends on: the same again gives the same frames, images and bars.
    struct LayoutInputs {
        const void* views[4] = {};
        int32_t sizes[4] = {};
        int32_t totalWidth = 0, totalHeight = 0, rows = 0, columns = 0, h = 0, v = 0;
        Rect client{};
        bool barH = false, barV = false;
        bool operator==(const LayoutInputs&) const = default;
    };
    LayoutInputs CurrentLayoutInputs(int16_t rowHeaderWidth, int16_t columnHeaderHeight, int16_t columnWidth,
                                     int16_t rowHeight);
    void LayoutNow();
    // After a table's message: lays out again only when the inputs changed since the last layout.
    void LayoutIfChanged();
    void BroadcastPair(int32_t message, int16_t first, int16_t second);
    Str255& LineMenuText(int16_t text, int16_t kind, Str255& result);
    int16_t AppendLineItems(CPMenu& menu, bool separatorWhenEmpty);
    void DoLineItem(int16_t item);
    void CellText(CPTableHeader* rows, int16_t column, int16_t row, int16_t kind, Str255& text);
    CPTableHeader* RowsHeader() const;
    // The row header's width the pages are counted with, as the screen measures its titles.
    int16_t PrintedRowHeaderWidth(int16_t pageWidth);

    CPTable* mTable;
    CPTableTopLeftView* mCornerView = nullptr;
    CPTableHeaderView* mColumnHeaderView = nullptr;
    CPTableHeaderView* mRowHeaderView = nullptr;
    CPTableCellsView* mCellsView = nullptr;
    std::unique_ptr<CPTableSelection> mSelection;
    uint8_t mFirstHeaderOrientation = kColumnHeaderOrientation;
    std::unique_ptr<CPTextFontsMenu> mFontsMenu;
    std::unique_ptr<CPTextSizesMenu> mSizesMenu;
    TableDisplayInfos mInfos;
    std::optional<LayoutInputs> mLaidOut; // none before the first layout
    CPArray_T<TablePageRecord> mPages;
    TablePageRecord mCurrentPage;
    int16_t mPrintRowHeaderWidth = 0; // the row header's width on the pages counted last
    uint32_t mPrintedState = 0;
};
