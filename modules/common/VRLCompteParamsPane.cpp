/*
 * Edits an account's settings on a held copy. The constructor reads the account into mValues and
 * duplicates that as mStart; Run builds the dialog items from mValues and hands RunHeldValuesPane
 * a set of lambdas that move values between the items and the copy; SaveChanges writes the copy
 * back to the account. The password is outside this path: ChangePassword writes it straight to the
 * account. The currency is held twice, as a record id of the group's set for the list and as the
 * code the account stores, so that a code without a matching record survives.
 */
#include "modules/common/VRLCompteParamsPane.h"

#include "foundation/CPDialogServices.h"
#include "foundation/FourCharCode.h"
#include "foundation/PStringFunctions.h"
#include "model/account/VRLCompte.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/common/VRLHeldValuesPane.h"
#include "port/sys/Collation.h"
#include "ui/dialogs/CPDialogCheckBox.h"
#include "ui/dialogs/CPDialogComboItem.h"
#include "ui/dialogs/CPDialogGroupItem.h"
#include "ui/dialogs/CPDialogLineItem.h"
#include "ui/dialogs/CPDialogNumTextItem.h"
#include "ui/dialogs/CPPrefsDialog.h"
#include "ui/dialogs/CPResourceSetComboItem.h"
#include "ui/dialogs/CPResourceSetPane.h"

#include <array>
#include <memory>

namespace {

constexpr int16_t kPaneNamesList = 370;
constexpr int16_t kPaneTitlesList = 371;
constexpr int16_t kPaneNumber = 2;
constexpr int32_t kReference = 935;
constexpr int16_t kKindsList = 71;
constexpr int16_t kNoneDeviseList = 26;
constexpr int16_t kRequestSelectsReport = 3;
constexpr int16_t kAccountTextList = 374;
constexpr int16_t kTextLinkedWith = 77; // 37477
constexpr int16_t kQuestionsList = 353;
constexpr int16_t kTextCutLink = 83; // 35383
constexpr int16_t kPasswordList = 377;
constexpr int16_t kTextWrongPassword = 3;
constexpr int16_t kAskCurrent = 4;
constexpr int16_t kAskNew = 5;
constexpr int16_t kAskConfirm = 6;
constexpr int16_t kTextDiffer = 7;
constexpr int16_t kTextProtected = 8;
constexpr int16_t kTextUnprotected = 9;
constexpr FourCharCode kCompteFileType = FourCharLo(".CPT");

// Relative ids of the pane's items.
constexpr int32_t kKind = 3;
constexpr int32_t kPassword = 5;
constexpr int32_t kDevise = 7;
constexpr int32_t kTitres = 9;
constexpr int32_t kTva = 10;
constexpr int32_t kEvents = 12;
constexpr int32_t kLink = 14;
constexpr int32_t kPointe = 16;
constexpr int32_t kEngage = 19;
constexpr int32_t kPrevu = 22;
constexpr int32_t kCapture = 24;

// The entry at index n is the code stored for list position n + 1: position 2 stores code 5, and
// code 3 shows at position 5. The order has to follow text list 71, otherwise a chosen name would
// be stored under another kind's code.
constexpr std::array<uint8_t, 7> kCodeAtIndex{1, 5, 2, 6, 3, 4, 7};

// Serves both the title of the link box and the question asked before the link is cut, whose texts
// each carry the file name at placeholder 1.
Str255 TextWithName(int16_t list, int16_t index, const CPFileSpec& file)
{
    Str255 text = Str255::FromStringTable(list, index);
    ReplacePlaceholder(text.GetPtr(), 1, file.name);
    return text;
}

bool SamePassword(const Str255& a, const Str255& b)
{
    return port::CompareText(a.View(), b.View(), true) == 0;
}

} // namespace

int16_t KindIndexFromCode(uint8_t code)
{
    // Positions count from 1 and the table from 0: code 6 is found at index 3 and gives position
    // 4.
    for (size_t index = 0; index < kCodeAtIndex.size(); ++index)
        if (kCodeAtIndex[index] == code)
            return int16_t(index + 1);
    return 1;
}

uint8_t KindCodeFromIndex(int16_t index)
{
    // The range is tested before the subtraction, so position 0 never becomes a huge unsigned
    // index. Position 4 reads entry 3, which is code 6.
    return index >= 1 && index <= int16_t(kCodeAtIndex.size()) ? kCodeAtIndex[size_t(index - 1)] : 1;
}

VRLCompteParamsPane::VRLCompteParamsPane(CPPrefsDialog* dialog, VRLCompte& compte)
    : CPPrefsPane(dialog, kPaneNamesList, kPaneNumber, kPaneId, kReference, kPaneTitlesList, kPaneNumber),
      mCompte(compte)
{
    // The round trip through the position leaves only codes the list can show: an account holding
    // code 9 gets position 1, hence code 1, and SaveChanges then writes 1.
    mValues.kind = KindCodeFromIndex(KindIndexFromCode(mCompte.GetCompteType()));
    mValues.tva = mCompte.IsSaisieTVA();
    mValues.titres = mCompte.IsCompteTitres();
    mValues.events = mCompte.GetGenererAuto();
    mCompte.GetReport(mValues.report);
    mValues.linked = mCompte.LocatePreviousYearAccount(mValues.linkedFile);
    // Read apart from the record id below, which stays 0 without a group and cannot stand in for
    // the code.
    mDeviseCode = int32_t(mCompte.GetDeviseCode());
    if (CurrentGroupe != nullptr)
        mValues.devise = CurrentGroupe->FindDeviseId(mDeviseCode);
    // Copied last, once all the values are read: reverting shows this copy, and SaveChanges
    // compares the currency with it.
    mStart = mValues;
}

// Works from mValues alone, so what the items show reaches the account only after takeValues has
// run.
void VRLCompteParamsPane::SaveChanges()
{
    mCompte.SetCompteType(mValues.kind);
    mCompte.SetSaisieTVA(mValues.tva);
    mCompte.SetCompteTitres(mValues.titres);
    mCompte.SetGenererAuto(mValues.events);
    mCompte.SetReport(mValues.report);
    mCompte.SetPreviousYearLink(mValues.linked, mValues.linkedFile);
    // A currency the group does not know stays the account's until another is chosen.
    if (mValues.devise != mStart.devise && CurrentGroupe != nullptr)
        mDeviseCode = mValues.devise == 0 ? 0 : CurrentGroupe->GetDeviseCode(mValues.devise);
    // With the currency untouched this writes back the code read by the constructor; choosing
    // record 0 writes code 0.
    mCompte.SetDeviseCode(FourCharCode(mDeviseCode));
}

// On return `password` may hold any stage of the exchange, so it does not tell what the account
// now has. The current password is asked only when the account has one, and a wrong answer ends
// the exchange before anything is written.
void VRLCompteParamsPane::ChangePassword(VRLCompte& compte, Str255& password)
{
    Str255 answer;
    if (compte.GetPassword(password)) {
        if (!AskPasswordById(kPasswordList, kAskCurrent, answer))
            return;
        if (!SamePassword(answer, password)) {
            ShowAlertById(kPasswordList, kTextWrongPassword);
            return;
        }
    }
    // Until now this held the current password for the comparison. Emptied first, the length test
    // below can never measure the old text.
    password = Str255();
    if (!AskPasswordById(kPasswordList, kAskNew, password) || password.GetLength() == 0) {
        ShowAlertById(kPasswordList, kTextUnprotected);
        compte.SetPassword(false, Str255());
        return;
    }
    // May still hold the answer to the first question, so it is emptied before it takes the
    // confirmation.
    answer = Str255();
    if (!AskPasswordById(kPasswordList, kAskConfirm, answer))
        return;
    // Both answers must agree before the account is touched: a cancelled or differing confirmation
    // leaves the former password in force.
    if (!SamePassword(answer, password)) {
        ShowAlertById(kPasswordList, kTextDiffer);
        return;
    }
    ShowMessageById(kPasswordList, kTextProtected);
    compte.SetPassword(true, password);
}

// The items and helpers are locals that the lambdas capture by reference, so the actions are
// usable only while this call lasts.
int32_t VRLCompteParamsPane::Run(int16_t b, const void* request)
{
    const auto* paneRequest = static_cast<const CPPrefsPaneRequest*>(request);
    const bool selectReport = paneRequest != nullptr && paneRequest->recordId == kRequestSelectsReport;
    CPPrefsDialog* dialog = GetDialog();
    VRLUserPreferences* groupe = CurrentGroupe;
    // Without a group the amounts fall back to two decimals and no thousands separator.
    const int16_t decimals = groupe != nullptr ? groupe->GetAmountDecimals() : 2;
    const bool thousands = groupe != nullptr && groupe->GetUseThousandsSeparator();
    WindowPosition* position = groupe != nullptr ? groupe->GetWindowPosition1() : nullptr;

    CPDialogGroupBoxTitleItem paramsBox(dialog, b + 1, b + 2, b + 10, nullptr);
    CPDialogComboItem kind(dialog, b + kKind, b + kKind + 1, kKindsList, KindIndexFromCode(mValues.kind),
                           position);
    // The list shows the group's currencies, so it exists only with a group. The other uses of
    // `devise` test the pointer for that reason, and without it mValues.devise keeps its value.
    std::unique_ptr<CPResourceSetComboItem> devise;
    if (groupe != nullptr)
        devise = std::make_unique<CPResourceSetComboItem>(dialog, b + kDevise, b + kDevise + 1,
                                                          kNoneDeviseList, &groupe->GetDevisesSet(),
                                                          mValues.devise, true, true, true, true, position);
    CPDialogCheckBox tva(dialog, b + kTva, mValues.tva);
    CPDialogCheckBox titres(dialog, b + kTitres, mValues.titres);
    CPDialogGroupBoxTitleItem openingBox(dialog, b + 11, b + 12, b + 12, nullptr);
    CPDialogCheckBox events(dialog, b + kEvents, mValues.events);
    CPDialogGroupBoxTitleItem reportBox(dialog, b + 13, b + 14, b + 24, nullptr);
    CPDialogNumTextItem pointe(dialog, b + kPointe, mValues.report.pointe, decimals, thousands, selectReport);
    CPDialogRectItem pointeFrame(dialog, b + kPointe + 1, true);
    CPDialogNumTextItem engage(dialog, b + kEngage, mValues.report.engage, decimals, thousands, false);
    CPDialogRectItem engageFrame(dialog, b + kEngage + 1, true);
    CPDialogNumTextItem prevu(dialog, b + kPrevu, mValues.report.prevu, decimals, thousands, false);
    CPDialogRectItem prevuFrame(dialog, b + kPrevu + 1, true);
    CPDialogCheckBox link(dialog, b + kLink, mValues.linked);

    // A newly chosen file stays in this local until takeValues, so mValues keeps the former link
    // in the meantime.
    CPFileSpec workingFile = mValues.linkedFile;
    Str255 password;
    // Must be read before showLinkTitle replaces the title, since reverting to an unlinked start
    // puts this text back.
    const Str255 unlinkedTitle = link.GetTitle();
    auto showLinkTitle = [&] { link.SetTitle(TextWithName(kAccountTextList, kTextLinkedWith, workingFile)); };
    if (mValues.linked)
        showLinkTitle();
    // The box is hidden but still filled and read like the others, so an untouched page writes
    // back the flag the account had.
    tva.SetEnabled(false);
    tva.SetVisible(false);

    // Linked balances come from the other account: frames stand in their place.
    auto showLinkState = [&] {
        const bool linked = link.IsChecked();
        // Each amount's frame has the next id, and one of the two is shown at a time: with b at
        // 100 and the box checked, item 116 is hidden and 117 shown.
        for (int32_t field : {kPointe, kEngage, kPrevu}) {
            dialog->ShowItem(b + field, !linked);
            dialog->ShowItem(b + field + 1, linked);
        }
        dialog->EnableControl(b + kCapture, !linked);
    };
    showLinkState();

    // Changes the items only, not mValues. The link box is set before showLinkState, which reads
    // it to choose between amounts and frames.
    auto show = [&](const Values& values) {
        kind.SetSelection(KindIndexFromCode(values.kind));
        tva.SetChecked(values.tva);
        titres.SetChecked(values.titres);
        events.SetChecked(values.events);
        if (devise)
            devise->SetSelection(values.devise);
        pointe.SetNum(values.report.pointe);
        engage.SetNum(values.report.engage);
        prevu.SetNum(values.report.prevu);
        link.SetChecked(values.linked);
        showLinkState();
        pointe.SelectAll();
    };
    // Reached only once a file is chosen or the cut is confirmed, so a cancelled question leaves
    // the box as it was. The display is refreshed last because it depends on the box's new state.
    auto toggleLink = [&] {
        link.EndsDialog();
        if (link.IsChanged())
            SetModified(true);
        showLinkState();
    };

    VRLHeldValuesActions actions;
    // The link box, the password button and the capture button are left out: otherHit answers
    // them, and the link and capture paths call SetModified themselves.
    actions.settingHits = {b + kKind, b + kKind + 1, b + kDevise, b + kDevise + 1, b + kTitres,
                           b + kTva,  b + kEvents,   b + kPointe, b + kEngage,     b + kPrevu};
    actions.showDefaults = [&] {
        Values defaults;
        defaults.linkedFile = mValues.linkedFile;
        show(defaults);
    };
    actions.showHeld = [&] {
        // The values the window found, the linked file and its title included.
        workingFile = mStart.linkedFile;
        if (mStart.linked)
            showLinkTitle();
        else
            link.SetTitle(unlinkedTitle);
        // Uses mStart because mValues may already have been overwritten by takeValues.
        show(mStart);
    };
    // Returns true for the three items it handles, even when their question was cancelled, and
    // false for any other hit.
    actions.otherHit = [&](int32_t hit) {
        if (hit == b + kPassword) {
            // Reverting does not undo this, as showHeld restores only the held values.
            ChangePassword(mCompte, password);
            return true;
        }
        if (hit == b + kLink) {
            if (!link.IsChecked()) {
                const FourCharCode types[] = {kCompteFileType};
                CPFileSpec chosen;
                if (AskOpenFileSpecForType(Str255(), nullptr, types, 1, chosen)) {
                    workingFile = chosen;
                    showLinkTitle();
                    toggleLink();
                }
            } else if (AskYesNo(TextWithName(kQuestionsList, kTextCutLink, workingFile))) {
                toggleLink();
            }
            return true;
        }
        if (hit == b + kCapture) {
            CPFileSpec other;
            const FourCharCode types[] = {kCompteFileType};
            MontantSet balance;
            // The balance is read only if a file was chosen, and a failed read leaves the amounts
            // alone. The figures are copied once: no link is made, and the fields stay editable.
            if (AskOpenFileSpecForType(Str255(), nullptr, types, 1, other) &&
                mCompte.GetOpeningBalanceOf(other, balance)) {
                pointe.SetNum(balance.pointe);
                engage.SetNum(balance.engage);
                prevu.SetNum(balance.prevu);
                SetModified(true);
            }
            return true;
        }
        return false;
    };
    // Brings the items back into mValues, turning the list position into a stored code. The link
    // flag and its file are taken together, as SaveChanges passes both in one call.
    actions.takeValues = [&] {
        mValues.kind = KindCodeFromIndex(kind.GetSelection());
        if (devise)
            mValues.devise = devise->GetSelectedRecord();
        mValues.tva = tva.IsChecked();
        mValues.titres = titres.IsChecked();
        mValues.events = events.IsChecked();
        mValues.report.pointe = pointe.GetNum();
        mValues.report.engage = engage.GetNum();
        mValues.report.prevu = prevu.GetNum();
        mValues.linked = link.IsChecked();
        mValues.linkedFile = workingFile;
    };
    return RunHeldValuesPane(*this, actions);
}
