/*
 * Leads the user through setting up an account, one page per step. RunStep builds the page for a
 * step number and returns the id of the control that ended it, while GetNextStep and
 * GetPreviousStep move that number within its bounds. Each page creates its items as local
 * variables, placed relative to the cursor or the previous item, then loops on WaitItemHit until
 * Back or an exit. What the user does on a page is applied to the account at once, so leaving
 * later does not take it back. Pages that import lists or operations share RunListPage and
 * RunOperationsPage, each fed by a structure of texts and functions.
 */
#include "modules/common/VRLDizoroDetupUserAssistant.h"

#include "foundation/AmountTexts.h"
#include "foundation/CPDialogServices.h"
#include "foundation/CPResourceSet.h"
#include "foundation/CPViewServices.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/PStringFunctions.h"
#include "model/account/AccountRecords.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/MontantSet.h"
#include "model/account/VRLAffectationDataStructure.h"
#include "model/account/VRLCategorieDataStructure.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLCompteOpAutosSet.h"
#include "model/account/VRLCompteTargetsSet.h"
#include "model/account/VRLModeDataStructure.h"
#include "model/account/VRLOpAutoDataStructure.h"
#include "model/account/VRLOpPredDataStructure.h"
#include "model/group/GroupListSets.h"
#include "model/group/GroupPrefsPane.h"
#include "model/group/VRLContainer.h"
#include "model/group/VRLUserPreferences.h"
#include "modules/common/VRLComptePropertiesWindow.h"
#include "modules/common/VRLUserUserAssistant.h"
#include "ui/dialogs/CPResourceSetPane.h"
#include "ui/dialogs/CPUserAssistantItem.h"
#include "ui/dialogs/TypedNumberMessages.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int16_t kAssistantList = 434;
constexpr int16_t kDetupTextWindowTitle = 18; // 43418
constexpr int16_t kDetupFontMSSansSerif = 1;
constexpr int16_t kDetupSizeEightPoints = 9;
constexpr int16_t kErrorTextList = 258;
constexpr int16_t kTextBadAmount = 11; // 25811

// Placement codes.
constexpr int16_t kDetupCentred = 1;       // horizontal: centred on the page, with the width
constexpr int16_t kDetupSpanPage = 2;      // horizontal: the page's left edge + offset to its right edge
constexpr int16_t kFromPageLeft = 3;       // horizontal: the page's left edge + offset, with the width
constexpr int16_t kToPageRight = 4;        // horizontal: ending at the page's right edge - offset
constexpr int16_t kCentredOnCursor = 7;    // horizontal: centred on the cursor; vertical: in its room
constexpr int16_t kAfterPrevious = 14;     // horizontal: the previous item's right edge + offset
constexpr int16_t kDetupBelowCursor = 10;  // vertical: below the cursor, which moves to the bottom
constexpr int16_t kLevelWithPrevious = 19; // vertical: the previous item's top + offset

// Group preferences panes the "Voir..." buttons open.

Str255 DetupText(int32_t id)
{
    // Text ids are written in full in the pages and cut to an entry number here: 43419 is entry 19
    // of list 434.
    return Str255::FromStringTable(kAssistantList, int16_t(id - 43400));
}

// A text with its first "^1" (and "^2") replaced by the names.
Str255 TextWithNames(int32_t id, const Str255& first, const Str255* second = nullptr)
{
    Str255 text = DetupText(id);
    ReplacePlaceholder(text.GetPtr(), 1, first.GetPtr());
    // With no second name, any "^2" in the text is left as it stands.
    if (second != nullptr)
        ReplacePlaceholder(text.GetPtr(), 2, second->GetPtr());
    return text;
}

// Fills the list with the set's names in the user's order and selects the row named `wanted`
// (whole name, any letter case).
void FillWithSet(CPUserAssistList& list, CPResourceSet& set, const Str255& wanted)
{
    list.SetSelectionMode(CPDialogListItem::kSingleSelection);
    // Rows are added in position order, one per record, so row 0 is position 1.
    // RunChequierLinkPage relies on this to get from a selected row back to its record.
    for (int16_t position = 1; position <= set.Count(); ++position) {
        Str255 name;
        list.AddTextRow(set.GetName(set.IdAt(position, true), name));
    }
    // Clears any selection first, so that nothing is selected when the wanted name is not found.
    list.DeselectAll();
    int16_t row = 0;
    if (list.FindRowByName(wanted, row))
        list.SelectRow(row, true);
}

} // namespace

// What sets one list page apart from another: its texts, the kind of model file, the group pane to
// open and the sets to work on. The steps fill it by position, so reordering the fields means
// reordering every initialiser.
struct VRLDizoroDetupUserAssistant::ListPage {
    int32_t title, explanation, fromList, fromGroupe, view, add, addedFromGroupe, imported;
    ModeleKind kind;
    GroupPrefsPane groupePane;
    std::function<CPResourceSet&(VRLCompte&)> compteSet;
    // A function and not a reference, because the group's set exists only while a group is open;
    // RunListPage calls it only in that case.
    std::function<CPResourceSet&(VRLUserPreferences&)> groupeSet;
    // Builds a new description for each import, and the caller owns it.
    std::function<std::unique_ptr<CPDataStructure>(VRLCompte&)> description;
};

// The same idea for the pages that import operations, which have no group source. It is also
// filled by position, and the ids are not in numeric order there: the note's text comes before the
// button's, as in 43492 then 43491.
struct VRLDizoroDetupUserAssistant::OperationsPage {
    int32_t title, explanation, note, add, added;
    ModeleKind kind;
    int16_t width;
    std::function<CPResourceSet&(VRLCompte&)> set;
    std::function<std::unique_ptr<CPDataStructure>(VRLCompte&)> description;
};

VRLDizoroDetupUserAssistant::VRLDizoroDetupUserAssistant(VRLCompte& compte)
    : CPUserAssistant(Str255::FromStringTable(kAssistantList, kDetupTextWindowTitle), kDetupFontMSSansSerif,
                      kDetupSizeEightPoints),
      mCompte(compte)
{
}

VRLDizoroDetupUserAssistant::~VRLDizoroDetupUserAssistant() = default;

// The case numbers are the step numbers that GetNextStep and GetPreviousStep count through, so
// adding a page means renumbering the cases after it and adjusting kLastStep. An unknown step ends
// the assistant.
int16_t VRLDizoroDetupUserAssistant::RunStep(int16_t step)
{
    switch (step) {
    case 1:
        return StepWelcome();
    case 2:
        return StepIdentity();
    case 3:
        return StepAccountParameters();
    case 4:
        return StepOpeningBalance();
    case 5:
        return StepCategories();
    case 6:
        return StepAffectations();
    case 7:
        return StepChequiers();
    case 8:
        return StepModes();
    case 9:
        return RunChequierLinkPage();
    case 10:
        return RunOpPredefiniesPage();
    case 11:
        return RunOpAutosPage();
    case 12:
        return RunEndPage();
    default:
        return kQuitId;
    }
}

// False on the last step or outside the range, and the step is then left as it was.
bool VRLDizoroDetupUserAssistant::GetNextStep(int16_t& step)
{
    if (step < 1 || step >= kLastStep)
        return false;
    ++step;
    return true;
}

bool VRLDizoroDetupUserAssistant::GetPreviousStep(int16_t& step)
{
    if (step <= 1 || step > kLastStep)
        return false;
    --step;
    return true;
}

void VRLDizoroDetupUserAssistant::SetPageTexts(int32_t title, int32_t explanation)
{
    GetTitleItem().SetText(DetupText(title));
    GetExplanationItem().SetText(DetupText(explanation));
}

// For pages without controls of their own: hits other than Back or an exit are swallowed.
int16_t VRLDizoroDetupUserAssistant::WaitPageEnd()
{
    int32_t hit = 0;
    do {
        hit = WaitItemHit();
    } while (hit != kBackId && !IsExitHit(hit));
    return int16_t(hit);
}

// Opens the properties window on a pane. A request word of 0 just shows the pane; any other value
// is passed as the record id of a modify request, which is how the account parameters pages say
// what they want.
void VRLDizoroDetupUserAssistant::ShowProperties(int16_t pane, int16_t requestWord)
{
    // Set before the window is shown, as the request itself does not name a pane.
    mCompte.SetPropertiesPane(pane);
    if (requestWord == 0) {
        mCompte.ShowAccountProperties(nullptr);
        return;
    }
    CPPrefsPaneRequest request;
    request.kind = CPPrefsPaneRequest::kModifyRecord;
    request.recordId = requestWord;
    mCompte.ShowAccountProperties(&request);
}

int16_t VRLDizoroDetupUserAssistant::StepWelcome()
{
    SetPageTexts(43419, 43420);
    return WaitPageEnd();
}

int16_t VRLDizoroDetupUserAssistant::StepIdentity()
{
    SetPageTexts(43421, 43422);
    CPUserAssistStaticText note(this, {kDetupSpanPage, 0, 0, kDetupBelowCursor, 20, 40}, DetupText(43424));
    // The button is centred at the cursor the note above has moved down, so it has to be created
    // after that note.
    CPUserAssistButton button(this, {kCentredOnCursor, 0, 200, kDetupBelowCursor, 30, 20}, DetupText(43423));
    for (;;) {
        const int32_t hit = WaitItemHit();
        if (hit == button.GetAssistControlId())
            ShowProperties(int16_t(VRLComptePane::kIdentite), 0);
        else if (hit == kBackId || IsExitHit(hit))
            return int16_t(hit);
    }
}

int16_t VRLDizoroDetupUserAssistant::StepAccountParameters()
{
    SetPageTexts(43425, 43426);
    // Each line goes below the one before, so the order of creation is the order on the page,
    // whatever the ids: 43431 stands above 43430.
    CPUserAssistStaticText intro(this, {kDetupSpanPage, 0, 0, kDetupBelowCursor, 0, 30}, DetupText(43428));
    CPUserAssistStaticText type(this, {kDetupSpanPage, 0, 0, kDetupBelowCursor, 0, 15}, DetupText(43429));
    CPUserAssistStaticText password(this, {kDetupSpanPage, 0, 0, kDetupBelowCursor, 0, 15}, DetupText(43431));
    CPUserAssistStaticText devise(this, {kDetupSpanPage, 0, 0, kDetupBelowCursor, 0, 15}, DetupText(43430));
    CPUserAssistStaticText titres(this, {kDetupSpanPage, 0, 0, kDetupBelowCursor, 0, 15}, DetupText(43432));
    CPUserAssistButton button(this, {kCentredOnCursor, 0, 200, kDetupBelowCursor, 15, 20}, DetupText(43427));
    CPUserAssistStaticText note(this, {kDetupSpanPage, 0, 0, kDetupBelowCursor, 15, 25}, DetupText(43433));
    for (;;) {
        const int32_t hit = WaitItemHit();
        if (hit == button.GetAssistControlId())
            ShowProperties(int16_t(VRLComptePane::kCompte), kCompteParamsRequestPlain);
        else if (hit == kBackId || IsExitHit(hit))
            return int16_t(hit);
    }
}

// Lets the user type the checked balance of a statement and derives the opening amount from it.
// Cancelling leaves the account untouched.
void VRLDizoroDetupUserAssistant::AskPointeBalance()
{
    // The decimals serve twice, for reading the amount and for the hint after a refusal; 2 is used
    // when no group is open.
    const uint16_t decimals = CurrentGroupe != nullptr ? uint16_t(CurrentGroupe->GetAmountDecimals()) : 2;
    // A refused answer is asked again as typed, selected, after the message says what to type.
    Str255 answer;
    TypedAmount read;
    for (;;) {
        if (!AskText(DetupText(43442), answer))
            return;
        read = ReadTypedAmount(answer.GetPtr(), decimals);
        if (read.IsRead())
            break;
        Str255 message = Str255::FromStringTable(kErrorTextList, kTextBadAmount);
        // The hint depends on why the text was refused, so it is added to the general message
        // rather than being part of it.
        AppendTypedNumberHint(message, read.refusal, int16_t(decimals));
        ShowAlert(message);
    }
    const double amount = read.value;
    MontantSet report;
    mCompte.GetReport(report);
    MontantSet balance;
    mCompte.GetCumulativeBalance(balance);
    // Only the checked part of the opening amount moves, by the gap between the typed balance and
    // the present one. With an opening part of 20, a balance of 150 and 200 typed, it becomes 20 +
    // (200 - 150) = 70. The other parts are written back as read.
    report.pointe += amount - balance.pointe;
    mCompte.SetReport(report);
}

// Offers three ways to set the opening amount: reset it, type it in the parameters window, or work
// it out from a statement balance.
int16_t VRLDizoroDetupUserAssistant::StepOpeningBalance()
{
    SetPageTexts(43434, 43435);
    CPUserAssistStaticText nulLine(this, {kFromPageLeft, 0, 210, kDetupBelowCursor, 20, 26},
                                   DetupText(43439));
    // Takes its height from the item created just before it, so each button must directly follow
    // its own line of text.
    CPUserAssistButton zero(this, {kToPageRight, 10, 120, kLevelWithPrevious, 5, 20}, DetupText(43436));
    CPUserAssistStaticText knownLine(this, {kFromPageLeft, 0, 210, kDetupBelowCursor, 15, 26},
                                     DetupText(43440));
    CPUserAssistButton type(this, {kToPageRight, 10, 120, kLevelWithPrevious, 5, 20}, DetupText(43437));
    CPUserAssistStaticText statementLine(this, {kFromPageLeft, 0, 210, kDetupBelowCursor, 15, 26},
                                         DetupText(43441));
    CPUserAssistButton define(this, {kToPageRight, 10, 120, kLevelWithPrevious, 5, 20}, DetupText(43438));
    for (;;) {
        const int32_t hit = WaitItemHit();
        if (hit == zero.GetAssistControlId()) {
            // Replaces the whole opening amount, in every state, whereas AskPointeBalance changes
            // a single part.
            mCompte.SetReport(MontantSet{});
            ShowMessage(DetupText(43443));
        } else if (hit == type.GetAssistControlId()) {
            ShowProperties(int16_t(VRLComptePane::kCompte), kCompteParamsRequestReport);
        } else if (hit == define.GetAssistControlId()) {
            AskPointeBalance();
        } else if (hit == kBackId || IsExitHit(hit)) {
            return int16_t(hit);
        }
    }
}

// Fills one of the account's lists from a model file or from the group's own list. The user may
// add several times before leaving, since only Back or an exit ends the loop.
int16_t VRLDizoroDetupUserAssistant::RunListPage(const ListPage& page)
{
    SetPageTexts(page.title, page.explanation);
    CPUserAssistRadioBtn fromList(this, {kDetupSpanPage, 0, 0, kDetupBelowCursor, 3, 15},
                                  DetupText(page.fromList), 1, 2, true);
    CPUserAssistList list(this, {kDetupCentred, 0, 200, kDetupBelowCursor, 5, 56}, 0);
    CPUserAssistRadioBtn fromGroupe(this, {kFromPageLeft, 0, 270, kDetupBelowCursor, 10, 15},
                                    DetupText(page.fromGroupe), 2, 2, false);
    CPUserAssistButton view(this, {kToPageRight, 10, 80, kLevelWithPrevious, 0, 20}, DetupText(page.view));
    CPUserAssistButton add(this, {kDetupCentred, 0, 200, kCentredOnCursor, 5, 20}, DetupText(page.add));
    std::vector<CPFileSpec> files;
    // Fills the files and the visible rows together, so a row number is also the index into the
    // files, from 0. The list must not be sorted or extended afterwards.
    VRLUserUserAssistant::ListModelFiles(uint8_t(page.kind), files, list);
    list.SetSelectionMode(CPDialogListItem::kSingleSelection);
    list.DeselectAll();

    // The group's side needs an open group.
    const bool withGroupe = CurrentGroupe != nullptr;
    fromGroupe.SetEnabled(withGroupe);
    view.SetEnabled(withGroupe);
    for (;;) {
        int16_t row = 0;
        // Read again on every turn, because the last hit may have changed the source or the
        // selected row.
        const bool groupeChosen = withGroupe && fromGroupe.IsSelected();
        // When the group is the source, the row is not looked up and stays 0, which is why the
        // import branch below asks for it again.
        add.SetEnabled(groupeChosen || list.GetFirstSelectedRow(row));
        const int32_t hit = WaitItemHit();
        // The test for an open group protects the two calls below, which go through CurrentGroupe.
        if (hit == view.GetAssistControlId() && withGroupe) {
            CurrentGroupe->SetPreferencesPane(page.groupePane);
            CurrentGroupe->RunPreferencesDialog(0);
        } else if (hit == add.GetAssistControlId()) {
            CPResourceSet& target = page.compteSet(mCompte);
            SetCursorById(kCursorWait);
            if (groupeChosen) {
                page.groupeSet(*CurrentGroupe).CopyInto(target);
                // The arrow returns before the message, so the user does not answer it under a
                // wait cursor.
                SetCursorById(kCursorArrow);
                ShowMessage(DetupText(page.addedFromGroupe));
            } else if (list.GetFirstSelectedRow(row)) {
                // Made from the account's sets at the moment of the import and released at the end
                // of this branch.
                const std::unique_ptr<CPDataStructure> description = page.description(mCompte);
                const bool imported =
                    VRLContainer::ImportModeleFile(files[size_t(row)], target, *description);
                SetCursorById(kCursorArrow);
                // Only success is announced here; after a failed import the page simply stays
                // open.
                if (imported)
                    ShowMessage(DetupText(page.imported));
            }
            // Also covers the case where neither source was usable and no branch restored the
            // cursor.
            SetCursorById(kCursorArrow);
        } else if (hit == kBackId || IsExitHit(hit)) {
            return int16_t(hit);
        }
    }
}

int16_t VRLDizoroDetupUserAssistant::StepCategories()
{
    // The return types are spelled out on purpose. Without them the set lambdas would return
    // copies instead of the account's and the group's own sets, and the last one a pointer to the
    // derived description.
    return RunListPage({43444, 43445, 43446, 43447, 43448, 43449, 43450, 43451, kModeleCategories,
                        GroupPrefsPane::kCategories,
                        [](VRLCompte& c) -> CPResourceSet& { return c.GetCategoriesSet(); },
                        [](VRLUserPreferences& g) -> CPResourceSet& { return g.GetCategoriesSet(); },
                        [](VRLCompte& c) -> std::unique_ptr<CPDataStructure> {
                            return std::make_unique<VRLCategorieDataStructure>(c.GetCategoriesSet());
                        }});
}

int16_t VRLDizoroDetupUserAssistant::StepAffectations()
{
    // Runs the same page as the categories, with the texts from 43452 on.
    return RunListPage({43452, 43453, 43454, 43455, 43456, 43457, 43458, 43459, kModeleAffectations,
                        GroupPrefsPane::kAffectations,
                        [](VRLCompte& c) -> CPResourceSet& { return c.GetAffectationsSet(); },
                        [](VRLUserPreferences& g) -> CPResourceSet& { return g.GetAffectationsSet(); },
                        [](VRLCompte& c) -> std::unique_ptr<CPDataStructure> {
                            return std::make_unique<VRLAffectationDataStructure>(c.GetAffectationsSet());
                        }});
}

int16_t VRLDizoroDetupUserAssistant::StepChequiers()
{
    SetPageTexts(43460, 43461);
    // Tighter than the other pages: the last line and the notes take two and three lines.
    CPUserAssistStaticText intro(this, {kDetupSpanPage, 0, 0, kDetupBelowCursor, 0, 28}, DetupText(43463));
    CPUserAssistStaticText first(this, {kDetupSpanPage, 0, 0, kDetupBelowCursor, 0, 15}, DetupText(43464));
    CPUserAssistStaticText count(this, {kDetupSpanPage, 0, 0, kDetupBelowCursor, 0, 15}, DetupText(43465));
    CPUserAssistStaticText next(this, {kDetupSpanPage, 0, 0, kDetupBelowCursor, 0, 26}, DetupText(43466));
    CPUserAssistButton button(this, {kDetupCentred, 0, 200, kDetupBelowCursor, 4, 20}, DetupText(43462));
    CPUserAssistStaticText note(this, {kDetupSpanPage, 0, 0, kDetupBelowCursor, 4, 39}, DetupText(43467));
    for (;;) {
        const int32_t hit = WaitItemHit();
        if (hit == button.GetAssistControlId()) {
            // The request holds only a pointer to this record, which therefore has to live until
            // the properties window returns.
            Chequier chequier;
            InitChequier(chequier);
            CPPrefsPaneRequest request;
            request.kind = CPPrefsPaneRequest::kAddRecord;
            request.name = DetupText(43468);
            request.data = &chequier;
            // Done here rather than through ShowProperties, which can only make a request to
            // modify a record, not one to add it.
            mCompte.SetPropertiesPane(int16_t(VRLComptePane::kChequiers));
            mCompte.ShowAccountProperties(&request);
        } else if (hit == kBackId || IsExitHit(hit)) {
            return int16_t(hit);
        }
    }
}

int16_t VRLDizoroDetupUserAssistant::StepModes()
{
    return RunListPage(
        {43469, 43470, 43471, 43472, 43473, 43474, 43475, 43476, kModeleModes, GroupPrefsPane::kModes,
         [](VRLCompte& c) -> CPResourceSet& { return c.GetModesSet(); },
         [](VRLUserPreferences& g) -> CPResourceSet& { return g.GetModesSet(); },
         [](VRLCompte& c) -> std::unique_ptr<CPDataStructure> {
             // Needs the cheque books as well as the modes, since a mode's record refers to a
             // cheque book by id.
             return std::make_unique<VRLModeDataStructure>(c.GetModesSet(), c.GetChequiersSet());
         }});
}

// Ties a payment mode to one cheque book, or marks it so that the book is chosen at entry. The
// first needs a selection in both lists, the second only a mode.
int16_t VRLDizoroDetupUserAssistant::RunChequierLinkPage()
{
    SetPageTexts(43477, 43478);
    CPResourceSet& modes = mCompte.GetModesSet();
    CPResourceSet& chequiers = mCompte.GetChequiersSet();
    CPUserAssistStaticText modesLabel(this, {kFromPageLeft, 0, 170, kDetupBelowCursor, 0, 15},
                                      DetupText(43483));
    CPUserAssistStaticText chequiersLabel(this, {kAfterPrevious, 5, 160, kLevelWithPrevious, 0, 15},
                                          DetupText(43481));
    CPUserAssistList modesList(this, {kFromPageLeft, 0, 160, kDetupBelowCursor, 5, 56}, 0);
    CPUserAssistList chequiersList(this, {kAfterPrevious, 15, 160, kLevelWithPrevious, 0, 56}, 0);
    CPUserAssistStaticText linkNote(this, {kFromPageLeft, 0, 210, kDetupBelowCursor, 10, 30},
                                    DetupText(43485));
    CPUserAssistButton link(this, {kToPageRight, 10, 120, kLevelWithPrevious, 5, 20}, DetupText(43479));
    CPUserAssistStaticText entryNote(this, {kFromPageLeft, 0, 210, kDetupBelowCursor, 5, 40},
                                     DetupText(43486));
    CPUserAssistButton atEntry(this, {kToPageRight, 10, 120, kLevelWithPrevious, 5, 20}, DetupText(43480));
    // Preselects the rows whose names match two stored texts, so that the usual pair is ready to
    // link. If an account has no such name, that list starts without a selection and the buttons
    // stay disabled accordingly.
    FillWithSet(modesList, modes, DetupText(43484));
    FillWithSet(chequiersList, chequiers, DetupText(43482));

    for (;;) {
        int16_t modeRow = 0;
        int16_t chequierRow = 0;
        const bool withMode = modesList.GetFirstSelectedRow(modeRow);
        const bool withChequier = chequiersList.GetFirstSelectedRow(chequierRow);
        link.SetEnabled(withMode && withChequier);
        atEntry.SetEnabled(withMode);
        const int32_t hit = WaitItemHit();
        // Tells the two actions apart for the shared code below. The selection is tested again
        // along with the hit, so no row is used unless one was really found.
        const bool linking = hit == link.GetAssistControlId() && withMode && withChequier;
        if (linking || (hit == atEntry.GetAssistControlId() && withMode)) {
            // Rows count from 0 and positions from 1: row 2 is position 3. The page rewrites
            // records but adds and removes none, so rows and positions stay in step.
            const int16_t modeId = modes.IdAt(int16_t(modeRow + 1), true);
            Mode mode;
            // Gives the record its default values first, as the read below may find nothing to
            // fill it with.
            InitMode(mode);
            modes.ReadRecordIfExists(modeId, &mode, sizeof mode);
            Str255 modeName;
            modes.GetName(modeId, modeName);
            Str255 message;
            if (linking) {
                const int16_t chequierId = chequiers.IdAt(int16_t(chequierRow + 1), true);
                Str255 chequierName;
                chequiers.GetName(chequierId, chequierName);
                // The two fields exclude each other: a fixed book clears the flag, and the flag in
                // the other branch clears the book. Setting one without the other would leave a
                // mode that says both.
                mode.chequierAtEntry = 0;
                mode.chequierId = chequierId;
                message = TextWithNames(43487, modeName, &chequierName);
            } else {
                mode.chequierAtEntry = 1;
                mode.chequierId = 0;
                message = TextWithNames(43488, modeName);
            }
            // The whole record goes back, with the fields not touched here as they were read.
            modes.WriteRecord(modeId, &mode, sizeof mode);
            SetCursorById(kCursorArrow);
            ShowMessage(message);
        } else if (hit == kBackId || IsExitHit(hit)) {
            return int16_t(hit);
        }
    }
}

// Imports one or more model files of operations into the account. Unlike RunListPage it has a
// single source, so the button depends on the selection alone.
int16_t VRLDizoroDetupUserAssistant::RunOperationsPage(const OperationsPage& page)
{
    SetPageTexts(page.title, page.explanation);
    CPUserAssistStaticText note(this, {kDetupSpanPage, 0, 0, kDetupBelowCursor, 5, 30}, DetupText(page.note));
    CPUserAssistList list(this, {kDetupCentred, 0, page.width, kDetupBelowCursor, 10, 69}, 0);
    CPUserAssistButton add(this, {kDetupCentred, 0, page.width, kDetupBelowCursor, 15, 20},
                           DetupText(page.add));
    std::vector<CPFileSpec> files;
    // Here too a row number doubles as the index into the files.
    VRLUserUserAssistant::ListModelFiles(uint8_t(page.kind), files, list);
    // Several files may be selected, and a single click on the button imports them all.
    list.SetSelectionMode(CPDialogListItem::kExtendedSelection);
    list.DeselectAll();
    for (;;) {
        int16_t row = 0;
        add.SetEnabled(list.GetFirstSelectedRow(row));
        const int32_t hit = WaitItemHit();
        // The lookup does more than test: it sets the row to the first selected one, where the
        // loop below starts.
        if (hit == add.GetAssistControlId() && list.GetFirstSelectedRow(row)) {
            CPResourceSet& set = page.set(mCompte);
            const std::unique_ptr<CPDataStructure> description = page.description(mCompte);
            SetCursorById(kCursorWait);
            bool imported = false;
            // The import stands to the left of the ||, so it runs for each selected file; the
            // other way round, the first success would stop the rest from being imported. One
            // failure does not stop the loop either.
            do
                imported = VRLContainer::ImportModeleFile(files[size_t(row)], set, *description) || imported;
            while (list.GetNextSelectedRow(row));
            SetCursorById(kCursorArrow);
            // One message for the whole batch, shown as soon as at least one file got in: with
            // three files and one failure it still appears.
            if (imported)
                ShowMessage(DetupText(page.added));
        } else if (hit == kBackId || IsExitHit(hit)) {
            return int16_t(hit);
        }
    }
}

int16_t VRLDizoroDetupUserAssistant::RunOpPredefiniesPage()
{
    return RunOperationsPage({43489, 43490, 43492, 43491, 43493, kModeleOpPreds, 200,
                              [](VRLCompte& c) -> CPResourceSet& { return c.GetOpPredsSet(); },
                              [](VRLCompte& c) -> std::unique_ptr<CPDataStructure> {
                                  // The description works on the lists of categories, assignments,
                                  // modes and targets besides the operations themselves, so an
                                  // import is not limited to the set passed as its target.
                                  return std::make_unique<VRLOpPredDataStructure>(
                                      c.GetOpPredsSet(), c.GetPredSsOpsSet(), c.GetSsOpPredsSet(),
                                      c.GetCategoriesSet(), c.GetAffectationsSet(), c.GetModesSet(),
                                      c.GetTargetsSet());
                              }});
}

int16_t VRLDizoroDetupUserAssistant::RunOpAutosPage()
{
    return RunOperationsPage({43494, 43495, 43497, 43496, 43498, kModeleOpAutos, 210,
                              [](VRLCompte& c) -> CPResourceSet& { return c.GetOpAutosSet(); },
                              [](VRLCompte& c) -> std::unique_ptr<CPDataStructure> {
                                  // Differs from the predefined operations in its first two sets
                                  // only; the third, GetSsOpPredsSet, is the same on both pages.
                                  return std::make_unique<VRLOpAutoDataStructure>(
                                      c.GetOpAutosSet(), c.GetAutosSsOpsSet(), c.GetSsOpPredsSet(),
                                      c.GetCategoriesSet(), c.GetAffectationsSet(), c.GetModesSet(),
                                      c.GetTargetsSet());
                              }});
}

int16_t VRLDizoroDetupUserAssistant::RunEndPage()
{
    SetPageTexts(43501, 43502);
    CPUserAssistStaticText first(this, {kDetupSpanPage, 0, 0, kDetupBelowCursor, 0, 30}, DetupText(43503));
    CPUserAssistStaticText second(this, {kDetupSpanPage, 0, 0, kDetupBelowCursor, 0, 30}, DetupText(43504));
    CPUserAssistStaticText third(this, {kDetupSpanPage, 0, 0, kDetupBelowCursor, 0, 30}, DetupText(43505));
    CPUserAssistStaticText fourth(this, {kDetupSpanPage, 0, 0, kDetupBelowCursor, 0, 30}, DetupText(43506));
    CPUserAssistStaticText last(this, {kDetupSpanPage, 0, 0, kDetupBelowCursor, 10, 30}, DetupText(43507));
    // There is nothing to press on this page but its navigation, so the plain wait is enough.
    return WaitPageEnd();
}

bool RunDizoroDetupAssistant(VRLCompte& compte)
{
    // Works directly on the caller's account, which must stay alive until Run returns.
    VRLDizoroDetupUserAssistant assistant(compte);
    return assistant.Run();
}
