/*
 * Runs the modal dialogs that act on one operation: ticking it, answering a due one, and the
 * switch for the quick objective alerts. OperationRows turns a store record into ten label/value
 * pairs, and ShowRows writes them into the numbered cells of the open dialog. A sync may reload
 * the store while a dialog is up, so an OperationHold follows the operation and RowsShown redraws
 * it from the new records. The chosen dates go back to the caller through a reference or through
 * Date() and ValueDate(); the dialogs do not write them into the operation.
 */
#include "handheld/app/PocketOperationDialogs.h"

#include "handheld/app/CDazodoDataStore.h"
#include "handheld/app/CVrlApp.h"
#include "handheld/app/PocketDialogs.h"
#include "handheld/app/PocketListScreens.h"
#include "handheld/app/resources/PocketResources.h"
#include "port/gui/DatePicker.h"
#include "port/gui/DialogWindow.h"

#include <ctime>

namespace {

std::string DateText(uint32_t date)
{
    const std::tm local = CDazodoDataStore::LocalOf(date);
    char buffer[32];
    std::strftime(buffer, sizeof(buffer), pocket::PocketString(pocket::kStrDateFormat).c_str(), &local);
    return buffer;
}

// The rows, "label :" and value; the value cells of the dates a picker edits stay empty
// under it (the date row with `withDate` false, the value-date row always).
void ShowRows(port::gui::DialogWindow& window, const CDazodoDataStore& store, int index, bool withDate)
{
    const auto rows = OperationRows(store, index, true);
    for (size_t k = 0; k < rows.size() && k < 10; ++k) {
        const auto& [label, value] = rows[k];
        // The match is on the label's text, so OperationRows must build these labels from the same
        // two strings.
        const bool covered = label == pocket::PocketString(pocket::kStrPointage) ||
                             (!withDate && label == pocket::PocketString(pocket::kStrDate));
        // The spacer row keeps an empty label instead of a lone " :".
        window.SetControlText(pocket::kOperationRowLabel + int32_t(k), label.empty() ? label : label + " :");
        window.SetControlText(pocket::kOperationRowValue + int32_t(k), covered ? std::string() : value);
    }
}

// A dialog's rows shown again after a sync's reload from the operation as the file now holds it.
class RowsShown : public OperationShown {
public:
    RowsShown(port::gui::DialogWindow& window, const CDazodoDataStore& store, bool withDate)
        : mWindow(window), mStore(store), mWithDate(withDate)
    {
    }
    void ShowAgain(int operationIndex) override
    {
        // A negative index means the operation did not survive the reload: the rows already on
        // screen stay.
        if (operationIndex >= 0)
            ShowRows(mWindow, mStore, operationIndex, mWithDate);
    }

private:
    port::gui::DialogWindow& mWindow;
    const CDazodoDataStore& mStore;
    bool mWithDate;
};

} // namespace

std::vector<std::pair<std::string, std::string>> OperationRows(const CDazodoDataStore& store, int index,
                                                               bool ownCurrency)
{
    using namespace pocket;
    std::vector<std::pair<std::string, std::string>> rows;
    const DazodoDataContents& d = store.Data();
    // An index outside the records gives no rows, and ShowRows then leaves the cells untouched.
    if (index < 0 || size_t(index) >= d.operations.size())
        return rows;
    const DazodoOperation& op = d.operations[size_t(index)];
    // The text for "none" is a parameter because French agrees in gender: "Non défini" for the
    // mode, "Non définie" for the category and the affectation.
    auto name = [&](const auto& records, int found, int32_t none) {
        return found < 0 ? PocketString(none) : DazodoText(records[size_t(found)].nom);
    };
    const int compte = store.FindById(kKindCompte, op.compte_id, 0, 0);
    std::string amount;
    // Currency 0 asks for the operation's own currency, anything else for a conversion.
    store.AmountToText(amount, store.SignedAmount(op, ownCurrency ? 0 : store.DisplayCurrency()),
                       store.CurrentGroupe().decimales);
    rows.push_back(
        {PocketString(kStrCompte), compte < 0 ? std::string() : DazodoText(d.comptes[size_t(compte)].nom)});
    rows.push_back({PocketString(kStrDate), DateText(op.date)});
    rows.push_back({PocketString(kStrLibelle), DazodoText(op.libelle)});
    rows.push_back({PocketString(kStrMontant), amount});
    rows.push_back({PocketString(kStrMode),
                    name(d.modes, store.FindById(kKindMode, op.mode_id, 0, op.compte_id), kStrNonDefini)});
    rows.push_back({PocketString(kStrNumero), DazodoText(op.numero)});
    rows.push_back({PocketString(kStrCategorie),
                    name(d.categories, store.FindById(kKindCategorie, op.categorie_id, 0, op.compte_id),
                         kStrNonDefinie)});
    rows.push_back({PocketString(kStrAffectation),
                    name(d.affectations, store.FindById(kKindAffectation, op.affectation_id, 0, op.compte_id),
                         kStrNonDefinie)});
    // Positions count here: row 8 is a gap, row 9 lies under the value-date picker and row 1 under
    // the due dialog's date picker. A row inserted above them would put the pickers over the wrong
    // cells.
    rows.push_back({"", ""});
    rows.push_back({PocketString(kStrPointage), ""});
    return rows;
}

bool CPointageOperation::DoModal(uint32_t& valueDate)
{
    auto window = port::gui::DialogWindow::Create(pocket::kDlgPointage);
    if (!window)
        return false;
    ShowRows(*window, mApp.Store(), mIndex, true);
    RowsShown rows(*window, mApp.Store(), true);
    // Declared after the window and the rows it refers to, so it is destroyed before them.
    OperationHold shown(mApp.Store(), mIndex, &rows);
    port::gui::DatePicker picker(*window, pocket::kValueDatePicker, port::gui::DatePicker::Form::kShortDate,
                                 pocket::PocketCalendar());
    pocket::SayDaysOutsideTheWindow(picker);
    picker.SetDate(valueDate);
    // Starts at the incoming date, so OK without a change gives it back; any other answer leaves
    // the caller's value alone.
    uint32_t chosen = valueDate;
    picker.SetChangeHandler([&](uint32_t date) { chosen = date; });
    if (pocket::RunModal(*window) != pocket::kHitOk)
        return false;
    valueDate = chosen;
    return true;
}

CEcheanceOperation::CEcheanceOperation(CVrlApp& app, int operationIndex, uint32_t date, uint32_t valueDate)
    : mApp(app), mIndex(operationIndex), mHeld(std::make_unique<OperationHold>(app.Store(), operationIndex)),
      mDate(date), mValueDate(valueDate)
{
}

CEcheanceOperation::~CEcheanceOperation() = default;

// This hold lives as long as the object, not just as long as the window, so the caller can still
// ask after DoModal has returned.
bool CEcheanceOperation::Held() const
{
    return mHeld->Index() >= 0;
}

// A window that cannot be created counts as kHitCancel. The picked dates stay in the members
// whatever the answer, so the caller has to look at the result before using them.
int CEcheanceOperation::DoModal()
{
    auto window = port::gui::DialogWindow::Create(pocket::kDlgEcheance);
    if (!window)
        return pocket::kHitCancel;
    ShowRows(*window, mApp.Store(), mIndex, false);
    RowsShown rows(*window, mApp.Store(), false);
    OperationHold shown(mApp.Store(), mIndex, &rows);
    using Form = port::gui::DatePicker::Form;
    port::gui::DatePicker datePicker(*window, pocket::kDatePicker, Form::kShortDate, pocket::PocketCalendar());
    port::gui::DatePicker valuePicker(*window, pocket::kValueDatePicker, Form::kShortDate, pocket::PocketCalendar());
    pocket::SayDaysOutsideTheWindow(datePicker);
    pocket::SayDaysOutsideTheWindow(valuePicker);
    datePicker.SetDate(mDate);
    valuePicker.SetDate(mValueDate);
    // OnDateChange works out mValueDate first; only then can the second picker show it.
    datePicker.SetChangeHandler([&](uint32_t date) {
        OnDateChange(date);
        valuePicker.SetDate(mValueDate);
    });
    valuePicker.SetChangeHandler([this](uint32_t date) { OnValueDateChange(date); });
    const int32_t hit = pocket::RunModal(*window, [](int32_t id) {
        return id == pocket::kHitOk || id == pocket::kHitCancel || id == pocket::kHitFin;
    });
    return hit == pocket::kHitOk || hit == pocket::kHitFin ? hit : pocket::kHitCancel;
}

void CEcheanceOperation::OnDateChange(uint32_t date)
{
    const CDazodoDataStore& store = mApp.Store();
    mDate = date;
    const int index = mHeld->Index();
    if (index < 0)
        return;
    const DazodoOperation& op = store.Data().operations[size_t(index)];
    // Mode 0 is "no mode" and is not looked up. Like a mode that is not found, it makes the value
    // date equal to the operation date.
    const int mode = op.mode_id == 0 ? -1 : store.FindById(kKindMode, op.mode_id, 0, op.compte_id);
    if (mode < 0)
        mValueDate = date;
    else
        CDazodoDataStore::ComputeValueDate(date, op.recette == 1, store.Data().modes[size_t(mode)],
                                           mValueDate);
}

void CObjectifexpressDlg::DoModal()
{
    auto window = port::gui::DialogWindow::Create(pocket::kDlgObjectifExpress);
    if (!window)
        return;
    auto show = [&] {
        window->SetCheck(pocket::kObjectifExpressCheck,
                         (mApp.Store().Global().options & kOptionObjectifExpress) ? 1 : 0);
    };
    show();
    pocket::RunModal(*window, [&](int32_t id) {
        if (id == pocket::kObjectifExpressCheck) {
            // The box does not keep its own state: the option bit is flipped, then show() reads it
            // back. Returning false keeps the dialog open.
            OnCheck((mApp.Store().Global().options & kOptionObjectifExpress) == 0);
            show();
            return false;
        }
        return id == pocket::kHitOk || id == pocket::kHitCancel;
    });
}

void CObjectifexpressDlg::OnCheck(bool checked)
{
    uint32_t& options = mApp.Store().Global().options;
    const uint32_t before = options;
    options = checked ? options | kOptionObjectifExpress : options & ~kOptionObjectifExpress;
    // An earlier unsaved change stays marked, and setting the bit to the value it already has
    // marks nothing.
    mApp.Store().dirty = mApp.Store().dirty || options != before;
    if (!checked)
        pocket::ShowNotice(pocket::kStrAlertesOff);
}
