/*
 * Edits the search criteria kept in the data store: the screen and its two dialogs fill their
 * controls from the store's one SearchCriteria and write back into it, so there is no working copy
 * to discard. Control events are posted as tasks to OnCommand, OnChoice and OnTextEdit, which act
 * once the window has dealt with the message. The label and number edits are not stored as they
 * are typed: SaveTexts must copy them before a forced Refresh, which rewrites them from the
 * criteria. Ticking the date, amount or value-date criterion runs a modal dialog, and its result
 * decides whether the criterion stays on.
 */
#include "handheld/app/CRechercherCritereDlg.h"

#include "handheld/app/CDazodoDataStore.h"
#include "handheld/app/CMainFrame.h"
#include "handheld/app/CVrlApp.h"
#include "handheld/app/CVrlDoc.h"
#include "handheld/app/CVrlView.h"
#include "handheld/app/PocketDialogs.h"
#include "handheld/app/PocketListScreens.h"
#include "handheld/app/resources/PocketResources.h"
#include "port/gui/DatePicker.h"
#include "port/gui/DialogComboBox.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/GuiApplication.h"

#include <cstdio>
#include <ctime>

using namespace pocket;

namespace {

// Ties one owner-drawn state button to its bit in criteriaFlags and to its picture. Painting,
// repainting and toggling all loop over kStates, so the three stay in step.
struct StateButton {
    int32_t id;
    uint32_t flag;
    int image;
};
constexpr StateButton kStates[3] = {{kCritPointe, SCF_POINTE, kImagePointe},
                                    {kCritEngage, SCF_ENGAGE, kImageEngage},
                                    {kCritPrevu, SCF_PREVU, kImagePrevu}};

// Gives the day in local time as day/month/two-digit year, such as 05/03/24. That is 8 characters
// and the terminator, well within the 16 of the buffer.
std::string ShortDate(uint32_t date)
{
    const std::tm local = CDazodoDataStore::LocalOf(date);
    char text[16];
    std::strftime(text, sizeof(text), "%d/%m/%y", &local);
    return text;
}

} // namespace

CRechercherCritereDlg::CRechercherCritereDlg(CVrlApp& app) : CBareScreen(156, 177, app.Store()), mApp(app) {}

// Hooks the controls up once the base class has made the window. Without a window nothing is
// hooked up, which is why Refresh and Focus test mWindow again.
void CRechercherCritereDlg::Create(port::gui::DeviceFrame& frame)
{
    CBareScreen::Create(frame);
    if (!mWindow)
        return;
    for (const StateButton& b : kStates) {
        // The painter reads the flag each time it runs and keeps no pressed state of its own, so a
        // change to criteriaFlags shows as soon as the control is repainted.
        mWindow->SetOwnerDraw(b.id, [this, b](port::gui::DrawContext& dc) {
            port::gui::WindowRect r;
            mWindow->GetControlRect(b.id, r);
            PaintStateButton(dc, b.image, r.right - r.left, r.bottom - r.top,
                             (mStore.Criteria().criteriaFlags & b.flag) != 0);
        });
    }
    mWindow->SetMessageHandler([this](const port::gui::DialogMessage& m) {
        using port::gui::DialogMessageKind;
        const int32_t id = m.controlId;
        // The character is not yet in the edit when this message arrives, since the handler still
        // has to let it through. Posting OnTextEdit makes it look at the text with the character
        // in it.
        if (m.kind == DialogMessageKind::kChar && (id == kSaisieLibelle || id == kSaisieNumero))
            port::gui::PostTask([this, id] { OnTextEdit(id); });
        // A button counts as tapped only when the stylus is lifted over the control it went down
        // on, so sliding off cancels the tap. Hits and commands lead to the same OnCommand.
        if ((m.kind == DialogMessageKind::kLButtonUp && m.controlClass == port::gui::ControlClass::kButton &&
             m.overMouseDownWindow) ||
            m.kind == DialogMessageKind::kHit || m.kind == DialogMessageKind::kCommand)
            port::gui::PostTask([this, id] { OnCommand(id); });
        else if (m.kind == DialogMessageKind::kSelectionChanged)
            port::gui::PostTask([this, id] { OnChoice(id); });
        return port::gui::DialogDisposition::kDeliver;
    });
}

// Fills every control from the criteria. Unforced, it does nothing once the screen is filled;
// forced, it overwrites the two edits, so a caller that wants to keep typed text calls SaveTexts
// first.
void CRechercherCritereDlg::Refresh(bool force)
{
    if (!mWindow || (!force && mFilled))
        return;
    CBareScreen::Refresh(force);
    CDazodoDataStore& s = mStore;
    SearchCriteria& c = s.Criteria();
    auto fill = [&](int32_t id, const ChoiceList& list, int selection) {
        FillChoiceBox(*mWindow, id, list, selection);
    };
    ChoiceList list;
    s.FillChoiceList(kKindCompte, list, c.critCompte, true);
    fill(kSaisieCompte, list, c.critCompte);
    // The criterion is the row itself: 0 for both sides, 1 for expenses, 2 for income. OnChoice
    // stores the row back unchanged.
    fill(kSaisieRecette, {{{"D\xE9penses et recettes", -1}, {"D\xE9penses", -1}, {"Recettes", -1}}, 0, -1},
         c.critDepRec);
    s.FillSearchChoiceList(kKindMode, list, c.critMode);
    fill(kSaisieMode, list, c.critMode);
    s.FillSearchChoiceList(kKindCategorie, list, c.critCategorie);
    fill(kSaisieCategorie, list, c.critCategorie);
    s.FillSearchChoiceList(kKindAffectation, list, c.critAffectation);
    fill(kSaisieAffectation, list, c.critAffectation);
    ChoiceList months;
    // Row 0 stands for no month restriction, so the months start at row 1 and a critMois of 3 is
    // March. The entry screen's month list has no such row and counts from 0.
    months.entries.push_back({"Tous les mois", -1});
    for (int m = 0; m < 12; ++m)
        months.entries.push_back({PocketString(kStrMonthFirst + m), -1});
    fill(kSaisieMois, months, c.critMois);
    mWindow->SetControlText(kSaisieLibelle, DazodoText(c.libelle));
    mWindow->SetControlText(kSaisieNumero, DazodoText(c.numero));
    mWindow->SetCheck(kCritLibelle, (c.criteriaFlags & SCF_LIBELLE) ? 1 : 0);
    mWindow->SetCheck(kCritNumero, (c.criteriaFlags & SCF_NUMERO) ? 1 : 0);
    for (const StateButton& b : kStates)
        mWindow->RepaintControl(b.id);
    for (const auto& [id, flag] : {std::pair{kCritDate, SCF_DATE}, std::pair{kCritMontant, SCF_MONTANT},
                                   std::pair{kCritValeur, SCF_VALEUR}}) {
        // The captions carry the chosen dates or amounts, so they are rebuilt along with the
        // ticks; a criterion that is off falls back to its bare word.
        mWindow->SetCheck(id, (c.criteriaFlags & flag) ? 1 : 0);
        mWindow->SetControlText(id, CriterionCaption(s, id));
    }
}

// Builds the caption from the flags and stored values alone, without the screen. With the date
// criterion on and its interval flag off it gives "Date : 05/03/24"; with the interval flag also
// on, "Date : du 05/03/24 au 12/03/24".
std::string CriterionCaption(const CDazodoDataStore& store, int32_t id)
{
    const SearchCriteria& c = store.Criteria();
    if (id == kCritMontant) {
        if (!(c.criteriaFlags & SCF_MONTANT))
            return "Montant";
        std::string low, high;
        // The stored amounts are whole numbers without a separator; the current group's number of
        // decimals tells AmountToText where to put it.
        store.AmountToText(low, int64_t(c.montantMin), store.CurrentGroupe().decimales);
        store.AmountToText(high, int64_t(c.montantMax), store.CurrentGroupe().decimales);
        return (c.criteriaFlags & SCF_MONTANT_INTERVALLE) ? "Montant : de " + low + " \xE0 " + high
                                                          : "Montant : " + low;
    }
    // An id other than the amount's and the value date's is taken as the date, so callers pass
    // only the three criterion check boxes.
    const bool valeur = id == kCritValeur;
    const std::string word = valeur ? "Pointage" : "Date";
    const uint32_t on = valeur ? SCF_VALEUR : SCF_DATE;
    const uint32_t interval = valeur ? SCF_VALEUR_INTERVALLE : SCF_DATE_INTERVALLE;
    const uint32_t first = valeur ? c.valeurDebut : c.dateDebut;
    const uint32_t last = valeur ? c.valeurFin : c.dateFin;
    if (!(c.criteriaFlags & on))
        return word;
    if (c.criteriaFlags & interval)
        return word + " : du " + ShortDate(first) + " au " + ShortDate(last);
    return word + " : " + ShortDate(first);
}

void CRechercherCritereDlg::Focus()
{
    if (mWindow)
        mWindow->SetFocusControl(kSaisieLibelle);
}

// The edits are cut before they are copied, whatever length was typed. It uses mWindow without a
// test, so it is for handlers of a screen that has been created.
void CRechercherCritereDlg::SaveTexts()
{
    SearchCriteria& c = mStore.Criteria();
    SetDazodoText(c.libelle, mWindow->GetControlText(kSaisieLibelle).substr(0, 101));
    SetDazodoText(c.numero, mWindow->GetControlText(kSaisieNumero).substr(0, 11));
}

void CRechercherCritereDlg::OnStateButton(int32_t id)
{
    SearchCriteria& c = mStore.Criteria();
    for (const StateButton& b : kStates) {
        if (b.id != id)
            continue;
        // The other state bits that are on decide whether this one may go off. With "prévu" and
        // "pointé" on, a tap on "pointé" leaves "prévu"; a second tap on "prévu" then finds no
        // others and changes nothing.
        const uint32_t others = c.criteriaFlags & (SCF_PREVU | SCF_ENGAGE | SCF_POINTE) & ~b.flag;
        // The last state on stays on.
        if ((c.criteriaFlags & b.flag) == 0)
            c.criteriaFlags |= b.flag;
        else if (others != 0)
            c.criteriaFlags &= ~b.flag;
        mWindow->RepaintControl(b.id);
    }
}

void CRechercherCritereDlg::OnCommand(int32_t id)
{
    SearchCriteria& c = mStore.Criteria();
    CVrlView& view = mApp.GetFrame()->View();
    switch (id) {
    case kCritPointe:
    case kCritEngage:
    case kCritPrevu:
        OnStateButton(id);
        break;
    case kCritLibelle:
    case kCritNumero: {
        const uint32_t flag = id == kCritLibelle ? SCF_LIBELLE : SCF_NUMERO;
        // The box has already changed its tick when this task runs, so the flag is copied from it
        // rather than turned over.
        c.criteriaFlags = mWindow->GetCheck(id) ? c.criteriaFlags | flag : c.criteriaFlags & ~flag;
        SaveTexts();
        break;
    }
    case kCritDate:
    case kCritMontant:
    case kCritValeur:
        OnCriterionCheck(id);
        break;
    case kCritRaz:
        // The refresh is forced and no texts are saved first: saving would put the typed label and
        // number back into the criteria just reset.
        mStore.ResetSearchCriteria();
        Refresh(true);
        break;
    case kHitOk:
    case kHitCancel:
        // Both searches need the typed texts, and neither button discards anything: OK and cancel
        // differ only in the result view they open.
        SaveTexts();
        // The criteria screen goes on the back stack before the mode changes, so that going back
        // from the results leads here.
        mApp.GetDocument()->PushBack(int8_t(kModeCriteres + 1));
        view.SetMode(id == kHitOk ? kModeResultats : kModeResultatDetail, true);
        break;
    default:
        break;
    }
}

// Stores the chosen row as the criterion. Only the account needs more, because the mode, category
// and affectation lists are filled again after it changes.
void CRechercherCritereDlg::OnChoice(int32_t id)
{
    SearchCriteria& c = mStore.Criteria();
    const int16_t chosen = int16_t(port::gui::DialogComboBox(mWindow.get(), id).Current());
    switch (id) {
    case kSaisieCompte:
        if (chosen == c.critCompte || chosen < 0)
            break; // the screen's own refill
        // The forced refresh below rewrites the edits from the criteria, so the typed texts have
        // to be there first.
        SaveTexts();
        c.critCompte = chosen;
        // A row chosen in the old account's lists could name something else in the new one, so the
        // three go back to row 0 before the lists are refilled.
        c.critMode = c.critCategorie = c.critAffectation = 0;
        Refresh(true);
        break;
    case kSaisieRecette:
        c.critDepRec = chosen;
        break;
    case kSaisieMode:
        c.critMode = chosen;
        break;
    case kSaisieCategorie:
        c.critCategorie = chosen;
        break;
    case kSaisieAffectation:
        c.critAffectation = chosen;
        break;
    case kSaisieMois:
        c.critMois = chosen;
        break;
    default:
        break;
    }
}

// Turns the criterion over and, when that switches it on, lets its dialog settle the values.
void CRechercherCritereDlg::OnCriterionCheck(int32_t id)
{
    SearchCriteria& c = mStore.Criteria();
    const uint32_t flag = id == kCritDate ? SCF_DATE : id == kCritMontant ? SCF_MONTANT : SCF_VALEUR;
    // The flag is turned over in the criteria and not read from the box; the refresh at the end
    // makes the tick agree with it.
    c.criteriaFlags ^= flag;
    SaveTexts();
    if (c.criteriaFlags & flag) {
        const int result = id == kCritMontant ? CRechercherMontantDlg(mApp).DoModal()
                                              : CRechercherDateDlg(mApp, id == kCritValeur ? 1 : 0).DoModal();
        // Cancelling takes back only the criterion's own flag. Dates picked and the interval
        // choice made in the dialog are already stored, and show again the next time it opens.
        if (result != kHitOk)
            c.criteriaFlags &= ~flag;
    }
    Refresh(true);
}

// Runs after the typed character has reached the edit. It switches the criterion on but does not
// copy the text, which waits for SaveTexts.
void CRechercherCritereDlg::OnTextEdit(int32_t id)
{
    if (mWindow->GetControlText(id).empty())
        return; // emptying the edit leaves the criterion as it is
    const bool libelle = id == kSaisieLibelle;
    mStore.Criteria().criteriaFlags |= libelle ? SCF_LIBELLE : SCF_NUMERO;
    mWindow->SetCheck(libelle ? kCritLibelle : kCritNumero, 1);
}

// The date dialog.

CRechercherDateDlg::CRechercherDateDlg(CVrlApp& app, int dateKind) : mApp(app), mDateKind(dateKind) {}

// Defined here, where DialogWindow is a complete type, because destroying the unique_ptr member
// needs that.
CRechercherDateDlg::~CRechercherDateDlg() = default;

uint32_t CRechercherDateDlg::IntervalFlag() const
{
    return mDateKind == 0 ? SCF_DATE_INTERVALLE : SCF_VALEUR_INTERVALLE;
}

// Runs the dialog on the pair of dates that mDateKind selects. A window that cannot be made counts
// as cancel, so the calling screen switches the criterion off again.
int CRechercherDateDlg::DoModal()
{
    mWindow = port::gui::DialogWindow::Create(kDlgRechercheDate);
    if (!mWindow)
        return kHitCancel;
    SearchCriteria& c = mApp.Store().Criteria();
    mWindow->SetControlText(kCritGroupBox, mDateKind == 0 ? "Date" : "Pointage");
    using Form = port::gui::DatePicker::Form;
    port::gui::DatePicker first(*mWindow, kCritDateDebut, Form::kShortDate, PocketCalendar());
    port::gui::DatePicker last(*mWindow, kCritDateFin, Form::kShortDate, PocketCalendar());
    SayDaysOutsideTheWindow(first);
    SayDaysOutsideTheWindow(last);
    first.SetDate(mDateKind == 0 ? c.dateDebut : c.valeurDebut);
    last.SetDate(mDateKind == 0 ? c.dateFin : c.valeurFin);
    // The handlers are attached after the stored dates are set, so filling the pickers cannot pass
    // through OnDateChange.
    first.SetChangeHandler([this](uint32_t date) { OnDateChange(kCritDateDebut, date); });
    last.SetChangeHandler([this](uint32_t date) { OnDateChange(kCritDateFin, date); });
    ShowInterval((c.criteriaFlags & IntervalFlag()) != 0);
    mWindow->SetFocusControl(kCritDateDebut);
    // Only OK and cancel end the dialog; the two choice buttons act and return false, which keeps
    // it open.
    const int hit = RunModal(*mWindow, [this](int32_t id) {
        if (id == kCritValeurButton)
            OnValeur();
        else if (id == kCritIntervalle)
            OnIntervalle();
        return id == kHitOk || id == kHitCancel;
    });
    mWindow.reset();
    return hit;
}

// Keeps the two buttons exclusive and shows the second date with its captions only for an
// interval. It touches the controls alone; the callers set the flag.
void CRechercherDateDlg::ShowInterval(bool interval)
{
    mWindow->SetCheck(kCritValeurButton, interval ? 0 : 1);
    mWindow->SetCheck(kCritIntervalle, interval ? 1 : 0);
    for (int32_t id : {kCritDu, kCritAu, kCritDateFin})
        mWindow->ShowControl(id, interval);
}

void CRechercherDateDlg::OnValeur()
{
    mApp.Store().Criteria().criteriaFlags &= ~IntervalFlag();
    ShowInterval(false);
    mWindow->SetFocusControl(kCritDateDebut);
}

void CRechercherDateDlg::OnIntervalle()
{
    mApp.Store().Criteria().criteriaFlags |= IntervalFlag();
    ShowInterval(true);
    mWindow->SetFocusControl(kCritDateFin);
}

// The id selects the start or end and mDateKind selects the pair, so one handler serves all four
// stored dates.
void CRechercherDateDlg::OnDateChange(int32_t id, uint32_t date)
{
    SearchCriteria& c = mApp.Store().Criteria();
    if (id == kCritDateDebut)
        (mDateKind == 0 ? c.dateDebut : c.valeurDebut) = date;
    else
        (mDateKind == 0 ? c.dateFin : c.valeurFin) = date;
}

// The amount dialog.

CRechercherMontantDlg::CRechercherMontantDlg(CVrlApp& app) : mApp(app) {}

CRechercherMontantDlg::~CRechercherMontantDlg() = default;

// Runs the dialog with amounts written as text. The interval flag changes as soon as a button is
// tapped, while the amounts are stored by OnOK alone, so cancel leaves them as they were.
int CRechercherMontantDlg::DoModal()
{
    mWindow = port::gui::DialogWindow::Create(kDlgRechercheMontant);
    if (!mWindow)
        return kHitCancel;
    CDazodoDataStore& s = mApp.Store();
    const SearchCriteria& c = s.Criteria();
    const int decimals = s.CurrentGroupe().decimales;
    std::string low, high;
    s.AmountToText(low, int64_t(c.montantMin), decimals);
    s.AmountToText(high, int64_t(c.montantMax), decimals);
    mWindow->SetControlText(kCritMontantMax, high);
    mWindow->SetControlText(kCritMontantMin, low);
    ShowInterval((c.criteriaFlags & SCF_MONTANT_INTERVALLE) != 0);
    mWindow->SetFocusControl(kCritMontantMin);
    // The lower amount is selected whole, so the first character typed replaces it.
    mWindow->SetSelection(kCritMontantMin, 0, int32_t(low.size()));
    CNumericEdit lowEdit(*mWindow, kCritMontantMin, s.decimalSeparator);
    CNumericEdit highEdit(*mWindow, kCritMontantMax, s.decimalSeparator);
    const int hit = RunModal(
        *mWindow,
        [&](int32_t id) {
            if (id == kCritValeurButton)
                OnValeur();
            else if (id == kCritIntervalle)
                OnIntervalle();
            else if (id == kHitOk)
                return OnOK(lowEdit, highEdit);
            return id == kHitCancel;
        },
        [&](const port::gui::DialogMessage& m) {
            using port::gui::DialogDisposition;
            if (m.kind != port::gui::DialogMessageKind::kChar)
                return DialogDisposition::kDeliver;
            CNumericEdit* edit = m.controlId == kCritMontantMin   ? &lowEdit
                                 : m.controlId == kCritMontantMax ? &highEdit
                                                                  : nullptr;
            // A character for any other control goes through. For the two amounts OnChar decides,
            // and a false answer eats the character because it must not reach the edit.
            return !edit || edit->OnChar(char(m.key)) ? DialogDisposition::kDeliver : DialogDisposition::kEat;
        });
    mWindow.reset();
    return hit;
}

void CRechercherMontantDlg::ShowInterval(bool interval)
{
    mWindow->SetCheck(kCritValeurButton, interval ? 0 : 1);
    mWindow->SetCheck(kCritIntervalle, interval ? 1 : 0);
    for (int32_t id : {kCritDu, kCritAu, kCritMontantMax})
        mWindow->ShowControl(id, interval);
}

void CRechercherMontantDlg::OnValeur()
{
    mApp.Store().Criteria().criteriaFlags &= ~SCF_MONTANT_INTERVALLE;
    ShowInterval(false);
    mWindow->SetFocusControl(kCritMontantMin);
    mWindow->SetSelection(kCritMontantMin, 0, int32_t(mWindow->GetControlText(kCritMontantMin).size()));
}

void CRechercherMontantDlg::OnIntervalle()
{
    mApp.Store().Criteria().criteriaFlags |= SCF_MONTANT_INTERVALLE;
    ShowInterval(true);
    mWindow->SetFocusControl(kCritMontantMax);
    mWindow->SetSelection(kCritMontantMax, 0, int32_t(mWindow->GetControlText(kCritMontantMax).size()));
}

// Reads the amounts into locals first and writes the criteria only when every amount needed has
// been read, so a failure cannot leave a half-changed pair.
bool CRechercherMontantDlg::OnOK(const CNumericEdit& low, const CNumericEdit& high)
{
    CDazodoDataStore& s = mApp.Store();
    SearchCriteria& c = s.Criteria();
    const bool interval = (c.criteriaFlags & SCF_MONTANT_INTERVALLE) != 0;
    // A text that does not read keeps the dialog open with what to type; nothing is stored.
    int64_t lowAmount = 0, highAmount = 0;
    // The upper amount is read only for an interval: hidden text that does not read must not block
    // a single amount.
    if (!low.Read(s, lowAmount) || (interval && !high.Read(s, highAmount)))
        return false;
    c.montantMin = uint64_t(lowAmount);
    // A single amount is stored as both bounds: 12.50 with two decimals gives 1250 and 1250, and a
    // later switch to interval starts from equal ends.
    c.montantMax = interval ? uint64_t(highAmount) : c.montantMin;
    return true;
}
