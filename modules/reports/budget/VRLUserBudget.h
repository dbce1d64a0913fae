#pragma once
// The group budget: budget lines against the months of a period, budgeted amounts set against
// what the group's accounts taking part in the budget realised, in six display modes. The
// module keeps its settings record (record 1010 of the group), its period and its table.

#include "foundation/CPMonthPeriod.h"
#include "model/group/GroupModulePrefs.h"
#include "modules/common/VRLUserModule.h"

#include <cstdint>
#include <memory>

class CPTableView;
class Str255;
class VRLUserBudgetEditField;
class VRLBudgetAction;
class VRLUserBudgetTable;
class VRLUserBudgetTopLeft;
class VRLUserBudgetColumns;
class VRLUserBudgetRows;
class VRLUserPostesSet;
class VRLListMenuControl;

constexpr FourCharCode kBudgetModuleCode = FourCharHi("eBud");
constexpr int16_t kBudgetModuleId = 1010;
// The accounts whose group reference takes part in the budget.
constexpr uint8_t kBudgetAccountKind = 8;

class VRLUserBudget : public VRLUserModule {
public:
    VRLUserBudget(VRLUserPreferences* groupe, bool main);
    ~VRLUserBudget() override;

    FourCharCode GetModuleCode() override { return kBudgetModuleCode; }
    bool IsMain() const { return mMain; }

    // Once the window and its table view exist (SetTableView): the module starts, titles its
    // window "<group> (Budget)" and applies its display mode.
    void Open();

    // The window layer's currency list on 9200, none without one.
    virtual VRLListMenuControl* GetDevisePopup() { return nullptr; }
    // The group's currency at the list's chosen place (0 when out of range); without a list,
    // the display currency.
    FourCharCode GetChosenDevise();
    void ShowDevise(FourCharCode code);
    void SetDevise(FourCharCode code) override;
    FourCharCode GetDevise() override { return FourCharCode(mPrefs.currency); }

    // Pages of the grid between the header band (the group's name and the date) and the footer.
    void CountPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst) override;
    uint32_t GetPrintedState() override;
    void DrawPrintPage(CPPrintDoc* job, CPPrintPage* page, CPGraphicEnv& env, Rect pageRect) override;

    // 1 to 6; a stored mode outside that range shows as mode 2.
    int16_t GetDisplayMode() const;
    virtual void SetDisplayMode(int16_t mode);
    // Value lines a cell shows in a mode: 3, 1, 2, 3, 2, 3.
    static int16_t LinesOfMode(int16_t mode);
    bool IsAverageShown() const { return mPrefs.byte8 != 0; }
    void SetAverageShown(bool shown);

    void SetShownStates(bool prevu, bool engage, bool pointe) override;
    bool IsPrevuShown() override { return mPrefs.countPrevu != 0; }
    bool IsEngageShown() override { return mPrefs.countEngage != 0; }
    bool IsPointeShown() override { return mPrefs.countPointe != 0; }

    const CPMonthPeriod& GetPeriod() const { return mPeriod; }
    // A new period of whole months: columns redefined and the table refilled.
    void SetPeriod(const CPMonthPeriod& period);
    const BudgetPrefs& GetPrefs() const { return mPrefs; }

    VRLUserPostesSet& GetPostesSet() const;
    // A table cell (rows and columns in the table's own order) as a budget line and a month of
    // the period shifted `yearsBack` years: false for the Cumul row and for the Total and
    // Moyenne columns; the Total row is budget line 0.
    bool DecodeCell(int16_t row, int16_t column, int16_t yearsBack, int16_t& posteId, uint16_t& month,
                    uint16_t& year) const;
    // The month and year of a column counted from the period's start, past its end as well.
    void MonthOfColumn(int16_t column, uint16_t& month, uint16_t& year) const;

    // Réalisé of a cell: the budget line's month, both sides, in the states shown.
    double GetRealise(int16_t posteId, uint16_t month, uint16_t year);
    // The budget keeps its amounts in the group's reference currency and shows them in the
    // display currency: a stored amount as the grid shows it, and an amount read in the grid's
    // currency (typed, pasted, computed by a formula) as the budget keeps it.
    double ShownFromStored(double stored);
    double StoredFromShown(double shown);
    // The currency the grid shows (the reference when the display currency is none), and an
    // amount of any of the group's currencies as the budget keeps it.
    FourCharCode GetShownDevise();
    double StoredFrom(FourCharCode currency, double amount);
    // A cell's formula the same way. Its functions read in the grid's currency whichever it is;
    // a formula of figures typed in another currency than the reference is kept as
    // "(typed)/factor" and shown again as typed, and one kept in the reference is shown in another
    // currency as "(kept)*factor". False when the formula to keep passes the cell's 63 characters.
    bool KeptFromShownFormula(const Str255& typed, Str255& kept);
    Str255 ShownFromKeptFormula(const Str255& kept);
    // One selected cell of an apply: the text evaluated in the grid's currency with "Réalisé()"
    // and "Budgété()" of the cell as the grid shows them, the amount set through the action, the
    // text kept as the cell's formula when it is one (else a formula it had emptied). A cell outside the period's months is skipped;
    // an evaluation error shows 35122 with its code and ends the walk (false).
    bool ApplyToCell(VRLBudgetAction& action, const Str255& text, int16_t row, int16_t column);

    // The window layer's table view and edit field, none until the window exists.
    // The module follows the view's selection into the edit field.
    void SetTableView(CPTableView* view);
    CPTableView* GetTableView() const { return mView; }
    void SetEditField(VRLUserBudgetEditField* field) { mEditField = field; }
    VRLUserBudgetEditField* GetEditField() const { return mEditField; }
    // The formula of the last selected cell of the period, else the selected cells' common
    // amount in the grid's currency, else nothing.
    void UpdateEditField();
    // Applies the field's text to the selected cells (undoable), then selects the text; refused by
    // the group's file, said once for a run of refusals and the cells shown as the file holds them.
    void ValidateEditField();
    // The function chooser over "Réalisé", "Budgété" and the group's functions; the chosen
    // call ("Budgété()") replaces the field's selection.
    void InsertFunction();
    // The choice of the window's note pop-up (none here): 0.
    int16_t TakeNotePopupChoice() { return 0; }
    // The note of the one selected cell of the period: opened (or brought forward) titled
    // "<budget line>-<column title>", or deleted. False when no such cell is selected.
    bool OpenCellNote();
    bool DeleteCellNote();

    bool FindCommandStatus(int32_t command, bool* enabled, bool* checked) override;
    // ('TABV', 11): the edit field follows the selection; then the group module's handling.
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;
    bool ObeyCommand(int32_t command) override;
    // Backspace goes no further: nothing is done with it.
    bool HandleKeyPress(uint8_t key, int16_t modifiers) override;
    // The period moved by whole months, or made n months long (1 to 120).
    void MovePeriod(int32_t months);
    void SetMonthCount(int32_t months);

    VRLUserBudgetTable& GetTable() { return *mTable; }
    VRLUserBudgetColumns& GetColumns() { return *mColumns; }
    VRLUserBudgetRows& GetRows() { return *mRows; }
    VRLUserBudgetTopLeft& GetTopLeft() { return *mTopLeft; }

private:
    // A command or a dialog changed the settings: the main window hands them to the group at once.
    void SettingsChanged();
    void Recompute(bool columnsChanged);
    // The one selected cell (rows and columns in the table's order): false unless exactly one
    // cell is selected.
    bool GetSingleSelectedCell(int16_t& row, int16_t& column) const;

    void PostApply(const Str255& text);
    // The selected cells of the view in the table's order: (row, column) pairs.
    template <typename Visit> void ForEachSelected(Visit visit);

    bool mMain;
    CPTableView* mView = nullptr;
    VRLUserBudgetEditField* mEditField = nullptr;
    bool mApplyingField = false; // the field's own text being applied: the field keeps it
    CPMonthPeriod mPeriod;
    BudgetPrefs mPrefs;
    std::unique_ptr<VRLUserBudgetTable> mTable;
    std::unique_ptr<VRLUserBudgetTopLeft> mTopLeft;
    std::unique_ptr<VRLUserBudgetColumns> mColumns;
    std::unique_ptr<VRLUserBudgetRows> mRows;
};
