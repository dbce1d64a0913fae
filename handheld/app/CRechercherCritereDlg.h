#pragma once
// The search criteria screen: account, expenses or income, date, amount, label, number, states,
// mode, category, affectation, budget month and value date, "RAZ", and the two searches. The
// date and amount criteria are edited in dialogs of their own (163, 164).

#include "handheld/app/CNumericEdit.h"
#include "handheld/app/PocketScreen.h"

#include <cstdint>
#include <memory>
#include <string>

class CVrlApp;

class CRechercherCritereDlg : public CBareScreen {
public:
    explicit CRechercherCritereDlg(CVrlApp& app);

    void Create(port::gui::DeviceFrame& frame) override;
    void Refresh(bool force) override;
    void Focus() override;

    // Copies the label and number edits into the criteria (cut to 101 and 11 characters).
    void SaveTexts();
    void OnStateButton(int32_t id);
    void OnCommand(int32_t id);
    void OnChoice(int32_t id);
    // "Date", "Montant" and "Pointage": switched on, the criterion's dialog runs (cancelled, the
    // criterion is off again); switched off, the criterion is off.
    void OnCriterionCheck(int32_t id);
    // A label or number typed switches its criterion on.
    void OnTextEdit(int32_t id);

private:
    CVrlApp& mApp;
};

// The date (kind 0) or value-date (kind 1) criterion (163): one day or an interval. Dates
// picked and the interval choice are stored at once; OK and "Annuler" only close.
class CRechercherDateDlg {
public:
    CRechercherDateDlg(CVrlApp& app, int dateKind);
    ~CRechercherDateDlg();
    // OK (1) or cancel (2).
    int DoModal();
    void OnValeur();
    void OnIntervalle();
    void OnDateChange(int32_t id, uint32_t date);

private:
    void ShowInterval(bool interval);
    uint32_t IntervalFlag() const;

    CVrlApp& mApp;
    int mDateKind;
    std::unique_ptr<port::gui::DialogWindow> mWindow;
};

// The amount criterion (164): one amount or an interval, read on OK; a text that does not read
// keeps the dialog open with what to type.
class CRechercherMontantDlg {
public:
    explicit CRechercherMontantDlg(CVrlApp& app);
    ~CRechercherMontantDlg();
    int DoModal();
    void OnValeur();
    void OnIntervalle();
    // Stores the typed amounts; false, with the message, when one does not read.
    bool OnOK(const CNumericEdit& low, const CNumericEdit& high);

private:
    void ShowInterval(bool interval);

    CVrlApp& mApp;
    std::unique_ptr<port::gui::DialogWindow> mWindow;
};

// The caption of the date, value-date or amount check box for the criteria.
std::string CriterionCaption(const CDazodoDataStore& store, int32_t id);
