#pragma once
// The entry screen: the form of a new or an existing operation over the store's entry record.
// Its choice boxes come from the store; validation writes the operation through the store's
// commit, advances the cheque number and shows the budget alert.

#include "handheld/app/CDazodoDataStore.h"
#include "handheld/app/CNumericEdit.h"
#include "handheld/app/PocketScreen.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class CVrlApp;
namespace port::gui {
class DatePicker;
class DialogWindow;
} // namespace port::gui

// The transfer's destination (168): another account of the group, -1 when none is chosen.
class CCompteDestinationDlg {
public:
    explicit CCompteDestinationDlg(CVrlApp& app) : mApp(app) {}
    int DoModal();

private:
    CVrlApp& mApp;
};

// The budget alert (167): the category's objective and the share reached.
struct CAlerteBudgetDlg {
    CVrlApp& mApp;
    std::string objectiveName;
    int percent = 0;
    void DoModal();
};

// The mode, category or affectation box of an entry or split line: "Non défini(e)" first, then
// the account's records. Its rows are known by the record they hold (item data, -1 for none),
// never by their place: filled from the entry's position (0 none), it selects that record's row,
// and a picked row gives the position of its record. Both screens read and fill these boxes only
// through it.
class EntryChoiceBox {
public:
    EntryChoiceBox(port::gui::DialogWindow& window, int32_t id, int kind)
        : mWindow(window), mId(id), mKind(kind)
    {
    }
    void Fill(const CDazodoDataStore& store, int position) const;
    // The position of the picked row's record; `fallback` when no row is picked.
    int Picked(const CDazodoDataStore& store, int fallback) const;
    int32_t Id() const { return mId; }

private:
    port::gui::DialogWindow& mWindow;
    int32_t mId;
    int mKind;
};
// The twelve months, one selected.
ChoiceList MonthChoiceList(int selection);

class CSaisieDlg : public CBareScreen {
public:
    explicit CSaisieDlg(CVrlApp& app);
    ~CSaisieDlg() override;

    void Create(port::gui::DeviceFrame& frame) override;
    void Refresh(bool force) override { Refresh(force, true); }
    // Without `full` the label box and the number edit keep their texts.
    void Refresh(bool force, bool full);
    void Hide() override;
    void Relayout(int32_t width, int32_t height) override;
    void Focus() override;

    // The operation the screen edits (-1 new), set by the view before it shows the screen.
    void Begin(int operationIndex);
    // What is typed goes into the entry, and a new entry into the template the file keeps.
    void KeepTyped();
    // Shown with an amount typed that does not read ("3.30"), which `Refuse` says (what to type)
    // and selects, so that the close waits rather than keep 0,00 in its place.
    bool AmountUnread() const;
    void RefuseUnreadAmount();
    // Takes the controls' values into the entry record.
    void SaveFields();
    // The left soft key: validates the entry; false when nothing was written.
    bool OnValider();
    // "Sous-opérations": the split-line dialog over the operation's lines.
    void OnSousOperations();
    // The pickers' changes: a new date recomputes the value date (unless pointé) and carries
    // the budget month along; a date other than today is kept for the next new operations.
    void OnDateChange(uint32_t date);
    void OnValueDateChange(uint32_t date);
    // A label of the list: the operation it came from gives the entry its amount and references.
    void OnLabelChoice(int choice);
    // A quick amount: written into the amount edit, the box back to no selection.
    void OnQuickAmount(int choice);
    // The balance label: the account's register, with the way back to a new operation.
    void OnBalanceTap();
    // The rows of the form, for either orientation.
    void Layout();
    CNumericEdit& AmountEdit() { return *mAmountEdit; }
    port::gui::DatePicker& DatePicker() { return *mDatePicker; }
    port::gui::DatePicker& ValueDatePicker() { return *mValuePicker; }
    bool Existing() const { return mStore.EditingExisting(); }

private:
    void OnCommand(int32_t id);
    void OnSelection(int32_t id);
    void OnAccountChoice(int index);
    void ApplyModeRule();
    void FillCombo(int32_t id, const ChoiceList& list);

    void OnCategoryChoice();

    CVrlApp& mApp;
    std::unique_ptr<CNumericEdit> mAmountEdit;
    std::unique_ptr<port::gui::DatePicker> mDatePicker;
    std::unique_ptr<port::gui::DatePicker> mValuePicker;
};
