/*
 * Moves a selection mask between its caller, twelve criterion items and the stored selections. Run
 * loads the caller's mask, then lets the selected row's item handle input until a control is hit,
 * and acts on that control. Choosing "Tout", a stored selection or a reset first sets the user's
 * own criteria aside in a held mask, which the custom entry brings back. Two flags decide what is
 * set aside: whether the items show custom criteria, and whether they were edited since the last
 * load. The items must be built before a mask is loaded or stored.
 */
#include "modules/editdialogs/VRLOpSelectionMaskDialog.h"

#include "foundation/CPDialogServices.h"
#include "foundation/CPErrorCode.h"
#include "foundation/CPException.h"
#include "model/account/VRLSelectionMaskSet.h"
#include "model/group/VRLUserPreferences.h"
#include "model/totals/VRLSelectionMask.h"
#include "modules/editdialogs/VRLSelMaskLimitItem.h"
#include "modules/editdialogs/VRLSelMaskListItem.h"
#include "modules/editdialogs/VRLSelectionHandler.h"
#include "modules/editdialogs/VRLSelectionMaskItem.h"
#include "ui/dialogs/CPResourceSetPopUpItem.h"
#include "ui/dialogs/CPStackDialogPos.h"

#include <cstring>

namespace {

constexpr int16_t kRowNamesList = VRLSelectionMaskItem::kRowNamesList;
constexpr int16_t kTextSelectionName = 14;    // 36514 "Nom de la sélection :"
constexpr int16_t kTextReplaceSelection = 15; // 36515 "Remplacer la sélection de même nom ?"
// Rows: text list 365, index, and the limit-mode list of the range rows.
constexpr int16_t kRowLabel = 2;
constexpr int16_t kRowDate = 4;
constexpr int16_t kRowPiece = 5;
constexpr int16_t kRowModes = 6;
constexpr int16_t kRowCategories = 7;
constexpr int16_t kRowAffectations = 8;
constexpr int16_t kRowMonths = 9;
constexpr int16_t kRowStatus = 10;
constexpr int16_t kRowPointedDate = 11;
constexpr int16_t kRowStatement = 12;
constexpr int16_t kRowSearch = 13;
constexpr int16_t kDateModesList = 34;
constexpr int16_t kPieceModesList = 35;
constexpr int16_t kPointedDateModesList = 36;
constexpr int16_t kStatementModesList = 37;

// Stands in for the group's window position when no group is current.
WindowPosition sCentred{-1, -1};

} // namespace

// The items are not built here; the derived constructors call BuildItems, and until then the item
// pointers are null.
VRLOpSelectionMaskDialog::VRLOpSelectionMaskDialog(VRLSelectionHandler& handler, bool renameMode)
    : VRLSelectionMaskDialog(handler.GetSelectionsSet(), renameMode,
                             CurrentGroupe != nullptr ? *CurrentGroupe->GetWindowPosition3() : sCentred),
      mSelections(handler.GetSelectionsSet()), mHandler(handler)
{
}

VRLOpSelectionMaskDialog::~VRLOpSelectionMaskDialog() = default;

void VRLOpSelectionMaskDialog::BuildItems()
{
    // Without a window the item pointers stay null, so LoadMask, StoreMask and Run need a dialog
    // that has one.
    if (!HasWindow())
        return;
    VRLSelectionListItem& list = GetCriteriaList();
    list.BeginUpdate();
    // The order of creation is the order of the rows. A further criterion needs its place here and
    // its own lines in LoadMask and StoreMask.
    mLabel = MakeItem<VRLSelMaskLibelleItem>(kRowNamesList, kRowLabel);
    mAmount = MakeItem<VRLSelMaskDepRecItem>(VRLSelMaskLimitItem::kAmountModesList);
    mDate = MakeItem<VRLSelMaskDateItem>(kRowNamesList, kRowDate, kDateModesList);
    mPiece = MakeItem<VRLSelMaskNoPieceItem>(kRowNamesList, kRowPiece, kPieceModesList);
    mModes = MakeItem<VRLSelMaskResItem>(kRowNamesList, kRowModes, &mHandler.GetModesSet());
    mCategories = MakeItem<VRLSelMaskResItem>(kRowNamesList, kRowCategories, &mHandler.GetCategoriesSet());
    mAffectations =
        MakeItem<VRLSelMaskResItem>(kRowNamesList, kRowAffectations, &mHandler.GetAffectationsSet());
    mMonths = MakeItem<VRLSelMaskMonthItem>(kRowNamesList, kRowMonths);
    mStatus = MakeItem<VRLSelMaskStatusOpItem>(kRowNamesList, kRowStatus);
    mPointedDate = MakeItem<VRLSelMaskDateItem>(kRowNamesList, kRowPointedDate, kPointedDateModesList);
    mStatement = MakeItem<VRLSelMaskReleveItem>(kRowNamesList, kRowStatement, kStatementModesList);
    mSearch = MakeItem<VRLSelMaskSearchItem>(kRowNamesList, kRowSearch);
    list.EndUpdate();
}

CPVariablesProvider* VRLOpSelectionMaskDialog::GetVariablesProvider()
{
    return &mHandler.GetVariablesProvider();
}

CPResourceSet* VRLOpSelectionMaskDialog::GetDictionarySet()
{
    return &mHandler.GetDictionarySet();
}

void VRLOpSelectionMaskDialog::LoadMask(const VRLSelectionMask& mask, bool splitDefault)
{
    mLabel->SetCriterion(mask.labelMode, mask.labelConnector, mask.label);
    mAmount->SetCriterion(mask.amountKind, mask.amountMode, mask.amountLow, mask.amountHigh);
    mDate->SetCriterion(mask.dateMode, mask.dateLow, mask.dateHigh);
    mPiece->SetCriterion(mask.pieceMode, mask.pieceLow, mask.pieceHigh);
    mModes->SetCriterion(mask.modes);
    mCategories->SetCriterion(mask.categories);
    mAffectations->SetCriterion(mask.affectations);
    mMonths->SetCriterion(mask.months);
    mStatus->SetCriterion(mask.planned != 0, mask.committed != 0, mask.ticked != 0);
    mPointedDate->SetCriterion(mask.pointedDateMode, mask.pointedDateLow, mask.pointedDateHigh);
    mStatement->SetCriterion(mask.statementMode, mask.statementLow, mask.statementHigh);
    mSearch->SetSearchMode(mask.searchMode);
    // The default can only switch split lines on: a mask that has them keeps them even when the
    // default is false.
    mSearch->SetSplitLines(mask.splitLines != 0 || splitDefault);
}

void VRLOpSelectionMaskDialog::StoreMask(VRLSelectionMask& mask)
{
    // Packed fields go through locals.
    uint8_t connector = 0;
    mLabel->GetCriterion(connector, mask.label, &mHandler.GetVariablesProvider());
    mask.labelConnector = connector;

    int16_t kind = 0;
    // This one local serves each range criterion in turn, so it must be copied into the mask
    // before the next call overwrites it.
    int16_t mode = 0;
    // The bounds start from the mask's present values, so one that the item does not write keeps
    // its value.
    double low = mask.amountLow;
    double high = mask.amountHigh;
    mAmount->GetCriterion(kind, mode, low, high);
    mask.amountKind = kind;
    mask.amountMode = mode;
    mask.amountLow = low;
    mask.amountHigh = high;

    mDate->GetCriterion(mode, mask.dateLow, mask.dateHigh);
    mask.dateMode = mode;
    mPiece->GetCriterion(mode, mask.pieceLow, mask.pieceHigh);
    mask.pieceMode = mode;

    // The mask's own handle goes in, and whatever handle the local holds afterwards is stored
    // back, so a handle replaced during the call is not lost. The same local then serves
    // categories and affectations.
    Handle ids = mask.modes;
    mModes->GetCriterion(&ids);
    mask.modes = ids;
    ids = mask.categories;
    mCategories->GetCriterion(&ids);
    mask.categories = ids;
    ids = mask.affectations;
    mAffectations->GetCriterion(&ids);
    mask.affectations = ids;

    mMonths->GetCriterion(mask.months);
    uint8_t planned = 0;
    uint8_t committed = 0;
    uint8_t ticked = 0;
    mStatus->GetCriterion(&planned, &committed, &ticked);
    mask.planned = planned;
    mask.committed = committed;
    mask.ticked = ticked;

    mPointedDate->GetCriterion(mode, mask.pointedDateLow, mask.pointedDateHigh);
    mask.pointedDateMode = mode;
    mStatement->GetCriterion(mode, mask.statementLow, mask.statementHigh);
    mask.statementMode = mode;
    mask.searchMode = mSearch->GetSearchMode();
    mask.splitLines = mSearch->GetSplitLines() ? 1 : 0;
}

void VRLOpSelectionMaskDialog::KeepCustomMask()
{
    // Unedited contents of "Tout" or a stored selection are not the user's own and must not
    // replace the held mask. For example, own criteria are kept when "Tout" is chosen and survive
    // a following choice of selection A; but if A is then edited, choosing B keeps the edited A
    // instead.
    if (!mItemsAreCustom && !AreCriteriaEdited())
        return;
    if (!mCustomMask)
        mCustomMask = std::make_unique<VRLSelectionMask>();
    StoreMask(*mCustomMask);
}

void VRLOpSelectionMaskDialog::RestoreCustomMask()
{
    // The split default is passed as false so that the split setting comes back exactly as it was
    // kept.
    if (mCustomMask)
        LoadMask(*mCustomMask, false);
}

int16_t VRLOpSelectionMaskDialog::SelectionNamed(const Str255& name)
{
    // The storage raises for a name it lacks.
    return mSelections.NameExists(name) ? mSelections.IdByName(name) : 0;
}

void VRLOpSelectionMaskDialog::ResetAllItems()
{
    for (int16_t index = 0; index < GetCriterionCount(); ++index)
        GetCriterionItem(index)->Reset();
}

bool VRLOpSelectionMaskDialog::AskSelectionName(Str255& name)
{
    // The question works on a copy, so cancelling or giving an empty answer leaves the caller's
    // name as it was.
    Str255 answer = name;
    if (!AskText(Str255::FromStringTable(kRowNamesList, kTextSelectionName), answer) ||
        answer.GetLength() == 0)
        return false;
    name = answer;
    return true;
}

bool VRLOpSelectionMaskDialog::MemorizeMask(Str255& name)
{
    Str255 chosen;
    mSelections.GetUntitledName(chosen);
    if (!AskSelectionName(chosen))
        return false;
    VRLSelectionMask stored;
    StoreMask(stored);
    int16_t id = SelectionNamed(chosen);
    // Answering no does not cancel: the criteria are then added as a new selection under a new id.
    // Only cancelling the name question stores nothing.
    if (id != 0 && AskYesNo(Str255::FromStringTable(kRowNamesList, kTextReplaceSelection))) {
        mSelections.WriteRecord(id, stored);
    } else {
        id = mSelections.NewUniqueId();
        mSelections.AddRecord(id, chosen, stored, nullptr);
    }
    GetSelectionsPopUp().SetSelection(id);
    GetSelectionsPopUp().SetChanged(false);
    // The name is read back from the set, so the title and the caller show what was actually
    // stored.
    mSelections.GetName(id, name);
    SetTitle(name);
    return true;
}

bool VRLOpSelectionMaskDialog::LoadSavedMask(int16_t id)
{
    if (id == 0 || !mSelections.Exists(id))
        return false;
    // Read into a local first: the items are touched only once the whole record has been read, so
    // a failed read leaves them as they were.
    VRLSelectionMask stored;
    try {
        // Both exception types count as an unreadable selection; others pass through to the
        // caller.
        mSelections.ReadRecord(id, stored);
    } catch (const CPException&) {
        return false;
    } catch (const CPErrorCode&) {
        return false;
    }
    LoadMask(stored, false);
    return true;
}

bool VRLOpSelectionMaskDialog::Run(Str255& name, VRLSelectionMask& mask, bool listModes, bool splitOption,
                                   bool splitDefault)
{
    // Lives until Run returns, whichever exit is taken.
    CPStackDialogPos position(this,
                              CurrentGroupe != nullptr ? CurrentGroupe->GetWindowPosition3() : &sCentred);
    // A name without a stored selection shows the custom entry; an empty name leaves the title and
    // the pop-up alone.
    if (name.GetLength() > 0) {
        SetTitle(name);
        const int16_t id = SelectionNamed(name);
        if (id != 0)
            GetSelectionsPopUp().SetSelection(id);
        else
            ShowSelectionsEntry(kEntryCustom);
        GetSelectionsPopUp().SetChanged(false);
    }
    mSearch->SetListModes(listModes);
    mSearch->SetSplitOption(splitOption);
    LoadMask(mask, splitDefault);
    GetCriteriaList().SelectOnlyRow(0);
    // Comes after the load, so that filling the items does not count as editing. In a new dialog
    // the items still count as custom, so the first "Tout" keeps the caller's mask even if nothing
    // was edited.
    ClearCriteriaEdited();
    Show();

    for (;;) {
        // Read anew on each turn, since the last hit may have selected another row.
        const int16_t row = GetSelectedRow();
        const int32_t hit = GetCriterionItem(row)->Edit();
        switch (hit) {
        case kOkId:
            // When an item refuses its input the dialog stays open and the caller's mask is
            // unchanged.
            if (ValidateAllItems()) {
                StoreMask(mask);
                return true;
            }
            break;
        case kCancelId:
            return false;
        case kMemorizeId:
            MemorizeMask(name);
            break;
        case kRenameId:
            // Changes only the caller's name and the title, at once and even if the dialog is
            // later cancelled; no stored selection is renamed.
            if (name.GetLength() > 0 && AskSelectionName(name))
                SetTitle(name);
            break;
        case kCriteriaListId:
            break;
        case kSelectionsId: {
            // The remembered entry tells "Tout" and the custom entry from the stored selections;
            // for those, GetSelection below gives the id.
            const int16_t entry = GetSelectionsPopUp().GetRememberedSelection();
            if (entry == kEntryAll) {
                // Must come before the reset, which would otherwise wipe the criteria to be kept.
                KeepCustomMask();
                ResetAllItems();
                mItemsAreCustom = false;
                ClearCriteriaEdited();
                ShowSelectionsEntry(kEntryAll);
            } else if (entry == kEntryCustom) {
                // With nothing held, choosing the custom entry leaves the items as they are.
                if (mCustomMask) {
                    RestoreCustomMask();
                    // The items are the user's own again, so the next choice of another entry
                    // stores them afresh.
                    mCustomMask.reset();
                    mItemsAreCustom = true;
                }
            } else {
                KeepCustomMask();
                if (LoadSavedMask(GetSelectionsPopUp().GetSelection())) {
                    mItemsAreCustom = false;
                    ClearCriteriaEdited();
                } else {
                    // Nothing was loaded: the items still show the user's criteria.
                    ShowSelectionsEntry(kEntryCustom);
                }
            }
            // Clears the mark left by the user's choice or by the entry set above.
            GetSelectionsPopUp().SetChanged(false);
            RedrawCriteriaList();
            break;
        }
        case kResetId:
            // The same steps as choosing "Tout", with the pop-up then moved to that entry.
            KeepCustomMask();
            ResetAllItems();
            mItemsAreCustom = false;
            ClearCriteriaEdited();
            RedrawCriteriaList();
            ShowSelectionsEntry(kEntryAll);
            break;
        default:
            if (IsExitHit(hit))
                return false;
            break;
        }
    }
}

// The account is not used: all sets and providers come from the handler.
VRLDizoroDelectionMaskDialog::VRLDizoroDelectionMaskDialog(VRLCompte&, VRLSelectionHandler& handler,
                                                           bool renameMode)
    : VRLOpSelectionMaskDialog(handler, renameMode)
{
    BuildItems();
}

// Differs from the account's dialog only in its first parameter, which is likewise unused.
VRLUserSelectionMaskDialog::VRLUserSelectionMaskDialog(VRLUserPreferences&, VRLSelectionHandler& handler,
                                                       bool renameMode)
    : VRLOpSelectionMaskDialog(handler, renameMode)
{
    BuildItems();
}
