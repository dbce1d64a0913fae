#pragma once
// The table view of every report window: keeps its display settings in the document's 'CALC'
// record of the report, adds "Détail de la ligne ^1" per value line to the cell pop-up, opens
// the detail of a cell through the detail module's opener, and titles the graphs it makes
// "<window> {Graphique : <line>}". The window layer makes the graph window (MakeGraph).

#include "ui/views/CPGraphTableView.h"
#include "ui/views/CPTableCellsView.h"

#include <cstdint>

class VRLModule;
class VRLPageSetupSet;
class VRLTablePrefsSet;
class VRLTableView;

// Opens the detail window of a cell's detail (what the table's GetCellDetail made; the opener
// takes it over). Installed by the detail module; without one, cells open nothing and the
// detail command and items are disabled.
using VRLTableDetailOpener = void (*)(VRLTableView& view, void* detail);
void SetTableDetailOpener(VRLTableDetailOpener opener);
VRLTableDetailOpener GetTableDetailOpener();

class VRLTableView : public CPGraphTableView {
public:
    static constexpr int16_t kTextDetailLine = 16; // 37516 "Détail de la ligne ^1"
    static constexpr int16_t kDetailTextList = 375;
    static constexpr int16_t kTextGraphTitle = 32; // 35932 "^1 {Graphique : ^2}"
    static constexpr int16_t kGraphTextList = 359;

    // The sets are the document's and are not owned; `recordId` names the report's record.
    VRLTableView(VRLModule* module, CPTable* table, VRLTablePrefsSet* settings, int16_t recordId,
                 VRLPageSetupSet* pageSetups, port::gui::ViewWindow* parent,
                 const port::gui::DeviceRect& rect, uint32_t childId);
    // Stores the display settings first.
    ~VRLTableView() override;

    // Lays the sub-views out, then applies the stored settings.
    virtual void FinishSetup();
    bool LoadDisplayInfos(TableDisplayInfos& infos) override;
    virtual void SaveDisplayInfos();
    // Once set up, a change of the display settings (a font or size chosen, a size dragged or
    // fitted, the separators shown) is stored at once, so a crash keeps it.
    // Changes made of several steps are stored once, whole.
    void SetDisplayInfos(const TableDisplayInfos& infos) override;
    void SetLinesPerRow(int16_t count) override;
    void FitSizes(bool rowHeaderWidth, bool columnWidth, bool columnHeaderHeight, bool rowHeight) override;
    void SetHeaderSize(uint8_t orientation, int16_t size) override;
    void SetColumnWidth(int16_t column, int16_t width) override;
    void SetRowHeight(int16_t row, int16_t height) override;

    int16_t BuildCellMenu(const TableCellAddress& cell, CPMenu& menu) override;
    void DoCellMenuChoice(const TableCellAddress& cell, bool inMainMenu, CPMenu& menu, int16_t menuId,
                          int16_t item) override;
    int32_t OpenCell(int16_t column, int16_t row, int16_t kind) override;
    void CellOpened(void* detail) override;
    Str255& GetGraphTitle(uint8_t orientation, int16_t line, Str255& title) override;
    bool FindCommandStatus(int32_t command, bool* enabled, bool* checked) override;

    VRLModule* GetModule() const { return mModule; }
    VRLPageSetupSet* GetPageSetups() const { return mPageSetups; }
    int16_t GetRecordId() const { return mRecordId; }

private:
    // The settings as they are now (the defaults where the view keeps none).
    TableDisplayInfos CurrentDisplayInfos() const;
    void DisplayInfosChanged();

    VRLModule* mModule;
    VRLTablePrefsSet* mSettings;
    int16_t mRecordId;
    VRLPageSetupSet* mPageSetups;
    int16_t mBaseItemCount = 0;
    bool mSetUp = false;
    int mChangeDepth = 0;
    TableDisplayInfos mStored{};
};

// The cells of a report table: the pointer over them says a cell opens (cursor 1015).
class VRLTableCellsView : public CPTableCellsView {
public:
    static constexpr int16_t kCellCursor = 1015;

    using CPTableCellsView::CPTableCellsView;
    void AdjustCursor(Point where, void* scratch) override;
};
