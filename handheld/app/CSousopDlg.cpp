/*
 * Edits an operation's split lines one at a time, over the list the store holds in SplitItems.
 * currentLine counts from 1, so the line shown sits at index currentLine - 1. ShowLine fills the
 * controls from that line; the typed label and amount stay in the controls until ReadLine takes
 * them, and CommitLine then hands the line to the store. Moving, adding a line and going back
 * first pass through LeaveLine, which can refuse. Handlers end the dialog by setting closed, which
 * the hit callback returns. A second small dialog asks for a percentage.
 */
#include "handheld/app/CSousopDlg.h"

#include "handheld/app/CDazodoDataStore.h"
#include "handheld/app/CSaisieDlg.h"
#include "handheld/app/CVrlApp.h"
#include "handheld/app/CVrlDoc.h"
#include "handheld/app/PocketDialogs.h"
#include "handheld/app/PocketScreen.h"
#include "handheld/app/resources/PocketResources.h"
#include "port/gui/DialogComboBox.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/GuiApplication.h"

#include <algorithm>
#include <cstring>
#include <ctime>

using namespace pocket;

namespace {
constexpr size_t kMaxLabel = 99;
}

CSousopDlg::CSousopDlg(CVrlApp& app, bool existed, bool direct)
    : directToStore(direct), linesExisted(existed), mApp(app)
{
    // Lines entered for the first time count as modified from the start, so LeaveLine asks about
    // saving even when nothing was typed.
    modified = !linesExisted;
    mWindow = port::gui::DialogWindow::Create(kDlgSousop);
    if (mWindow)
        mChoiceBoxes = WatchChoiceBoxes(*mWindow);
    if (mWindow)
        mAmountEdit = std::make_unique<CNumericEdit>(*mWindow, kSousopMontant, app.Store().decimalSeparator);
}

CSousopDlg::~CSousopDlg() = default;

void CSousopDlg::DoModal()
{
    // The constructor builds mAmountEdit only with a window, so nothing below may run without one.
    if (!mWindow)
        return;
    // The labels already used by split lines of the account, sorted.
    ChoiceList labels;
    if (CVrlDoc* doc = mApp.GetDocument())
        doc->FillLabelList(labels, true);
    std::stable_sort(labels.entries.begin(), labels.entries.end(),
                     [](const ChoiceEntry& a, const ChoiceEntry& b) { return a.text < b.text; });
    FillChoiceBox(*mWindow, kSousopLibelle, labels, -1);
    port::gui::DialogComboBox(mWindow.get(), kSousopLibelle).ReportListChoicesOnly();
    ShowLine();
    const MessageFilter filter = [this](const port::gui::DialogMessage& m) {
        using port::gui::DialogDisposition;
        using port::gui::DialogMessageKind;
        // A character the edit rejects is eaten here, before the branch that marks the line
        // modified.
        if (m.kind == DialogMessageKind::kChar && m.controlId == kSousopMontant &&
            !mAmountEdit->OnChar(char(m.key)))
            return DialogDisposition::kEat;
        // Tested before delivery: with 98 characters the next one still passes and makes 99, and
        // the one after is eaten. Codes below the space, such as backspace, pass this test at full
        // length.
        if (m.kind == DialogMessageKind::kChar && m.controlId == kSousopLibelle && m.key >= ' ' &&
            mWindow->GetControlText(kSousopLibelle).size() >= kMaxLabel)
            return DialogDisposition::kEat; // a split line's label holds 99 characters
        if (m.kind == DialogMessageKind::kChar &&
            (m.controlId == kSousopLibelle || m.controlId == kSousopMontant)) {
            modified = true;
            port::gui::PostTask([this] { UpdateButtons(); });
        } else if (m.kind == DialogMessageKind::kSelectionChanged) {
            const int32_t id = m.controlId;
            // The task runs after the filter has returned, when the list may have changed, so the
            // line index is checked again. With an empty list and currentLine 1, index 0 is not
            // below size 0 and the task stops.
            port::gui::PostTask([this, id] {
                CDazodoDataStore& s = mApp.Store();
                const size_t line = size_t(currentLine - 1);
                if (line >= s.SplitItems().size())
                    return;
                const int c = port::gui::DialogComboBox(mWindow.get(), id).Current();
                SaisieEntry& e = s.SplitItems()[line].entry;
                if (id == kSousopDivisor) {
                    OnDivisor(c);
                    return;
                }
                if (id == kSaisieMontantRapide) {
                    OnQuickAmount(c);
                    return;
                }
                if (id == kSousopLibelle) {
                    modified = true; // the chosen label is the edit's text
                    UpdateButtons();
                    return;
                }
                // Rows of the category and affectation boxes are not positions and need
                // translating. In the income and month boxes the row is the stored value: picking
                // "Recette", row 1, stores 1.
                if (id == kSaisieCategorie)
                    e.categoriePos =
                        int16_t(EntryChoiceBox(*mWindow, id, kKindCategorie).Picked(s, e.categoriePos));
                else if (id == kSaisieAffectation)
                    e.affectationPos =
                        int16_t(EntryChoiceBox(*mWindow, id, kKindAffectation).Picked(s, e.affectationPos));
                else
                    (id == kSaisieRecette ? e.recette : e.mois) = int16_t(c);
                modified = true;
                UpdateButtons();
            });
        }
        return DialogDisposition::kDeliver;
    };
    RunModal(
        *mWindow,
        [this](int32_t hit) {
            // A sync took the operation away (the reload said so): the dialog closes on it.
            if (directToStore && mApp.Store().EditedOperation() == kEntryGone)
                return closed = true;
            switch (hit) {
            case kSousopPrevious:
                OnPrevious();
                break;
            case kSousopNext:
                OnNext();
                break;
            case kSousopNew:
                OnNewLine();
                break;
            case kSousopDelete:
                OnDeleteLine();
                break;
            case kSousopValider:
            case kHitOk:
                OnValidate();
                break;
            case kHitCancel:
                OnBack();
                break;
            default:
                break;
            }
            return closed;
        },
        filter);
}

bool CSousopDlg::TypedAmount(int64_t& amount) const
{
    return mAmountEdit->Read(mApp.Store(), amount);
}

// Overwrites the controls from the stored line, so typed text is lost unless ReadLine has taken it
// first. Does nothing when currentLine is outside the list.
void CSousopDlg::ShowLine()
{
    CDazodoDataStore& s = mApp.Store();
    const size_t line = size_t(currentLine - 1);
    if (!mWindow || line >= s.SplitItems().size())
        return;
    const SaisieSplitItem& item = s.SplitItems()[line];
    const SaisieEntry& e = item.entry;
    auto fill = [&](int32_t id, const ChoiceList& list) {
        FillChoiceBox(*mWindow, id, list, list.selection);
    };
    fill(kSaisieRecette, {{{"D\xE9pense", -1}, {"Recette", -1}}, e.recette, -1});
    std::string amount;
    s.AmountToText(amount, e.montant, s.CurrentGroupe().decimales);
    mWindow->SetControlText(kSousopMontant, amount);
    mWindow->SetControlText(kSousopLibelle, DazodoText(e.libelle));
    EntryChoiceBox(*mWindow, kSaisieCategorie, kKindCategorie).Fill(s, e.categoriePos);
    EntryChoiceBox(*mWindow, kSaisieAffectation, kKindAffectation).Fill(s, e.affectationPos);
    fill(kSaisieMois, MonthChoiceList(e.mois));
    // OnDivisor passes the picked row number on to DivideAmount, so the order of these texts
    // matters: "Moitié" is row 0, "10%" row 3 and "Autre…" row 12.
    ChoiceList divisors;
    for (const char* d : {"Moiti\xE9", "Quart", "Tiers", "10%", "20%", "30%", "40%", "50%", "60%", "70%",
                          "80%", "90%", "Autre\x85"})
        divisors.entries.push_back({d, -1});
    fill(kSousopDivisor, divisors);
    if (CVrlDoc* doc = mApp.GetDocument()) {
        ChoiceList amounts;
        // The amounts are looked up by the stored label, not by the text being typed, so the list
        // follows a new label only at the next ShowLine.
        doc->FillAmountList(amounts, DazodoText(e.libelle), true);
        fill(kSaisieMontantRapide, amounts);
    }
    mWindow->SetControlText(kSousopTitle,
                            PocketString(item.recordIndex < 0 ? kStrNouvelleSousop : kStrModifSousop) +
                                std::to_string(currentLine));
    UpdateButtons();
}

void CSousopDlg::UpdateButtons()
{
    const size_t count = mApp.Store().SplitItems().size();
    mWindow->EnableControl(kSousopPrevious, currentLine != 1);
    mWindow->EnableControl(kSousopNext, currentLine < count);
    mWindow->EnableControl(kSousopValider, modified || !linesExisted);
    mWindow->EnableControl(kSousopNew, linesExisted);
}

// Needs currentLine within the list; the index is not checked here.
void CSousopDlg::ReadLine()
{
    CDazodoDataStore& s = mApp.Store();
    SaisieEntry& e = s.SplitItems()[size_t(currentLine - 1)].entry;
    // A text that does not read leaves the line's amount as it was: it is refused where it counts.
    int64_t amount = 0;
    if (CNumericEdit::ReadAmount(mWindow->GetControlText(kSousopMontant), s.decimalSeparator,
                                 s.CurrentGroupe().decimales, amount))
        e.montant = amount;
    SetDazodoText(e.libelle, mWindow->GetControlText(kSousopLibelle));
}

// The operation is asked for at each commit rather than remembered, since a sync can remove it
// while the dialog is open. Without directToStore, -1 is passed in its place.
void CSousopDlg::CommitLine()
{
    CDazodoDataStore& s = mApp.Store();
    const int operation = directToStore ? s.EditedOperation() : -1;
    if (operation == kEntryGone)
        return; // written into no other operation
    s.CommitSplitLine(size_t(currentLine - 1), operation, CDazodoDataStore::Now());
}

void CSousopDlg::DropUnusedLastLine(bool stepBack)
{
    std::vector<SaisieSplitItem>& items = mApp.Store().SplitItems();
    if (linesExisted || currentLine != items.size())
        return;
    if (stepBack && currentLine > 1)
        --currentLine;
    if (items.back().chosen == 0 && items.back().recordIndex < 0)
        items.pop_back();
}

// Returns false when the dialog must stay on the line: the amount does not read, or it is zero.
// modified then stays set, so the next attempt asks again. Answering no clears modified, and the
// line is then handled like an untouched one, which may drop it.
bool CSousopDlg::LeaveLine(bool stepBack)
{
    if (modified && !AskYesNo(kStrEnregistrerModifs))
        modified = false;
    int64_t amount = 0;
    if (modified && !TypedAmount(amount))
        return false;
    if (modified && amount == 0) {
        ShowNotice(kStrMontantNul);
        return false;
    }
    if (modified) {
        ReadLine();
        CommitLine();
        modified = false;
    } else {
        DropUnusedLastLine(stepBack);
    }
    return true;
}

// Starts the new line from the main entry with an empty label, or from a full copy of the last
// line, label included. An empty list falls back to the main entry. With two lines present, the
// new one gets number 3 and currentLine becomes 3.
void CSousopDlg::AppendLine(bool fromEntry)
{
    CDazodoDataStore& s = mApp.Store();
    std::vector<SaisieSplitItem>& items = s.SplitItems();
    SaisieSplitItem item;
    item.entry = fromEntry || items.empty() ? s.Entry() : items.back().entry;
    if (fromEntry)
        std::memset(item.entry.libelle, 0, sizeof(item.entry.libelle));
    item.numero_sousop = uint32_t(items.size() + 1);
    items.push_back(item);
    currentLine = uint16_t(items.size());
}

void CSousopDlg::OnPrevious()
{
    if (!LeaveLine(false))
        return;
    if (currentLine <= 1) {
        closed = true;
        return;
    }
    --currentLine;
    ShowLine();
}

void CSousopDlg::OnNext()
{
    if (!LeaveLine(true))
        return;
    ++currentLine;
    if (currentLine > mApp.Store().SplitItems().size()) {
        AppendLine(false);
        if (!directToStore)
            mApp.Store().SetRemainder(size_t(currentLine - 1));
    }
    ShowLine();
}

void CSousopDlg::OnNewLine()
{
    if (!LeaveLine(true))
        return;
    AppendLine(true);
    // The added line is only in the list so far; marking it modified makes LeaveLine ask before it
    // is abandoned.
    modified = true;
    mApp.Store().SetRemainder(size_t(currentLine - 1));
    ShowLine();
}

void CSousopDlg::OnValidate()
{
    // Set before the checks, so a refused amount still leaves the line marked as unsaved.
    modified = true;
    int64_t amount = 0;
    if (!TypedAmount(amount))
        return;
    if (amount == 0) {
        ShowNotice(kStrMontantNul);
        return;
    }
    ReadLine();
    CommitLine();
    modified = false;
    // First-time entry goes straight on to another line, while an existing set stays on the one
    // just written. modified is already cleared, so leaving the appended line untouched raises no
    // question and DropUnusedLastLine can remove it.
    if (!linesExisted) {
        AppendLine(true);
        mApp.Store().SetRemainder(size_t(currentLine - 1));
    }
    ShowLine();
}

void CSousopDlg::OnDeleteLine()
{
    if (!AskYesNo(kStrSupprimerSousop))
        return;
    // The store answers with the index of the line to show next, counted from 0, or a negative
    // value that closes the dialog. An answer of 0 makes currentLine 1.
    const int shown = mApp.Store().DeleteSplitLine(size_t(currentLine - 1), directToStore);
    if (shown < 0) {
        closed = true;
        return;
    }
    currentLine = uint16_t(shown + 1);
    ShowLine();
}

void CSousopDlg::OnBack()
{
    if (LeaveLine(true))
        closed = true;
}

// The amount goes into the edit, not into the line's record; ReadLine takes it from there when the
// line is saved.
void CSousopDlg::OnQuickAmount(int choice)
{
    if (!mAmountEdit->TakeQuickAmount(kSaisieMontantRapide, choice, mApp.Store()))
        return;
    modified = true;
    UpdateButtons();
}

void CSousopDlg::OnDivisor(int choice, int percent)
{
    if (choice < 0)
        return;
    int64_t typed = 0;
    if (!TypedAmount(typed)) {
        port::gui::DialogComboBox(mWindow.get(), kSousopDivisor).SetCurrent(-1);
        return; // the amount to divide does not read
    }
    // A percentage given by the caller skips the question; 0 means none was given.
    if (choice == kDivisorOther && percent == 0) {
        CSousopPourcentDlg dialog;
        if (dialog.DoModal() != kHitOk || dialog.percent == 0) {
            port::gui::DialogComboBox(mWindow.get(), kSousopDivisor).SetCurrent(-1);
            return; // cancelled, or 0 %: nothing changes
        }
        percent = dialog.percent;
    }
    // Taken first so that the division works on the amount as typed, and so that the typed label
    // survives the ShowLine below. The result is stored in the line, so a second pick divides the
    // already divided amount.
    ReadLine();
    SaisieEntry& e = mApp.Store().SplitItems()[size_t(currentLine - 1)].entry;
    e.montant = CDazodoDataStore::DivideAmount(e.montant, choice, percent);
    const bool was = modified;
    ShowLine();
    modified = was || true;
    UpdateButtons();
}

int CSousopPourcentDlg::DoModal()
{
    auto window = port::gui::DialogWindow::Create(kDlgPourcent);
    if (!window)
        return kHitCancel;
    window->SetFocusControl(kPourcentEdit);
    // Every character shows as typed; OK takes a whole number of nine digits at most, or says
    // what to type and leaves the text selected.
    const int32_t hit = RunModal(*window, [&](int32_t id) {
        if (id != kHitOk)
            return id == kHitCancel;
        const std::string text = window->GetControlText(kPourcentEdit);
        if (ReadPercent(text, percent))
            return true;
        ShowNotice(kStrPourcentIncorrect);
        window->SetFocusControl(kPourcentEdit);
        window->SetSelection(kPourcentEdit, 0, int32_t(text.size()));
        return false;
    });
    // Any way out other than OK gives 0, even if a number had been typed.
    if (hit != kHitOk)
        percent = 0;
    return hit;
}

// Takes digits only, so a sign, a space or a decimal separator fails, and a failure leaves percent
// unchanged. "25" builds up as 2, then 2 * 10 + 5 = 25. The length limit is checked before the
// loop because nine digits, 999999999 at most, fit in 32 bits while ten may not.
bool CSousopPourcentDlg::ReadPercent(std::string_view text, int32_t& percent)
{
    if (text.empty() || text.size() > kMaxDigits ||
        text.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    percent = 0;
    for (const char c : text)
        percent = percent * 10 + (c - '0');
    return true;
}
