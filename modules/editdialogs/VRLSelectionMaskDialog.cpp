/*
 * Draws the criteria list of the selection dialog and keeps its rows, items and stored-selections
 * pop-up in step. Each item registers while it is constructed, which adds its list row, and is
 * stored right after, so that row, index and item share one number. Backspace and double clicks in
 * the list are not acted on here: they set flags that the edited item's loop reads and clears. The
 * pop-up is also moved by the code, so its changed flag is cleared after such a move to tell it
 * from a choice of the user.
 */
#include "modules/editdialogs/VRLSelectionMaskDialog.h"

#include "foundation/CPException.h"
#include "foundation/CPResourceSet.h"
#include "modules/editdialogs/VRLSelectionMaskItem.h"
#include "ui/dialogs/CPDialogGroupItem.h"
#include "ui/dialogs/CPResourceSetPopUpItem.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/ShapeDrawing.h"
#include "ui/views/TextDrawing.h"

namespace {

constexpr int16_t kSelectionEntriesList = 42; // "Tout", "Personnalisée"
constexpr int32_t kSelectionMaskWhite = 65535;
constexpr int32_t kShadowColor = 16;
constexpr int16_t kFontMSSansSerif = 1;
constexpr int16_t kSizeNine = 9;
constexpr int16_t kNameLeft = 3;
constexpr int16_t kBaseline = 11;
constexpr uint8_t kBackspace = 8;

// The first and last controls of each editing row, and the control its top is aligned by.
struct EditingRow {
    int32_t first;
    int32_t last;
    int32_t alignedBy;
};
constexpr EditingRow kMovedRows[] = {{13, 20, 13}, {21, 23, 21}, {24, 32, 30}, {33, 36, 33}, {37, 39, 37}};

} // namespace

VRLSelectionListItem::VRLSelectionListItem(VRLSelectionMaskDialog* dialog)
    : CPDialogTextListItem(dialog, VRLSelectionMaskDialog::kCriteriaListId), mOwner(dialog)
{
    SetRowHeight(kRowHeight);
}

void VRLSelectionListItem::OnKey(uint8_t key, int16_t modifiers)
{
    // Backspace does not reach the base class; the flag makes the next list hit in the edit loop
    // reset the criterion.
    if (key == kBackspace) {
        mResetRequest = true;
        return;
    }
    CPDialogTextListItem::OnKey(key, modifiers);
}

bool VRLSelectionListItem::DoubleClickRow(int16_t)
{
    mOwner->RequestFocus();
    return false;
}

Str255& VRLSelectionListItem::GetRowText(int16_t row, Str255& text) const
{
    const VRLSelectionMaskItem* item = mOwner->GetCriterionItem(row);
    // A row can exist for a moment without its item, as RegisterItem adds it before MakeItem
    // stores the item.
    if (item == nullptr)
        text.InitEmpty();
    else
        text = const_cast<VRLSelectionMaskItem*>(item)->GetName();
    return text;
}

void VRLSelectionListItem::DrawRow(CPGraphicEnv& env, int16_t row, const Rect& rect, bool selected)
{
    SetForeColor(env, kSelectionMaskWhite, kSelectionMaskWhite, kSelectionMaskWhite);
    PaintRect(env, rect);
    ResetGraphicEnv(env);
    VRLSelectionMaskItem* item = mOwner->GetCriterionItem(row);
    if (item == nullptr)
        return;
    Str255 name;
    GetRowText(row, name);
    Str255 summary;
    // With a row from 0 to 400 the width is 290, so a summary starting at 94 ends by 384.
    item->GetSummary(summary, int16_t(rect.right - kSummaryMargin));
    // A criterion that selects everything has its name in grey.
    if (summary.GetLength() == 0)
        SetForeToSystemColor(env, kShadowColor);
    SetTextStyle(env, kFontMSSansSerif, kSizeNine, item->GetTextStyle(), 0);
    DrawString(env, int16_t(rect.left + kNameLeft), int16_t(rect.top + kBaseline), name.GetPtr());
    SetTextFace(env, 0);
    DrawString(env, int16_t(rect.left + kSummaryLeft), int16_t(rect.top + kBaseline), summary.GetPtr());
    ResetGraphicEnv(env);
    CPDialogListItem::DrawRow(env, row, rect, selected);
}

VRLSelectionMaskDialog::VRLSelectionMaskDialog(CPResourceSet& selections, bool renameMode,
                                               WindowPosition position)
    : CPDialog(kTemplateId, nullptr, nullptr, kOkId, kCancelId), mRenameMode(renameMode), mPosition(position)
{
    // Without a window the controls stay null, which is why RegisterItem, RedrawCriteriaList and
    // ShowSelectionsEntry test them.
    if (!HasWindow())
        return;
    mSelections = std::make_unique<CPResourceSetPopUpItem>(
        this, kSelectionsId, &selections, kSelectionEntriesList, 0, false, false, false, false);
    mCriteriaList = std::make_unique<VRLSelectionListItem>(this);
    mRowGroup = std::make_unique<CPDialogGroupBoxItem>(this, kRowGroupId, kFirstRowControl, kLastRowControl);
    ShowSelectionsEntry(kEntryAll);
    ShowItem(kMemorizeId, !renameMode);
    ShowItem(kRenameId, renameMode);
    MoveRowsUp();
    ShowItems(kFirstRowControl, kLastRowControl, false);
}

VRLSelectionMaskDialog::~VRLSelectionMaskDialog()
{
    mItems.clear();
}

void VRLSelectionMaskDialog::MoveRowsUp()
{
    // Each block moves as a whole by one offset, so its controls keep their places relative to
    // each other: with control 8 at top 120 and control 30 at 200, controls 24 to 32 move by -80.
    const int16_t labelTop = GetItemBounds(kFirstRowControl).top;
    for (const EditingRow& row : kMovedRows)
        MoveItemsBy(row.first, row.last, 0, int16_t(labelTop - GetItemBounds(row.alignedBy).top));
}

int16_t VRLSelectionMaskDialog::RegisterItem()
{
    if (mItems.size() >= size_t(kMaxItems))
        throw CPException(1);
    if (mCriteriaList)
        mCriteriaList->AddEmptyRows(1);
    // The new item's index is the count before it is stored: the first gets 0, and a thirty-third
    // registration throws above.
    return int16_t(mItems.size());
}

VRLSelectionMaskItem* VRLSelectionMaskDialog::GetCriterionItem(int16_t index) const
{
    if (index < 0 || size_t(index) >= mItems.size())
        return nullptr;
    return mItems[size_t(index)].get();
}

void VRLSelectionMaskDialog::RedrawCriteriaList(int16_t)
{
    if (mCriteriaList)
        mCriteriaList->Refresh();
}

void VRLSelectionMaskDialog::ShowSelectionsEntry(int16_t entry)
{
    if (entry == kEntryCustom)
        mCriteriaEdited = true;
    if (!mSelections)
        return;
    mSelections->SelectPosition(entry);
    mSelections->SetChanged(false);
}

bool VRLSelectionMaskDialog::TakeFocusRequest()
{
    // Reading the request also clears it, so one double click moves the focus once.
    const bool requested = mFocusRequest;
    mFocusRequest = false;
    return requested;
}

int16_t VRLSelectionMaskDialog::GetSelectedRow()
{
    int16_t row = 0;
    // With nothing selected, row 0 is selected in the list as well, so the answer and the display
    // agree.
    if (!mCriteriaList->GetFirstSelectedRow(row)) {
        row = 0;
        mCriteriaList->SelectOnlyRow(row);
    }
    return row;
}
