/*
 * Runs the operation entry screen over the one SaisieEntry kept in the data store. Refresh writes
 * the entry into the controls and SaveFields reads the typed ones back, so a handler that changes
 * the entry saves first, applies its change, then refreshes; otherwise typed text would be lost.
 * Begin opens an existing operation or a new one, and OnValider commits it. A sync can reload the
 * store while a question or dialog is up, so an operation's index is asked for again afterwards.
 * Two small dialogs pick a transfer's destination account and show the budget alert.
 */
#include "handheld/app/CSaisieDlg.h"

#include "handheld/app/CMainFrame.h"
#include "handheld/app/CSousopDlg.h"
#include "handheld/app/CVrlApp.h"
#include "handheld/app/CVrlDoc.h"
#include "handheld/app/CVrlView.h"
#include "handheld/app/PocketDialogs.h"
#include "handheld/app/resources/PocketResources.h"
#include "port/gui/DatePicker.h"
#include "port/gui/DeviceFrame.h"
#include "port/gui/DialogComboBox.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/GuiApplication.h"
#include "port/sys/TextEncoding.h"

#include <algorithm>
#include <cstdio>

namespace {

using namespace pocket;

// The most characters the label edit takes: with 98 in it one more goes in, with 99 the next
// printable one is eaten.
constexpr size_t kLabelLength = 99;

std::string Text(port::gui::DialogWindow& w, int32_t id)
{
    return w.GetControlText(id);
}

} // namespace

// Fills the box and selects the entry's record. The entry keeps a position while the rows carry
// record indexes, so the position is turned into an index and looked for among the rows; when no
// row has it, the box shows no selection.
void EntryChoiceBox::Fill(const CDazodoDataStore& store, int position) const
{
    ChoiceList list;
    store.FillChoiceList(mKind, list, -1, false);
    if (!list.entries.empty())
        list.entries[0].text = PocketString(mKind == kKindMode ? kStrNonDefini : kStrNonDefinie);
    const int32_t record = store.EntryRecordIndex(mKind, position);
    int row = -1;
    for (size_t r = 0; r < list.entries.size() && row < 0; ++r)
        row = list.entries[r].itemData == record ? int(r) : -1;
    FillChoiceBox(mWindow, mId, list, row);
}

// The reverse of Fill: the selected row's record index becomes a position again. With nothing
// selected the caller's fallback comes back, so an empty box does not wipe the entry's value.
int EntryChoiceBox::Picked(const CDazodoDataStore& store, int fallback) const
{
    port::gui::DialogComboBox box(&mWindow, mId);
    const int row = box.Current();
    return row < 0 ? fallback : store.EntryPosition(mKind, box.ItemData(row));
}

// Rows count from 0, as the entry's month does: January is 0 and December 11.
ChoiceList MonthChoiceList(int selection)
{
    ChoiceList months;
    for (int m = 0; m < 12; ++m)
        months.entries.push_back({MonthName(m), -1});
    months.selection = selection;
    return months;
}

CSaisieDlg::CSaisieDlg(CVrlApp& app) : CBareScreen(102, 101, app.Store()), mApp(app) {}

CSaisieDlg::~CSaisieDlg() = default;

// Builds the helpers around the window's controls, then the handler that uses them, and places the
// rows last.
void CSaisieDlg::Create(port::gui::DeviceFrame& frame)
{
    CBareScreen::Create(frame);
    if (!mWindow)
        return;
    mAmountEdit = std::make_unique<CNumericEdit>(*mWindow, kSaisieMontant, mStore.decimalSeparator);
    port::gui::DialogComboBox(mWindow.get(), kSaisieLibelle).ReportListChoicesOnly();
    using Form = port::gui::DatePicker::Form;
    mDatePicker = std::make_unique<port::gui::DatePicker>(*mWindow, kSaisieDate, Form::kShortDate, PocketCalendar());
    SayDaysOutsideTheWindow(*mDatePicker);
    mDatePicker->SetChangeHandler([this](uint32_t date) { OnDateChange(date); });
    mValuePicker = std::make_unique<port::gui::DatePicker>(*mWindow, kSaisieValeur, Form::kShortDate, PocketCalendar());
    SayDaysOutsideTheWindow(*mValuePicker);
    mValuePicker->SetChangeHandler([this](uint32_t date) { OnValueDateChange(date); });
    // Characters are answered at once, because eating one has to be decided before the edit gets
    // it. Everything else is posted, so the control has finished with the message when the screen
    // acts, even if that refills the control.
    mWindow->SetMessageHandler([this](const port::gui::DialogMessage& m) {
        using port::gui::DialogDisposition;
        using port::gui::DialogMessageKind;
        if (m.kind == DialogMessageKind::kChar && m.controlId == kSaisieMontant)
            return mAmountEdit->OnChar(char(m.key)) ? DialogDisposition::kDeliver : DialogDisposition::kEat;
        // Only printable characters are held back at the limit. Control characters such as
        // backspace are below the space and pass, so a full label can still be shortened.
        if (m.kind == DialogMessageKind::kChar && m.controlId == kSaisieLibelle && m.key >= ' ' &&
            mWindow->GetControlText(kSaisieLibelle).size() >= kLabelLength)
            return DialogDisposition::kEat;
        // Tested before the general button case: a tap on the balance has its own handler and must
        // not also go to OnCommand.
        if (m.kind == DialogMessageKind::kLButtonUp && m.controlId == kSaisieSolde && m.overMouseDownWindow) {
            port::gui::PostTask([this] { OnBalanceTap(); });
            return DialogDisposition::kDeliver;
        }
        if ((m.kind == DialogMessageKind::kLButtonUp && m.controlClass == port::gui::ControlClass::kButton &&
             m.overMouseDownWindow) ||
            m.kind == DialogMessageKind::kHit || m.kind == DialogMessageKind::kCommand) {
            port::gui::PostTask([this, id = m.controlId] { OnCommand(id); });
            return DialogDisposition::kDeliver;
        }
        if (m.kind == DialogMessageKind::kSelectionChanged)
            port::gui::PostTask([this, id = m.controlId] { OnSelection(id); });
        return DialogDisposition::kDeliver;
    });
    Layout();
}

// Loads the entry into the store without touching the controls. A negative index means a new
// operation.
void CSaisieDlg::Begin(int operationIndex)
{
    if (operationIndex >= 0)
        mStore.BeginExistingEntry(operationIndex);
    else
        mStore.BeginNewEntry(CDazodoDataStore::Now());
    // The controls still show the previous entry. Clearing the flag makes the next Refresh fill
    // them and keeps KeepTyped from saving the old contents into the new entry.
    mFilled = false;
}

void CSaisieDlg::KeepTyped()
{
    // The controls are read only when they are filled and visible; before that they do not belong
    // to the entry in the store.
    if (mFilled && mWindow && mWindow->IsVisible())
        SaveFields();
    mStore.KeepTypedEntry();
}

// Tells whether the typed amount fails to read, without showing a message. A screen that is hidden
// or not yet filled has nothing typed, so the answer is no.
bool CSaisieDlg::AmountUnread() const
{
    if (!mFilled || !mWindow || !mWindow->IsVisible())
        return false;
    int64_t amount = 0;
    return !CNumericEdit::ReadAmount(Text(*mWindow, kSaisieMontant), mStore.decimalSeparator,
                                     mStore.CurrentGroupe().decimales, amount);
}

// Read is called for what it does on failure, showing the message and selecting the text; the
// amount itself is dropped.
void CSaisieDlg::RefuseUnreadAmount()
{
    int64_t amount = 0;
    if (mAmountEdit)
        mAmountEdit->Read(mStore, amount);
}

void CSaisieDlg::FillCombo(int32_t id, const ChoiceList& list)
{
    FillChoiceBox(*mWindow, id, list, list.selection);
}

// Writes the whole entry into the controls. Without `force` it runs once until Begin clears
// mFilled. With `full` false the label and number controls are left alone, for a caller that has
// just taken its choice from the label box.
void CSaisieDlg::Refresh(bool force, bool full)
{
    if (!mWindow || (!force && mFilled))
        return;
    mFilled = true;
    ++mRefreshCount;
    CDazodoDataStore& s = mStore;
    SaisieEntry& e = s.Entry();
    const int decimals = s.CurrentGroupe().decimales;
    CVrlDoc* doc = mApp.GetDocument();
    mWindow->ShowControl(kSaisieRetour, doc != nullptr && doc->HasBack() != 0);
    mWindow->SetControlText(kSaisieSupprimer, Existing() ? "Supprimer" : "Annuler");

    // A new entry left open over midnight is dated the day it is made.
    const uint32_t now = CDazodoDataStore::Now();
    // Days are compared, not times: an entry begun at 23:50 and shown at 00:10 moves to the new
    // day. An existing operation keeps its date, and so does any entry when the option to keep
    // dates is on.
    if (!Existing() && (s.Global().options & kOptionKeepEntryDate) == 0 &&
        CDazodoDataStore::StartOfDay(e.date) != CDazodoDataStore::StartOfDay(now))
        s.PickEntryDate(now, now);
    ChoiceList list;
    s.FillChoiceList(kKindCompte, list, e.comptePos, false);
    // An account a sync took off the device is no account: the box shows none until one is picked.
    if (s.EntryAccountGone())
        list.selection = -1;
    FillCombo(kSaisieCompte, list);
    mDatePicker->SetDate(e.date);
    FillCombo(kSaisieRecette, {{{"D\xE9pense", -1}, {"Recette", -1}}, e.recette, -1});
    std::string amount;
    s.AmountToText(amount, e.montant, decimals);
    mWindow->SetControlText(kSaisieMontant, amount);
    s.FillChoiceList(kKindDevise, list, e.devisePos, false);
    FillCombo(kSaisieDevise, list);
    if (full && doc) {
        // The label box lists the labels used in the account, sorted; its text is the entry's.
        ChoiceList labels;
        doc->FillLabelList(labels, false);
        std::stable_sort(labels.entries.begin(), labels.entries.end(),
                         [](const ChoiceEntry& a, const ChoiceEntry& b) { return a.text < b.text; });
        labels.selection = -1;
        FillCombo(kSaisieLibelle, labels);
        mWindow->SetControlText(kSaisieLibelle, DazodoText(e.libelle));
    }
    // Mode, category and affectation go through EntryChoiceBox because the entry holds positions
    // for them; the side, state and month are plain row numbers.
    EntryChoiceBox(*mWindow, kSaisieMode, kKindMode).Fill(s, e.modePos);
    if (full)
        mWindow->SetControlText(kSaisieNumero, DazodoText(e.numero));
    FillCombo(kSaisieEtat, {{{"Pr\xE9vu", -1}, {"Engag\xE9", -1}, {"Point\xE9", -1}}, e.etat, -1});
    EntryChoiceBox(*mWindow, kSaisieCategorie, kKindCategorie).Fill(s, e.categoriePos);
    FillCombo(kSaisieMois, MonthChoiceList(e.mois));
    EntryChoiceBox(*mWindow, kSaisieAffectation, kKindAffectation).Fill(s, e.affectationPos);
    // A transfer needs a second account, so the box is hidden while the device has fewer than two.
    mWindow->ShowControl(kSaisieVirement, s.Data().comptes.size() >= 2);
    mWindow->SetCheck(kSaisieVirement, e.virement != 0 ? 1 : 0);
    mValuePicker->SetDate(e.dateValeur);
    if (doc) {
        ChoiceList amounts;
        // The quick amounts depend on the entry's label, so they are listed again whenever the
        // screen is refreshed.
        doc->FillAmountList(amounts, DazodoText(e.libelle), false);
        amounts.selection = -1;
        FillCombo(kSaisieMontantRapide, amounts);
    }
    int64_t reel = 0;
    const int compte = s.EntryCompteIndex();
    // The balance is the last thing filled, so leaving here skips nothing else.
    if (compte < 0) {
        mWindow->SetControlText(kSaisieSolde, ""); // no account, no balance
        return;
    }
    // Of all the totals only the actual balance is wanted; the others are passed as null.
    s.ComputePeriodTotals(CDazodoDataStore::Now(), s.Data().comptes[size_t(compte)].hdr.id,
                          s.Data().comptes[size_t(compte)].hdr.flags & OHF_IDD, nullptr, &reel, nullptr, nullptr,
                          nullptr, nullptr);
    std::string balance;
    s.AmountToText(balance, reel, decimals);
    mWindow->SetControlText(kSaisieSolde, "R\xE9"
                                          "el " +
                                              balance);
    const DazodoColor color =
        reel < 0 ? s.CurrentGroupe().couleur_negatif : s.CurrentGroupe().couleur_positif;
    // The colour is packed with red highest and blue lowest: 255, 128, 0 becomes 0xFF8000. A
    // balance of exactly zero takes the positive colour.
    mWindow->SetTextColor(kSaisieSolde, uint32_t(color.red) << 16 | uint32_t(color.green) << 8 | color.blue,
                          false);
}

// Reads the typed fields and the boxes into the entry. The account, both dates and the transfer
// flag are not read here, since their own handlers store them when they change. It is called
// before any step that rewrites the controls or uses the entry.
void CSaisieDlg::SaveFields()
{
    if (!mWindow)
        return;
    CDazodoDataStore& s = mStore;
    SaisieEntry& e = s.Entry();
    // A box without a selection gives a negative row, which must not reach the entry, so the old
    // value stands in.
    auto current = [&](int32_t id, int fallback) {
        const int c = port::gui::DialogComboBox(mWindow.get(), id).Current();
        return c < 0 ? fallback : c;
    };
    // A text that does not read leaves the amount as it was: "Valider" refuses it.
    int64_t amount = 0;
    if (CNumericEdit::ReadAmount(Text(*mWindow, kSaisieMontant), s.decimalSeparator,
                                 s.CurrentGroupe().decimales, amount))
        e.montant = amount;
    SetDazodoText(e.libelle, Text(*mWindow, kSaisieLibelle));
    SetDazodoText(e.numero, Text(*mWindow, kSaisieNumero));
    e.recette = int16_t(current(kSaisieRecette, e.recette));
    e.etat = int16_t(current(kSaisieEtat, e.etat));
    e.devisePos = int16_t(current(kSaisieDevise, e.devisePos));
    e.modePos = int16_t(EntryChoiceBox(*mWindow, kSaisieMode, kKindMode).Picked(s, e.modePos));
    e.categoriePos =
        int16_t(EntryChoiceBox(*mWindow, kSaisieCategorie, kKindCategorie).Picked(s, e.categoriePos));
    e.affectationPos =
        int16_t(EntryChoiceBox(*mWindow, kSaisieAffectation, kKindAffectation).Picked(s, e.affectationPos));
    e.mois = int16_t(current(kSaisieMois, e.mois));
}

void CSaisieDlg::Hide()
{
    // A typed new operation comes back the next time one is opened.
    if (mWindow && mWindow->IsVisible())
        KeepTyped();
    CBareScreen::Hide();
}

// Saves, lets the base class lay the window out for the new size, then restores this screen's own
// caption and row places, which come from code and not from the template alone.
void CSaisieDlg::Relayout(int32_t width, int32_t height)
{
    if (!mWindow)
        return;
    if (mFilled)
        SaveFields(); // nothing typed is lost by turning the device
    CBareScreen::Relayout(width, height);
    // Turned, the split-line button is narrower and takes its short caption.
    if (const DialogTemplate* layout = FindPocketTemplate(mLayoutTemplate)) {
        // Template texts are UTF-8 while the controls take Windows-1252, so the caption is
        // converted before it is set.
        for (const DialogControlTemplate& c : layout->controls)
            if (c.id == kSaisieSousOp)
                mWindow->SetControlText(kSaisieSousOp, port::Utf8ToWin1252(c.text));
    }
    Layout();
}

// Walks down the rows adding each step to y, which gives 2, 25, 49, 74, 98, 122, 146 and 170. In
// the second row the caption spans 26 to 42 and the edit 23 to 43. `steps` is indexed by row, so a
// row added to the table needs a step of its own.
void CSaisieDlg::Layout()
{
    // Rows from the top, 16 pixels high; the templates give the horizontal places. Captions
    // sit a pixel lower, the edits two pixels higher and four taller.
    enum Place : uint8_t { kBox, kCaption, kEdit, kOther };
    struct Item {
        int32_t id;
        Place place;
        int32_t x; // -1: the template's
    };
    static const std::vector<std::vector<Item>> rows = {
        {{kSaisieCompte, kBox, 3}, {kSaisieSolde, kCaption, -1}},
        {{kSaisieCaptionLibelle, kCaption, 4}, {kSaisieLibelle, kEdit, -1}},
        {{kSaisieCaptionDate, kCaption, 4}, {kSaisieDate, kOther, -1}, {kSaisieVirement, kOther, -1}},
        {{kSaisieRecette, kBox, 3},
         {kSaisieMontant, kEdit, -1},
         {kSaisieMontantRapide, kBox, -1},
         {kSaisieDevise, kBox, -1}},
        {{kSaisieCaptionMode, kCaption, 4},
         {kSaisieMode, kBox, -1},
         {kSaisieCaptionNumero, kCaption, -1},
         {kSaisieNumero, kEdit, -1}},
        {{kSaisieEtat, kBox, 3}, {kSaisieCaptionCategorie, kCaption, -1}, {kSaisieCategorie, kBox, -1}},
        {{kSaisieMois, kBox, 3}, {kSaisieCaptionAffectation, kCaption, -1}, {kSaisieAffectation, kBox, -1}},
        {{kSaisieCaptionValeur, kCaption, 4}, {kSaisieValeur, kOther, -1}},
    };
    static const int32_t steps[] = {0, 23, 24, 25, 24, 24, 24, 24};
    constexpr int32_t kHeight = 16;
    const DialogTemplate* portrait = FindPocketTemplate(mPortrait);
    int32_t y = 2;
    for (size_t r = 0; r < rows.size(); ++r) {
        y += steps[r];
        for (const Item& item : rows[r]) {
            port::gui::WindowRect rect;
            // A control missing from the current window is passed over; the rest of its row keeps
            // its place.
            if (!mWindow->GetControlRect(item.id, rect))
                continue;
            // The quick amounts box is narrower than its template by 7 pixels.
            if (item.id == kSaisieMontantRapide && portrait) {
                // The width is worked out from the portrait template every time. Taking 7 off the
                // current width instead would narrow the box further at each layout.
                for (const DialogControlTemplate& c : portrait->controls)
                    if (c.id == item.id)
                        rect.right = rect.left + port::gui::DialogUnitsToPixelsX(c.cx) - 7;
            }
            // The width is taken before the left edge moves, so a control given a fixed x is
            // shifted and not stretched.
            const int32_t width = rect.right - rect.left;
            if (item.x >= 0)
                rect.left = item.x;
            rect.right = rect.left + width;
            const int32_t top = item.place == kCaption ? y + 1 : item.place == kEdit ? y - 2 : y;
            rect.top = top;
            rect.bottom = top + kHeight + (item.place == kEdit ? 4 : 0);
            mWindow->SetControlRect(item.id, rect);
        }
    }
}

void CSaisieDlg::Focus()
{
    if (mWindow)
        mWindow->SetFocusControl(kSaisieLibelle);
}

// The fields are saved before the date is picked, because picking can change the month: saving
// afterwards would read the old month back from the box. The value date and month boxes are then
// set from the entry.
void CSaisieDlg::OnDateChange(uint32_t date)
{
    SaveFields();
    mStore.PickEntryDate(date, CDazodoDataStore::Now());
    mValuePicker->SetDate(mStore.Entry().dateValeur);
    port::gui::DialogComboBox(mWindow.get(), kSaisieMois).SetCurrent(mStore.Entry().mois);
}

void CSaisieDlg::OnValueDateChange(uint32_t date)
{
    mStore.Entry().dateValeur = date;
}

// Copies an earlier operation with the chosen label into the entry. The row's item data is that
// operation's index, checked against the list before it is used.
void CSaisieDlg::OnLabelChoice(int choice)
{
    const int index = port::gui::DialogComboBox(mWindow.get(), kSaisieLibelle).ItemData(choice);
    if (choice < 0 || index < 0 || size_t(index) >= mStore.Data().operations.size())
        return;
    SaveFields();
    SaisieEntry& e = mStore.Entry();
    // The operation is loaded into a copy, so that the entry's own fields are still at hand to be
    // put back over the loaded ones.
    SaisieEntry from = e;
    mStore.LoadEntry(mStore.Data().operations[size_t(index)], from);
    // Date, value date, state, month and account stay the entry's.
    from.date = e.date;
    from.dateValeur = e.dateValeur;
    from.etat = e.etat;
    from.mois = e.mois;
    from.comptePos = e.comptePos;
    e = from;
    // The rule reads the mode, date and side from the entry, so it runs once the merged values are
    // in place; it may set the value date again.
    ApplyModeRule();
    if (!Existing())
        mStore.AdvanceChequeNumber(false);
    // The label list is not rebuilt while its own choice is being handled, so the refresh leaves
    // the label's text too, and the next line writes it.
    Refresh(true, false);
    mWindow->SetControlText(kSaisieLibelle, DazodoText(e.libelle));
}

void CSaisieDlg::OnQuickAmount(int choice)
{
    mAmountEdit->TakeQuickAmount(kSaisieMontantRapide, choice, mStore);
}

// Opens the register of the entry's account. The fields are saved before the password is asked
// for, so a refusal loses nothing, and once given the password is not asked for again while the
// app stays unlocked.
void CSaisieDlg::OnBalanceTap()
{
    SaveFields();
    if (!mApp.unlocked) {
        mApp.unlocked = mApp.AskPassword();
        if (!mApp.unlocked)
            return;
    }
    // The choice is one more than the account's position: the account at position 2 is stored as
    // 3.
    mStore.Global().compteChoice = int16_t(mStore.Entry().comptePos + 1);
    mApp.registerBalanceKind = -1;
    mApp.GetDocument()->PushBack(1);
    mApp.GetFrame()->View().SetMode(kModeListe, true);
}

// Brings the transfer flag, destination and value date in line with the entry's mode. Without a
// mode the value date is the entry's date and the transfer flag is left alone.
void CSaisieDlg::ApplyModeRule()
{
    SaisieEntry& e = mStore.Entry();
    const int mode = mStore.EntryRecordIndex(kKindMode, e.modePos);
    if (mode < 0) {
        e.dateValeur = e.date;
        return;
    }
    const DazodoMode& m = mStore.Data().modes[size_t(mode)];
    // A mode of type 4 that names a destination turns the entry into a transfer to it. One of type
    // 4 without a destination leaves the flag as it was, and any other type clears it.
    if (m.type == 4 && m.comptedest_id != 0) {
        e.virement = 1;
        e.compteDestPos = int16_t(mStore.FindById(kKindCompte, m.comptedest_id, 0, 0));
    } else if (m.type != 4) {
        e.virement = 0;
    }
    CDazodoDataStore::ComputeValueDate(e.date, e.recette != 0, m, e.dateValeur);
}

// Sorts out what the picked row means. With n accounts in the group, rows 0 to n-1 are accounts,
// row n is not a choice, and the rows after it are predefined operations: for n = 3, row 1 is an
// account and row 4 a predefined operation.
void CSaisieDlg::OnAccountChoice(int a)
{
    CDazodoDataStore& s = mStore;
    SaisieEntry& e = s.Entry();
    const int n = s.CountDizorod(s.CurrentGroupe().hdr.id);
    if (s.EntryAccountGone() && a >= 0 && a < n) {
        // The person picks the account of an entry whose own left the device.
        SaveFields();
        s.PickedAgain(kFieldCompte);
        // Picking the row the entry already points at settles the missing account without changing
        // position, so its mode, category and affectation need no matching.
        if (a == e.comptePos) {
            Refresh(true, false);
            return;
        }
    }
    // The current account or row n changes nothing; the box is put back on the entry's account so
    // that it does not stay on the refused row.
    if (a == e.comptePos || a == n) {
        port::gui::DialogComboBox(mWindow.get(), kSaisieCompte).SetCurrent(e.comptePos);
        return;
    }
    SaveFields();
    if (a > n) {
        port::gui::DialogComboBox box(mWindow.get(), kSaisieCompte);
        const int index = box.ItemData(a);
        // The predefined operation is loaded over the entry, with the time now passed along; a row
        // whose index is out of range leaves the entry unchanged.
        if (index >= 0 && size_t(index) < s.Data().predefinies.size())
            s.LoadEntry(s.Data().predefinies[size_t(index)], e, CDazodoDataStore::Now());
    } else {
        // The same-named mode, category and affectation in the new account.
        auto nameOf = [&](int kind, int position) {
            const int i = s.EntryRecordIndex(kind, position);
            if (i < 0)
                return std::string();
            return kind == kKindMode        ? DazodoText(s.Data().modes[size_t(i)].nom)
                   : kind == kKindCategorie ? DazodoText(s.Data().categories[size_t(i)].nom)
                                            : DazodoText(s.Data().affectations[size_t(i)].nom);
        };
        // The names are taken before comptePos changes. Afterwards the same positions would be
        // looked up in the new account and could name other records.
        const std::string mode = nameOf(kKindMode, e.modePos);
        const std::string cat = nameOf(kKindCategorie, e.categoriePos);
        const std::string aff = nameOf(kKindAffectation, e.affectationPos);
        e.comptePos = int16_t(a);
        // Tries positions from 1 until no record answers and returns the first with the name.
        // Position 0, the undefined row, is the result for an empty name or when the new account
        // has no match.
        auto find = [&](int kind, const std::string& name) {
            for (int p = 1; !name.empty(); ++p) {
                if (s.EntryRecordIndex(kind, p) < 0)
                    break;
                if (nameOf(kind, p) == name)
                    return p;
            }
            return 0;
        };
        e.modePos = int16_t(find(kKindMode, mode));
        e.categoriePos = int16_t(find(kKindCategorie, cat));
        e.affectationPos = int16_t(find(kKindAffectation, aff));
        // The old transfer is dropped with the old account; ApplyModeRule then sets it up again if
        // the matched mode calls for one.
        e.compteDestPos = 0;
        e.virement = 0;
        ApplyModeRule();
        if (!Existing())
            s.AdvanceChequeNumber(false);
        s.dirty = true;
    }
    Refresh(true);
}

// Sends a selection to its handler. The month and currency boxes have no branch: SaveFields picks
// them up later. PickedAgain comes first where it is needed, so the store knows the person chose
// the field anew.
void CSaisieDlg::OnSelection(int32_t id)
{
    if (id == kSaisieLibelle) {
        OnLabelChoice(port::gui::DialogComboBox(mWindow.get(), kSaisieLibelle).Current());
    } else if (id == kSaisieMontantRapide) {
        OnQuickAmount(port::gui::DialogComboBox(mWindow.get(), kSaisieMontantRapide).Current());
    } else if (id == kSaisieCompte) {
        OnAccountChoice(port::gui::DialogComboBox(mWindow.get(), kSaisieCompte).Current());
    } else if (id == kSaisieCategorie) {
        mStore.PickedAgain(kFieldCategorie);
        OnCategoryChoice();
    } else if (id == kSaisieAffectation) {
        mStore.PickedAgain(kFieldAffectation);
    } else if (id == kSaisieRecette || id == kSaisieEtat) {
        const int picked = port::gui::DialogComboBox(mWindow.get(), id).Current();
        if (picked >= 0 && id == kSaisieRecette)
            mStore.PickEntrySide(picked);
        else if (picked >= 0)
            mStore.PickEntryState(picked);
    } else if (id == kSaisieMode) {
        mStore.PickedAgain(kFieldMode);
        // The rule works on the entry, so the newly picked mode has to be saved into it before the
        // rule runs.
        SaveFields();
        ApplyModeRule();
        if (!Existing())
            mStore.AdvanceChequeNumber(false);
        Refresh(true);
    }
}

// The store may change the entry's side to suit the category, so the expense or income box is set
// from the entry afterwards.
void CSaisieDlg::OnCategoryChoice()
{
    SaisieEntry& e = mStore.Entry();
    mStore.PickEntryCategory(EntryChoiceBox(*mWindow, kSaisieCategorie, kKindCategorie).Picked(mStore, e.categoriePos));
    port::gui::DialogComboBox(mWindow.get(), kSaisieRecette).SetCurrent(e.recette);
}

// Carries out the screen's buttons. Deleting asks first and then leaves the screen; cancelling a
// new entry resets it without a question.
void CSaisieDlg::OnCommand(int32_t id)
{
    CVrlDoc& doc = *mApp.GetDocument();
    if (id == kSaisieRetour) {
        doc.GoBack();
    } else if (id == kSaisieSupprimer) {
        if (Existing()) {
            // A sync under either question changes the operations: the operation is found again
            // after each answer (a reload that lost it has said so and closed the screen).
            if (!doc.AskAboutEntry(kStrSupprimerOperation))
                return;
            int index = mStore.EditedOperation();
            if (index == kEntryGone)
                return;
            // A linked operation brings a second question, whether its counterpart goes too.
            // Answering no still deletes this one alone.
            const bool linked = mStore.Data().operations[size_t(index)].opliee_id != 0;
            const bool withLinked = linked && doc.AskAboutEntry(kStrSupprimerVirement);
            // Without a link there was no second question, so the index found above still holds
            // and is not looked up again.
            if (linked && (index = mStore.EditedOperation()) == kEntryGone)
                return;
            mStore.DeleteOperation(index, withLinked);
            doc.GoBack();
            return;
        }
        mStore.CancelNewEntry(CDazodoDataStore::Now());
        // The screen is refilled from the cleared entry before it is left; otherwise the cancelled
        // text would still be in the controls and could be saved again when the screen hides.
        Refresh(true);
        doc.GoBack();
    } else if (id == kSaisieSousOp) {
        OnSousOperations();
    } else if (id == kSaisieVirement) {
        // The box does not tick itself: a tap turns the entry's transfer flag over and the box
        // shows the flag.
        SaveFields();
        SaisieEntry& e = mStore.Entry();
        mStore.PickedAgain(kFieldVirement);
        if (e.virement != 0) {
            e.virement = 0;
        } else if (e.montant == 0) {
            ShowNotice(kStrVirementNul);
        } else {
            // The dialog gives -1 when it is cancelled or has no account to offer, and the entry
            // then stays an ordinary operation.
            e.compteDestPos = int16_t(CCompteDestinationDlg(mApp).DoModal());
            e.virement = e.compteDestPos >= 0 ? 1 : 0;
        }
        mWindow->SetCheck(kSaisieVirement, e.virement != 0 ? 1 : 0);
    }
}

// Lets the person pick another account of the current group and returns its index, or -1 for no
// choice. OK with no row selected also gives -1.
int CCompteDestinationDlg::DoModal()
{
    auto window = port::gui::DialogWindow::Create(kDlgCompteDestination);
    if (!window)
        return -1;
    CDazodoDataStore& s = mApp.Store();
    // While the entry's account is gone the first account stands in: picking it keeps the transfer,
    // so it is not offered as the destination either.
    const int own = s.CurrentCompteIndex();
    port::gui::DialogComboBox box(window.get(), kDestinationList);
    // The rows name their accounts by id: a sync's reload under the dialog reads the accounts again.
    std::vector<uint32_t> ids;
    for (size_t i = 0; i < s.Data().comptes.size(); ++i) {
        const DazodoCompte& c = s.Data().comptes[i];
        if (c.hdr.groupe_id == s.CurrentGroupe().hdr.id && int(i) != own) {
            // Each row carries its place in `ids`. With accounts A, B and C and B the entry's own,
            // A gets 0 and C gets 1.
            box.SetItemData(box.Append(DazodoText(c.nom)), int32_t(ids.size()));
            ids.push_back(c.hdr.id);
        }
    }
    // With no other account in the group there is nothing to choose, so the dialog is not shown at
    // all.
    if (box.Count() == 0)
        return -1;
    box.SetCurrent(-1);
    if (RunModal(*window) != kHitOk)
        return -1;
    const int chosen = box.Current();
    if (chosen < 0)
        return -1;
    const int row = box.ItemData(chosen);
    // The id is turned into an index only after the dialog has closed, so the index belongs to the
    // accounts as they are now.
    return row < 0 || size_t(row) >= ids.size() ? -1 : s.FindById(kKindCompte, ids[size_t(row)], 0, 0);
}

void CAlerteBudgetDlg::DoModal()
{
    auto window = port::gui::DialogWindow::Create(kDlgAlerteBudget);
    if (!window)
        return;
    char line[64];
    // The doubled percent sign prints as one, so 120 gives a line ending in ": 120 %".
    std::snprintf(line, sizeof(line), "%s : %d %%", PocketString(kStrRealise).c_str(), percent);
    window->SetControlText(kAlerteObjectif, "Objectif " + objectiveName);
    window->SetControlText(kAlerteRealise, line);
    const DazodoGroupe& g = mApp.Store().CurrentGroupe();
    // Reaching exactly 100 still shows in the positive colour; 101 is the first value in the
    // negative one.
    const DazodoColor color = percent <= 100 ? g.couleur_positif : g.couleur_negatif;
    window->SetTextColor(kAlerteRealise, uint32_t(color.red) << 16 | uint32_t(color.green) << 8 | color.blue,
                         false);
    RunModal(*window);
}

// Opens the split-line dialog on the entry. An existing operation is committed and its lines
// loaded from it; a new one keeps lines already made in this entry and gets a fresh set only when
// it has none.
void CSaisieDlg::OnSousOperations()
{
    SaveFields();
    CDazodoDataStore& s = mStore;
    int index = mStore.EditedOperation();
    if (index == kEntryGone)
        return;
    const bool hasLines = Existing() && s.Data().operations[size_t(index)].nbsousop != 0;
    // Splitting a zero amount is asked about, except for an operation that already has lines,
    // which was split before.
    if (s.Entry().montant == 0 && !hasLines) {
        if (!AskYesNo(kStrVentilerNul))
            return;
        // A sync under the question reads the operations again.
        if ((index = mStore.EditedOperation()) == kEntryGone)
            return;
    }
    bool existed = !s.SplitItems().empty();
    if (Existing()) {
        // The commit comes before the lines are loaded, so that they are read from the operation
        // as it now stands on the screen.
        s.CommitOperation(index, CDazodoDataStore::Now());
        s.LoadSplitItems(index);
        // A first line with a record index is already stored; a negative one means the lines were
        // only just made, and the dialog is told so.
        existed = s.SplitItems().front().recordIndex >= 0;
    } else if (!existed) {
        s.LoadSplitItems(-1);
    }
    CSousopDlg(mApp, existed, Existing()).DoModal();
    Refresh(true);
}

// Validates in a fixed order: the amount must read, the entry must not be held back, a zero amount
// is confirmed, and only then is the operation committed. Each refusal returns false with the
// entry still on the screen.
bool CSaisieDlg::OnValider()
{
    CDazodoDataStore& s = mStore;
    int64_t typed = 0;
    if (mWindow && !mAmountEdit->Read(s, typed))
        return false;
    // The amount is known to read by now, so this save takes the typed value and not the one kept
    // from before.
    SaveFields();
    if (s.EntryHeldBack()) {
        // Its account or its destination left the device: nothing goes into another one.
        ShowNotice(kStrSaisieRetenue);
        return false;
    }
    // Only a new operation is questioned about a zero amount; an existing one is saved without
    // asking.
    if (!Existing() && s.Entry().montant == 0 && !AskYesNo(kStrZeroOperation))
        return false;
    const uint32_t now = CDazodoDataStore::Now();
    // The index is fetched after the question and not before it, because a sync may have changed
    // the operations meanwhile.
    const int index = mStore.EditedOperation();
    if (index == kEntryGone)
        return false;
    s.CommitOperation(index, now);
    s.AdvanceChequeNumber(true);
    if (Existing()) {
        s.EndValidatedEntry(now);
        mApp.GetDocument()->GoBack();
        return true;
    }
    int percent = 0;
    std::string name;
    // The alert is worked out while the entry still holds the operation just committed; ending the
    // entry first would take away what it is about.
    if (s.BudgetAlertPercent(now, percent, name))
        CAlerteBudgetDlg{mApp, name, percent}.DoModal();
    // The screen stays for the next operation, cleared of what belonged to this one.
    s.EndValidatedEntry(CDazodoDataStore::Now());
    // Forced, because the controls still show the operation just saved. The focus then goes to the
    // label, ready for the next one.
    Refresh(true);
    Focus();
    return true;
}
