#pragma once
// The split-line dialog (141): one line of the store's split-line work list at a time, moved
// through with "<" and ">", added, deleted, divided and validated. For an existing operation
// every validated line is written into its record at once; for a new one it is marked chosen
// and the entry screen writes it with the operation.

#include "handheld/app/CNumericEdit.h"
#include "handheld/app/PocketScreen.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

class CVrlApp;
namespace port::gui {
class DialogWindow;
}

class CSousopDlg {
public:
    // An existing operation's lines are written into the operation the entry edits, found
    // again by its id at each line (a sync's reload may come in while the dialog is shown).
    CSousopDlg(CVrlApp& app, bool linesExisted, bool directToStore);
    ~CSousopDlg();
    void DoModal();

    // The handlers (public for the tests).
    void OnPrevious();
    void OnNext();
    void OnNewLine();
    void OnDeleteLine();
    void OnValidate();
    void OnBack();
    void OnDivisor(int choice, int percent = 0);
    // A quick amount: written into the amount edit, the box back to no selection.
    void OnQuickAmount(int choice);
    void ShowLine();

    uint16_t currentLine = 1;
    bool modified = false;
    bool directToStore = false;
    bool linesExisted = false;
    bool closed = false;

private:
    void ReadLine();
    void CommitLine();
    void DropUnusedLastLine(bool stepBack);
    bool LeaveLine(bool stepBack);
    void AppendLine(bool fromEntry);
    void UpdateButtons();
    // The amount edit's amount; false, with the message that says what to type, when it does
    // not read.
    bool TypedAmount(int64_t& amount) const;

    CVrlApp& mApp;
    std::unique_ptr<port::gui::DialogWindow> mWindow;
    ChoiceBoxes mChoiceBoxes;
    std::unique_ptr<CNumericEdit> mAmountEdit;
};

// "Autre…" of the divisors: its position in the box.
constexpr int kDivisorOther = 12;

// The share of a split line in per cent (165): a whole number of at most nine digits. Every
// character shows as typed; OK refuses any other text with what to type.
class CSousopPourcentDlg {
public:
    static constexpr size_t kMaxDigits = 9;
    // OK (1) with `percent` read from the edit, or cancel.
    int DoModal();
    // `text` as a percentage; false for an empty text, another character or more than nine digits.
    static bool ReadPercent(std::string_view text, int32_t& percent);
    int32_t percent = 0;
};
