#pragma once
// The register's grid: the module's rows drawn cell by cell under the register's column header.
// It copies no row: each row is read from the account when drawn. Clicks expand, edit, tick or
// settle by the counter mode; Return and Backspace go to the register; the running balance
// ("Solde") keeps the rows' sums, from the end only as far as rows are drawn and again only after
// they change, and reads the account's opening balances and totals each time it is drawn. A
// change of a name the rows show (a category, a mode, an allocation, a security, a transfer's
// account) or of the opening balances redraws the grid and changes what it prints.

#include "model/account/OperationRecord.h"
#include "modules/register/VRLCompteListPrint.h"
#include "ui/views/CPListWithHeaderView.h"

#include <cstdint>
#include <string>
#include <vector>

class VRLCompte;
class VRLCompteList;
class CPResourceSet;
struct OperationListRow;

constexpr int32_t kCursorTick = 1002;
constexpr int32_t kCursorSettle = 1003;

class VRLListView : public CPListWithHeaderView {
public:
    VRLListView(VRLCompte* compte, VRLCompteList* module, port::gui::ViewWindow* parent,
                const port::gui::DeviceRect& frame, uint32_t controlId);
    ~VRLListView() override;

    CPListHeaderView* GetHeaderView() override;
    int16_t GetRowHeight() override;
    void SetRowHeight(int16_t height);
    void BeginDraw() override;
    void DrawRow(CPGraphicEnv& env, int32_t row, const Rect& rect, bool selected) override;
    void PrepareRowStyle(CPGraphicEnv& env, int32_t row) override;
    Str255& GetCellText(int32_t row, int16_t columnId, Str255& text) override;
    bool LoadCellRow(int32_t row) override { return LoadRowBuffer(row); }
    void DrawCell(CPGraphicEnv& env, int32_t row, int16_t columnId, const Rect& cell, uint16_t flags,
                  bool selected) override;
    void ClickCell(int32_t position, int16_t columnId, Point where, bool doubleClick, int32_t flags) override;
    void SelectionChanged() override;
    void AdjustCursor(Point where, void* scratch) override;
    bool GetTextAt(Point where, Str255& text, Rect& area) override;
    bool HandleKeyDown(uint8_t key, int32_t modifiers) override;
    // The grid's menu, the same on every column: the register's commands, and submenus that
    // give every selected row a mode, category, affectation or month (the shared one checked).
    void RightClickRow(int32_t position, Point where) override;
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;
    // Files dropped from the desktop: each goes to the register's import (".TXT", ".QIF",
    // ".CPT"); of any other the person is told (35343) once the drop is answered. Answers
    // whether any was imported.
    bool AcceptsFiles() override { return mModule != nullptr; }
    bool FilesDropped(const std::vector<std::string>& paths) override;
    // Text dropped from another program: operations read as the register's paste reads them.
    bool AcceptsText() override { return mModule != nullptr; }
    bool TextDropped(const std::string& text) override;
    // While dragged over: files of those types, a text of which an operation line reads.
    bool WouldTakeFiles(const std::vector<std::string>& paths) override;
    bool WouldTakeText(const std::string& text) override;

    // Reads a row's records into the given buffers; false for a row of another kind.
    bool LoadRow(int32_t row, uint8_t& kind, OperationRecord& operation, int32_t& operationNumber,
                 SousOperationRecord& sousOperation, int32_t& sousNumber, uint8_t& expanded);
    bool GetRunningBalance(int32_t row, double& balance);
    // The cell text of the row last loaded by DrawRow (or by LoadRowBuffer).
    Str255& GetBufferCellText(int16_t columnId, Str255& text);
    bool LoadRowBuffer(int32_t row);
    // The row last loaded, as the shared cell texts and colours read it.
    OperationListRow CurrentRow();

    // Printing: the page the register prints next; its rows, each the page's row height high.
    void SetPageInfos(const ListPageInfos& page) { mPageInfos = page; }
    const ListPageInfos& GetPageInfos() const { return mPageInfos; }
    void PrintRows(CPGraphicEnv& env, Rect pageRect, int16_t page) override;

private:
    void ComputeBalances();
    // Every listed amount, with the opening balances when every operation is listed: read from
    // the module's totals and the account each time, so no balance outlives a change of them.
    double ListedTotal();
    // The record sets whose names the rows show.
    std::vector<CPResourceSet*> ShownNameSets();
    bool IsShownNameSet(const CPBroadcaster* sender);
    Str255 NameOf(CPResourceSet& set, int16_t id);
    void SetRowColour(CPGraphicEnv& env);

    VRLCompte* mCompte;
    VRLCompteList* mModule;
    uint8_t mRowKind = 0;
    OperationRecord mRowOperation;
    SousOperationRecord mRowSousOperation;
    int32_t mRowNumber = 0;
    uint8_t mRowExpanded = 0;
    FourCharCode mCompteDevise = 0;
    int16_t mFontId = 1;
    int16_t mFontSize = 9;
    int16_t mRowHeight = kScreenRowHeight;
    std::vector<double> mBalances; // the listed amounts below each row
    int32_t mBalancesFrom = 0;     // rows from here down have theirs
    bool mBalancesValid = false;
    ListPageInfos mPageInfos;
};
