#pragma once
// The undoable edits of the budget's cells: a value or formula applied to the selected cells,
// amounts and formulas copied along a line, numbers pasted from the clipboard. Each change
// logs the cell's amount and formula before and after, so undo and redo restore both.

#include "foundation/CPAction.h"
#include "foundation/Str255.h"

#include <cstdint>
#include <string>
#include <vector>

class CPTableSelection;
class CPTableView;
class VRLUserBudget;
class VRLUserBudgetTable;
class VRLUserPreferences;
class VRLUserTotaux;

// Sent by the group's budget lines set (class 'BUDC') once the cells of one budget change reached
// the group's file: every budget window of the group shows them again, its grid and edit field.
constexpr FourCharCode kMsgClassBudgetCells = FourCharHi("BUDC");
constexpr int32_t kMsgBudgetCellsStored = 1;

// A formula that a cell keeps: at most 63 characters.
constexpr int16_t kBudgetFormulaMax = 63;
// 35122 "Erreur de formule !"
constexpr int16_t kFormulaErrorList = 351;
constexpr int16_t kFormulaErrorIndex = 22;

// The formula state of a cell: whether it has an extra item, and the item's formula.
struct BudgetCellFormula {
    bool hasItem = false;
    Str255 formula;
};

struct BudgetChange {
    int16_t poste = 0;
    int16_t month = 0;
    int16_t year = 0;
    double oldAmount = 0.0;
    double newAmount = 0.0;
    BudgetCellFormula oldFormula;
    // The cell as the action left it after its change, undo or redo, read back from the group:
    // a replay goes ahead only over a cell still so.
    double leftAmount = 0.0;
    Str255 leftFormula;
    // The budget line's name when the action changed it, for the word that refuses a replay.
    Str255 posteName;
};

// Reads and writes a cell's formula, its note kept.
BudgetCellFormula ReadBudgetCellFormula(VRLUserPreferences& groupe, int16_t poste, int16_t month,
                                        int16_t year);
void WriteBudgetCellFormula(VRLUserPreferences& groupe, int16_t poste, int16_t month, int16_t year,
                            const Str255& formula);
// Whether a text is kept as a cell's formula: it holds one of + - / * ( ) and is not one amount
// as a person types it ("-7000", "-7 000,00" are amounts, typed in the grid's currency: kept as a
// formula they would be read again in whatever currency the grid shows then).
bool IsBudgetFormulaText(const Str255& text, uint16_t decimals);

// The clipboard's text as a paste reads it (up to a zero byte), empty when it holds none.
std::string BudgetClipboardText();

class VRLBudgetAction : public CPAction {
public:
    VRLBudgetAction(int16_t undoList, int16_t undoIndex, int16_t redoList, int16_t redoIndex,
                    VRLUserBudget& module);

    // An amount read in the grid's currency (typed, pasted, computed): logs the cell's amount and
    // formula, then stores the amount in the budget's currency with `formula` when given (the
    // formula left as it is otherwise), the two together or neither; false for budget line 0 (the
    // Total row), which stores nothing.
    bool SetShownCell(int16_t poste, int16_t month, int16_t year, double shownAmount,
                      const Str255* formula = nullptr);
    // From the last change to the first, the logged amount and formula back, the current ones
    // logged in their place: running it again redoes.
    bool Undo() override;
    bool Redo() override;

    const std::vector<BudgetChange>& GetChanges() const { return mChanges; }

protected:
    // As SetShownCell, with an amount already in the budget's currency (copied from a cell).
    bool SetCell(int16_t poste, int16_t month, int16_t year, double amount, const Str255* formula);

    VRLUserPreferences& mGroupe;
    VRLUserBudget& mModule;
    VRLUserTotaux& mTotaux;

private:
    bool Exchange();
    // False, with the alert naming the budget line, when one of the cells changed since the
    // action left it (another budget window, a formula, a paste) or its budget line is gone.
    bool CheckNothingChangedSince();
    void NoteLeft(BudgetChange& change);

    std::vector<BudgetChange> mChanges;
};

class VRLBudgetApplyAction : public VRLBudgetAction {
public:
    VRLBudgetApplyAction(VRLUserBudget& module, VRLUserBudgetTable& table, CPTableView& view,
                         const Str255& text);

    // False only when the text is a formula too long to keep: 35122, nothing changed.
    bool Do() override;

private:
    VRLUserBudgetTable& mTable;
    CPTableView& mView;
    Str255 mText;
};

class VRLBudgetCopyAction : public VRLBudgetAction {
public:
    VRLBudgetCopyAction(VRLUserBudget& module, VRLUserBudgetTable& table, CPTableView& view, bool leftward,
                        bool toTheEnd);

    bool Do() override;

private:
    bool CopyCells(bool permuted, int16_t rows, int16_t columns, CPTableSelection& selection);

    VRLUserBudgetTable& mTable;
    CPTableView& mView;
    bool mLeftward;
    bool mToTheEnd;
};

class VRLBudgetPasteAction : public VRLBudgetAction {
public:
    VRLBudgetPasteAction(VRLUserBudget& module, VRLUserBudgetTable& table, CPTableView& view);

    // The figures count in the currency the budget's copy noted beside its text (any other text
    // in the grid's): kept as that amount is worth in the budget's currency. A currency the group
    // no longer has is said, and nothing is pasted.
    bool Do() override;

private:
    bool SetFromText(int16_t row, int16_t column, const Str255& text);

    VRLUserBudgetTable& mTable;
    CPTableView& mView;
    FourCharCode mTextDevise = 0;
};
