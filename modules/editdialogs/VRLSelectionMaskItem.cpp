/*
 * Edits one criterion of the selection dialog at a time and turns it into list text and mask
 * values. The label, state and search items show their row of controls in Edit, wrap them in
 * objects that live for that call, and repeat RunEditLoop until it reports the end; the last hit
 * goes back to the caller. RunEditLoop deals with the buttons, list and pop-up common to the rows
 * and passes other hits to HandleHit. After each pass Edit copies the controls into the members,
 * except after a reset, when the controls are set instead.
 */
#include "modules/editdialogs/VRLSelectionMaskItem.h"

#include "foundation/CPDesktopShellServices.h"
#include "foundation/CPVariablesProvider.h"
#include "foundation/PStringFunctions.h"
#include "model/totals/VRLSelectionMask.h"
#include "modules/editdialogs/VRLSelectionMaskDialog.h"
#include "modules/editdialogs/VRLVariablesButtonItem.h"
#include "port/gui/DialogWindow.h"
#include "ui/dialogs/CPDialogCheckBox.h"
#include "ui/dialogs/CPDialogComboItem.h"
#include "ui/dialogs/CPDialogPopUpItem.h"
#include "ui/dialogs/CPDialogStaticTextItem.h"
#include "ui/dialogs/CPDialogTextItem.h"
#include "ui/dialogs/CPResourceSetPopUpItem.h"

#include <array>
#include <memory>

namespace {

// Label row.
constexpr int32_t kLabelName = 8;
constexpr int32_t kLabelField = 9;
constexpr int32_t kLabelConnector = 10;
constexpr int32_t kLabelConnectorButton = 11;
constexpr int32_t kLabelDico = 12;
// Search row.
constexpr int32_t kSearchName = 33;
constexpr int32_t kSearchMode = 34;
constexpr int32_t kSearchSplitLines = 36;
// Status row.
constexpr int32_t kFirstStateBox = 37;

constexpr int16_t kConnectorList = 39; // "et", "ou"
constexpr int16_t kConnectorOr = 2;
constexpr int16_t kSearchModesList = 40;
constexpr int16_t kTextOr = 17;             // 36517 "ou"
constexpr int16_t kTextAnd = 16;            // 36516 "et"
constexpr int16_t kTextWithSplitLines = 21; // 36521 ", et recherche dans les sous-opérations"
constexpr int16_t kRecordTextsList = 350;
constexpr std::array<int16_t, 3> kStateTexts{22, 25, 28}; // 35022 "Prévu", "Engagé", "Pointé"

void ReplaceBytes(Str255& text, uint8_t from, uint8_t to)
{
    uint8_t* bytes = text.GetPtr();
    for (int position = 1; position <= bytes[0]; ++position)
        if (bytes[position] == from)
            bytes[position] = to;
}

// Appends a part, cut so that the text stays within 255 characters.
void AppendCut(Str255& text, const Str255& part)
{
    InsertPString(text.GetPtr(), int16_t(text.GetLength() + 1), part.GetPtr());
}

} // namespace

// --- VRLSelectionMaskItem ---

VRLSelectionMaskItem::VRLSelectionMaskItem(VRLSelectionMaskDialog* dialog, int16_t list, int16_t index,
                                           int16_t textStyle)
    : mDialog(dialog), mTextStyle(textStyle), mIndex(dialog->RegisterItem())
{
    mName.InitFromStringTable(list, index);
}

VRLSelectionMaskItem::~VRLSelectionMaskItem() = default;

Str255& VRLSelectionMaskItem::GetSummary(Str255& summary, int16_t)
{
    summary.InitEmpty();
    return summary;
}

bool VRLSelectionMaskItem::HandleHit(int32_t hit)
{
    return mDialog->IsExitHit(hit);
}

// Reads no controls back. A reset is not redrawn here, because RunEditLoop has already done it.
int32_t VRLSelectionMaskItem::Edit()
{
    int32_t hit = 0;
    int16_t result = kEditEnded;
    do {
        result = RunEditLoop(hit);
        if (result != kEditReset)
            mDialog->RedrawCriteriaList(mIndex);
    } while (result != kEditEnded);
    return hit;
}

// Returns kEditEnded when the row is to be left, kEditChanged after a hit that may have changed a
// value, and kEditReset after Backspace. Hits that leave the row as it is, such as a refused
// validation, are handled without returning.
int16_t VRLSelectionMaskItem::RunEditLoop(int32_t& hit)
{
    VRLSelectionListItem& list = mDialog->GetCriteriaList();
    for (;;) {
        UpdateControls();
        // A double click on another row sets the request before this row ends, so the next item's
        // loop takes it and focuses its own field.
        if (mDialog->TakeFocusRequest())
            if (VRLSelectionMaskItem* item = mDialog->GetCriterionItem(mIndex))
                item->Focus();
        // A Backspace flag left from an earlier hit would turn a plain click in the list into a
        // reset.
        list.ClearResetRequest();
        hit = mDialog->WaitItemHit();
        switch (hit) {
        case CPDialog::kOkId:
            if (mDialog->ValidateAllItems())
                return kEditEnded;
            continue;
        case VRLSelectionMaskDialog::kMemorizeId:
        case VRLSelectionMaskDialog::kRenameId:
            // The row's values are taken in before the selection is stored or renamed: a value
            // the field refuses stays, with its message, never stored as another number.
            if (mDialog->ValidateAllItems())
                return kEditEnded;
            continue;
        // These leave without validation, so a refused value cannot hold the user in the row. The
        // label, state and search items still read their controls after this return, so a reset of
        // the criteria has to follow Edit, not precede it.
        case CPDialog::kCancelId:
        case VRLSelectionMaskDialog::kResetId:
            return kEditEnded;
        case VRLSelectionMaskDialog::kCriteriaListId: {
            if (list.IsResetRequested()) {
                Reset();
                mDialog->RedrawCriteriaList(mIndex);
                return kEditReset;
            }
            mDialog->IsExitHit(hit);
            int16_t row = 0;
            // With no selection the edited row is selected again and the test below sees no change
            // of row: for item 2, row becomes 2 and the edit goes on.
            if (!list.GetFirstSelectedRow(row)) {
                row = mIndex;
                list.SelectOnlyRow(row);
            }
            if (row == mIndex)
                continue;
            // Another row is edited only once every value of this one is valid.
            if (mDialog->ValidateAllItems()) {
                mDialog->RedrawCriteriaList(mIndex);
                return kEditEnded;
            }
            // The value was refused, so the selection returns to the row whose controls are still
            // shown.
            list.SelectOnlyRow(mIndex);
            continue;
        }
        case VRLSelectionMaskDialog::kSelectionsId: {
            mDialog->IsExitHit(hit);
            CPResourceSetPopUpItem& selections = mDialog->GetSelectionsPopUp();
            if (!selections.IsChanged())
                continue;
            // Cleared at once, or a later hit on the pop-up without a new choice would end the
            // edit again.
            selections.SetChanged(false);
            return kEditEnded;
        }
        // A hit of 0 is passed to HandleHit too but does not count as an edit: the pop-up keeps
        // the entry it shows.
        default: {
            // The hit is handled first: it may be the pending message of its control.
            const bool ends = HandleHit(hit);
            // The criteria no longer match a stored selection.
            if (hit != 0)
                mDialog->ShowSelectionsEntry(VRLSelectionMaskDialog::kEntryCustom);
            if (ends)
                return kEditEnded;
            // The item's members may still hold the values from before the hit; Edit reads the
            // controls after this return and redraws the row again.
            mDialog->RedrawCriteriaList(mIndex);
            return kEditChanged;
        }
        }
    }
}

// --- VRLSelMaskLibelleItem ---

VRLSelMaskLibelleItem::VRLSelMaskLibelleItem(VRLSelectionMaskDialog* dialog, int16_t list, int16_t index)
    : VRLSelectionMaskItem(dialog, list, index, kStyleBold)
{
}

// The first argument is ignored. The connector is set before the pattern is converted, as the
// separator to show goes with it: with "ou", each kLabelSeparator in the pattern becomes '|'.
void VRLSelMaskLibelleItem::SetCriterion(int16_t, uint8_t connector, const uint8_t* pattern)
{
    mOr = connector != 0;
    mPattern = Str255(pattern);
    ReplaceBytes(mPattern, kLabelSeparator, CurrentSeparator());
}

// Expands a copy, so the criterion keeps its variables for the next edit. Separators are converted
// last and so include those that the expansion brought in. With no provider the variables go out
// as typed. The target needs room for the length byte and the whole text.
void VRLSelMaskLibelleItem::GetCriterion(uint8_t& connector, uint8_t* pattern,
                                         CPVariablesProvider* variables) const
{
    connector = mOr ? 1 : 0;
    Str255 text = mPattern;
    if (variables != nullptr)
        ExpandVariables(text, true, *variables);
    ReplaceBytes(text, CurrentSeparator(), kLabelSeparator);
    CopyPString(pattern, text.GetPtr());
}

Str255& VRLSelMaskLibelleItem::GetSummary(Str255& summary, int16_t)
{
    summary = mPattern;
    return summary;
}

void VRLSelMaskLibelleItem::SetConnectorCaption()
{
    if (mConnectorButton != nullptr)
        mConnectorButton->SetTitle(Str255::FromStringTable(kRowNamesList, mOr ? kTextOr : kTextAnd));
}

int32_t VRLSelMaskLibelleItem::Edit()
{
    mDialog->ShowItems(kLabelName, kLabelDico, true);
    CPDialogStaticTextItem name(mDialog, kLabelName, mName, true);
    CPDialogTextItem field(mDialog, kLabelField, mPattern, true, CPDialogTextItem::kMaxLength);
    CPDialogPopUpItem connector(mDialog, kLabelConnector, kConnectorList, mOr ? kConnectorOr : 1);
    CPDialogControlItem connectorButton(mDialog, kLabelConnectorButton);
    std::unique_ptr<VRLVariablesButtonItem> dico;
    CPVariablesProvider* variables = mDialog->GetVariablesProvider();
    CPResourceSet* dictionary = mDialog->GetDictionarySet();
    if (variables != nullptr && dictionary != nullptr)
        dico =
            std::make_unique<VRLVariablesButtonItem>(mDialog, kLabelDico, kLabelField, variables, dictionary,
                                                     &mProposedWord, mDialog->GetDialogPosition());
    mDialog->EnableControl(kLabelDico, dico != nullptr);
    // HandleHit and Focus reach the controls through these pointers. The controls are locals of
    // this call, so the pointers must be null again before it returns.
    mField = &field;
    mConnector = &connector;
    mConnectorButton = &connectorButton;
    SetConnectorCaption();

    int32_t hit = 0;
    int16_t result = kEditEnded;
    do {
        result = RunEditLoop(hit);
        // Reset has emptied the pattern, so the field is emptied to match; reading it here would
        // bring the old text back.
        if (result == kEditReset) {
            field.SetText(Str255());
            connector.SetSelection(mOr ? kConnectorOr : 1);
        } else {
            field.GetText(mPattern);
            mOr = connector.GetSelection() == kConnectorOr;
            mDialog->RedrawCriteriaList(mIndex);
        }
    } while (result != kEditEnded);

    mField = nullptr;
    mConnector = nullptr;
    mConnectorButton = nullptr;
    dico.reset();
    mDialog->ShowItems(kLabelName, kLabelDico, false);
    return hit;
}

bool VRLSelMaskLibelleItem::HandleHit(int32_t hit)
{
    switch (hit) {
    case kLabelConnector: {
        mDialog->IsExitHit(hit);
        mOr = mConnector->GetSelection() == kConnectorOr;
        SetConnectorCaption();
        Str255 text;
        mField->GetText(text);
        // mOr is already the new connector, so the byte looked for is the old one: changing to
        // "ou" turns "pain&lait" into "pain|lait". Every such byte is changed, whether typed or
        // put in by the button.
        ReplaceBytes(text, mOr ? '&' : '|', CurrentSeparator());
        mField->SetText(text);
        return false;
    }
    case kLabelConnectorButton:
        mField->ReplaceSelection(mConnector->GetSelection() == kConnectorOr ? uint8_t('|') : uint8_t('&'));
        return false;
    case kLabelDico:
        // The selected word is the one the chooser proposes.
        mField->GetSelectedText(mProposedWord);
        // The chooser button was given the address of mProposedWord in Edit, so the word must be
        // in place before the hit is passed on.
        mDialog->IsExitHit(hit);
        return false;
    default:
        return VRLSelectionMaskItem::HandleHit(hit);
    }
}

void VRLSelMaskLibelleItem::Reset()
{
    mPattern.InitEmpty();
}

void VRLSelMaskLibelleItem::Focus()
{
    if (mField != nullptr)
        mField->SelectAll();
}

// --- VRLSelMaskStateItem ---

VRLSelMaskStateItem::VRLSelMaskStateItem(VRLSelectionMaskDialog* dialog, int16_t list, int16_t index,
                                         int16_t count)
    : VRLSelectionMaskItem(dialog, list, index, kStyleBold), mCount(count)
{
    Reset();
}

// States beyond mCount have no box and are forced to true: with an mCount of 2, a call with
// (false, true, false) stores false, true, true.
void VRLSelMaskStateItem::SetCriterion(bool a, bool b, bool c)
{
    mStates[0] = mCount >= 1 ? a : true;
    mStates[1] = mCount >= 2 ? b : true;
    mStates[2] = mCount >= 3 ? c : true;
}

void VRLSelMaskStateItem::GetCriterion(uint8_t* a, uint8_t* b, uint8_t* c) const
{
    uint8_t* outputs[] = {a, b, c};
    for (int index = 0; index < 3; ++index)
        if (outputs[index] != nullptr)
            *outputs[index] = mStates[index] ? 1 : 0;
}

// Nothing checked gives "-", everything checked gives an empty text, and otherwise the labels are
// joined: first and third set gives "Prévu, Pointé" in the status row.
Str255& VRLSelMaskStateItem::GetSummary(Str255& summary, int16_t)
{
    summary.InitEmpty();
    int set = 0;
    for (int index = 0; index < mCount; ++index)
        if (mStates[index])
            ++set;
    if (set == 0) {
        summary = Str255::FromBytes("-");
        return summary;
    }
    if (set == mCount)
        return summary;
    for (int index = 0; index < mCount; ++index) {
        if (!mStates[index])
            continue;
        if (summary.GetLength() > 0)
            AppendCut(summary, Str255::FromBytes(", "));
        AppendCut(summary, mLabels[index]);
    }
    return summary;
}

int32_t VRLSelMaskStateItem::Edit()
{
    // Three states take boxes 37 to 39, two take 37 and 38. The array of boxes holds three, so
    // mCount must not be greater.
    const int32_t lastBox = kFirstStateBox + mCount - 1;
    mDialog->ShowItems(kFirstStateBox, lastBox, true);
    std::array<std::unique_ptr<CPDialogCheckBox>, 3> boxes;
    for (int index = 0; index < mCount; ++index) {
        boxes[size_t(index)] = std::make_unique<CPDialogCheckBox>(mDialog, kFirstStateBox + index);
        boxes[size_t(index)]->SetTitle(mLabels[index]);
        boxes[size_t(index)]->SetChecked(mStates[index]);
    }
    int32_t hit = 0;
    int16_t result = kEditEnded;
    do {
        result = RunEditLoop(hit);
        for (int index = 0; index < mCount; ++index) {
            if (result == kEditReset)
                boxes[size_t(index)]->SetChecked(mDefaults[index]);
            else
                mStates[index] = boxes[size_t(index)]->IsChecked();
        }
        if (result != kEditReset)
            mDialog->RedrawCriteriaList(mIndex);
    } while (result != kEditEnded);
    for (auto& box : boxes)
        box.reset();
    mDialog->ShowItems(kFirstStateBox, lastBox, false);
    return hit;
}

void VRLSelMaskStateItem::Reset()
{
    for (int index = 0; index < 3; ++index)
        mStates[index] = mDefaults[index];
}

VRLSelMaskStatusOpItem::VRLSelMaskStatusOpItem(VRLSelectionMaskDialog* dialog, int16_t list, int16_t index)
    : VRLSelMaskStateItem(dialog, list, index, 3)
{
    for (size_t state = 0; state < kStateTexts.size(); ++state)
        mLabels[state].InitFromStringTable(kRecordTextsList, kStateTexts[state]);
    Reset();
}

// --- VRLSelMaskSearchItem ---

VRLSelMaskSearchItem::VRLSelMaskSearchItem(VRLSelectionMaskDialog* dialog, int16_t list, int16_t index)
    : VRLSelectionMaskItem(dialog, list, index, kStyleItalic)
{
    Reset();
}

// The mode's value is also its entry number in the list. The summary is not empty while the list
// has text for it, so the row's name stays out of grey.
Str255& VRLSelMaskSearchItem::GetSummary(Str255& summary, int16_t)
{
    if (!GetIndexedString(kSearchModesList, mSearchMode, summary))
        summary.InitEmpty();
    if (mSplitLines)
        AppendCut(summary, Str255::FromStringTable(kRowNamesList, kTextWithSplitLines));
    return summary;
}

// Falls back to the stored mode for an entry out of range or not offered. A stored list mode is
// still accepted when mListModes is false: with kSearchInList stored, it stays, but a change to
// kSearchRemoveFromList is refused.
int16_t VRLSelMaskSearchItem::ReadMode(const CPDialogComboItem& combo) const
{
    const int16_t entry = combo.GetSelection();
    if (entry < VRLSelectionMask::kSearchInAccount || entry > VRLSelectionMask::kSearchRemoveFromList)
        return mSearchMode;
    // The modes acting on the caller's list are taken only where the caller offers them.
    if (entry != VRLSelectionMask::kSearchInAccount && !mListModes && entry != mSearchMode)
        return mSearchMode;
    return entry;
}

int32_t VRLSelMaskSearchItem::Edit()
{
    mDialog->ShowItems(kSearchName, kSearchSplitLines, true);
    CPDialogStaticTextItem name(mDialog, kSearchName, mName, true);
    CPDialogComboItem mode(mDialog, kSearchMode, 0, kSearchModesList, mSearchMode,
                           mDialog->GetDialogPosition());
    CPDialogCheckBox splitLines(mDialog, kSearchSplitLines, mSplitLines);
    for (int16_t entry = VRLSelectionMask::kSearchInList; entry <= VRLSelectionMask::kSearchRemoveFromList;
         ++entry)
        mode.SetItemEnabled(entry, mListModes);
    // Disabled, the box still shows mSplitLines and is read back after each hit, so the value is
    // kept.
    mDialog->EnableControl(kSearchSplitLines, mSplitOption);

    int32_t hit = 0;
    int16_t result = kEditEnded;
    do {
        result = RunEditLoop(hit);
        if (result == kEditReset) {
            mode.SetSelection(VRLSelectionMask::kSearchInAccount);
            splitLines.SetChecked(false);
        } else {
            mSearchMode = ReadMode(mode);
            // Puts the accepted mode back on display when ReadMode refused the entry chosen.
            mode.SetSelection(mSearchMode);
            mSplitLines = splitLines.IsChecked();
            mDialog->RedrawCriteriaList(mIndex);
        }
    } while (result != kEditEnded);
    mDialog->ShowItems(kSearchName, kSearchSplitLines, false);
    return hit;
}

void VRLSelMaskSearchItem::Reset()
{
    mSearchMode = VRLSelectionMask::kSearchInAccount;
    mSplitLines = true;
}

void VRLSelMaskSearchItem::Focus()
{
    mDialog->GetWindow()->SetFocusControl(kSearchMode);
}
