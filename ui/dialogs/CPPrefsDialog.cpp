/*
 * Runs a set of panes in one window, one at a time. Panes register through AddPane before Run,
 * which loops over RunPane: that shows a pane's block of controls, hands control to
 * CPPrefsPane::Run and hides the block again. A waiting pane calls back into WaitItemHit and
 * IsExitHit, and picking another list row ends its run so that the loop moves on. mCurrentIndex
 * and mPaneIdBase hold which pane is showing and how its control ids map into the item table, so
 * both change at every switch.
 */
#include "ui/dialogs/CPPrefsDialog.h"

#include "foundation/CPDialogServices.h"
#include "foundation/CPException.h"
#include "foundation/SystemUtilities.h"
#include "port/gui/DialogWindow.h"
#include "port/sys/Collation.h"
#include "ui/dialogs/CPDialogLineItem.h"
#include "ui/dialogs/CPDialogStaticTextItem.h"
#include "ui/dialogs/CPPrefsPane.h"
#include "ui/dialogs/ReportedAction.h"

#include <utility>

namespace {

constexpr int16_t kLastInBlock = 99;

int32_t ComparePrefsItemNames(const CPPrefsItem* a, const CPPrefsItem* b, int32_t, void*)
{
    const int result = port::CompareText(PStringView(a->name), PStringView(b->name), false);
    return result < 0 ? -1 : result > 0 ? 1 : 0;
}

} // namespace

int16_t CPPrefsItemArray::IndexOfId(int16_t id) const
{
    for (uint32_t index = 1; index <= GetCount(); ++index)
        if (GetItem(index).id == id)
            return int16_t(index);
    return 0;
}

int16_t CPPrefsItemArray::IdAt(int32_t index) const
{
    if (index < 1 || uint32_t(index) > GetCount())
        return 0;
    return GetItem(uint32_t(index)).id;
}

// With mPaneIdBase equal to mOwnItemCount, MapId leaves every id unchanged until a pane is shown.
CPPrefsDialog::CPPrefsDialog(int32_t templateId, const Str255* title, bool flag, bool sortByName)
    : CPDialog(templateId, nullptr, title, kOkId, kCancelId, flag ? 1 : 0), mSortByName(sortByName),
      mOwnItemCount(GetItemCount()), mPaneIdBase(GetItemCount())
{
    mPaneList = std::make_unique<CPPrefsListItem>(this, kPaneListId);
    mTitle = std::make_unique<CPDialogStaticTextItem>(this, kTitleId, true);
    mSeparator = std::make_unique<CPDialogLineItem>(this, kSeparatorId, false);
}

CPPrefsDialog::~CPPrefsDialog()
{
    // Released here, the items go while mPanes still exists; the list item reads its names from
    // it.
    mSeparator.reset();
    mTitle.reset();
    mPaneList.reset();
}

// Packs the shown pane's ids right after the dialog's own: with 7 own items and pane id 3 (base
// 300), control 302 becomes item 302 + 7 - 300 = 9.
int32_t CPPrefsDialog::MapId(int32_t id) const
{
    return id > mOwnItemCount ? id + mOwnItemCount - mPaneIdBase : id;
}

CPDialogItem* CPPrefsDialog::BindItem(CPDialogItem* item, int32_t id)
{
    return CPDialog::BindItem(item, MapId(id));
}

CPDialogItem* CPPrefsDialog::GetItem(int32_t id) const
{
    return CPDialog::GetItem(MapId(id));
}

int32_t CPPrefsDialog::WaitItemHit()
{
    // Done before each wait, so both buttons follow whatever the previous hit changed in the pane.
    if (CPPrefsPane* pane = GetPaneAt(mCurrentIndex)) {
        EnableControl(kDefaultsId, pane->CanRestoreDefaults());
        EnableControl(kRevertId, pane->CanRevert() && pane->IsModified());
    }
    return CPDialog::WaitItemHit();
}

bool CPPrefsDialog::IsExitHit(int32_t hit)
{
    if (hit == kPaneListId)
        return mPaneList->SelectionChanged();
    return CPDialog::IsExitHit(hit);
}

bool CPPrefsDialog::ValidateAllItems()
{
    // Pane items sit in the table after the dialog's own: they are reached by their control ids.
    if (!ValidateItems(1, mOwnItemCount))
        return false;
    return mCurrentIndex < 0 || ValidateItems(mPaneIdBase + 1, mPaneIdBase + kLastInBlock);
}

void CPPrefsDialog::SelectCurrentPaneRow()
{
    if (mCurrentIndex < 1)
        return;
    mPaneList->SelectOnlyRow(int16_t(mCurrentIndex - 1));
    mPaneList->ShowSelection();
}

void CPPrefsDialog::SetPaneTitle(const Str255& title)
{
    mTitle->SetText(title);
}

void CPPrefsDialog::Run(int16_t& paneNumber, const void* request)
{
    // Sorting moves panes but keeps their registration numbers, so the index is looked up only
    // afterwards.
    if (mSortByName)
        mPanes.Sort(nullptr, ComparePrefsItemNames);
    int16_t index = mPanes.IndexOfId(paneNumber);
    Show();
    SetPaneTitle(Str255());
    if (mPanes.GetCount() == 0)
        return;

    bool changed = false;
    mOpening = true;
    const bool ran = ReportedAction([&] {
        const void* first = request;
        while (RunPane(index, first, changed))
            first = nullptr;
    });
    // A pane that was interrupted never reached the HidePane call in RunPane, so mCurrentIndex
    // still points to it.
    if (!ran) {
        // The window closes unsaved; the pane shown is put away.
        if (CPPrefsPane* pane = GetPaneAt(mCurrentIndex))
            HidePane(pane);
        mCurrentIndex = -1;
        return;
    }
    paneNumber = mPanes.IdAt(index);
    // Each RunPane overwrites this flag, so only the hit that ended the last pane counts; the save
    // still covers panes visited earlier.
    if (changed)
        SaveModifiedPanes();
}

void CPPrefsDialog::SaveModifiedPanes()
{
    for (uint32_t index = 1; index <= mPanes.GetCount(); ++index) {
        CPPrefsPane* pane = mPanes.GetItem(index).pane;
        // The result is ignored, so the loop goes on to the next pane whatever becomes of this
        // one.
        ReportedAction([pane] {
            if (pane->IsModified())
                pane->SaveChanges();
        });
    }
}

// Called from the CPPrefsPane constructor, so it may use only the pane's plain getters, not its
// overrides. The pointer is kept without ownership. The pane's controls start hidden: pane id 3
// covers 301 to 399.
void CPPrefsDialog::AddPane(CPPrefsPane* pane)
{
    CPPrefsItem item;
    item.id = int16_t(mPanes.GetCount() + 1);
    item.pane = pane;
    SetPString(item.name, pane->GetName().View());
    mPanes.AppendItem(item);
    mPaneList->AddRow(pane->GetName().View().data(), pane->GetName().GetLength());
    const int32_t base = pane->GetPaneId() * kBlockSize;
    ShowItems(base + 1, base + kLastInBlock, false);
}

// Counts from 1; the -1 of mCurrentIndex, meaning no pane shown, gives null.
CPPrefsPane* CPPrefsDialog::GetPaneAt(int32_t index) const
{
    if (index < 1 || uint32_t(index) > mPanes.GetCount())
        return nullptr;
    return mPanes.GetItem(uint32_t(index)).pane;
}

bool CPPrefsDialog::RunPane(int16_t& index, const void* request, bool& changed)
{
    // An unknown number arrives as 0 and falls back to the first pane.
    int16_t shown = index;
    if (shown < 1 || uint32_t(shown) > mPanes.GetCount())
        shown = 1;
    mPaneList->SelectOnlyRow(int16_t(shown - 1));
    mPaneList->ShowSelection();
    CPPrefsPane* pane = GetPaneAt(shown);
    if (!pane)
        return false;

    ShowPane(pane);
    // Set before the pane runs, because WaitItemHit and the list's SelectionChanged compare
    // against it.
    mCurrentIndex = shown;
    SetPaneTitle(pane->GetTitle());
    PlaceFocus(std::exchange(mOpening, false));
    const int32_t hit = pane->Run(mPaneIdBase, request);

    int16_t row = -1;
    // Rows count from 0 and panes from 1, so picking row 2 makes the next index 3.
    const bool switched = hit == kPaneListId && mPaneList->GetFirstSelectedRow(row) && row >= 0;
    if (switched)
        index = int16_t(row + 1);
    HidePane(pane);
    mCurrentIndex = -1;
    changed = hit == kOkId;
    return switched;
}

bool CPPrefsDialog::ShowPane(CPPrefsPane* pane)
{
    mPaneIdBase = int16_t(pane->GetPaneId() * kBlockSize);
    int16_t highest = 0;
    for (int16_t k = 1; k <= kLastInBlock; ++k) {
        if (GetWindow() && GetWindow()->HasControl(mPaneIdBase + k)) {
            ShowItem(mPaneIdBase + k, true);
            highest = k;
        }
    }
    // Sized by the highest control found, gaps included: 7 own items and a last control 312 give
    // 19 entries.
    SetItemTableSize(int16_t(mOwnItemCount + highest));
    return true;
}

void CPPrefsDialog::PlaceFocus(bool opening)
{
    port::gui::DialogWindow* window = GetWindow();
    if (!window)
        return;
    const int32_t focus = window->GetFocusControl();
    if (!opening && focus != 0 && window->IsControlVisible(focus) && window->IsControlEnabled(focus))
        return;
    const int32_t start = window->TopmostControl(mPaneIdBase + 1, mPaneIdBase + kLastInBlock);
    window->SetFocusControl(start != 0 ? start : kPaneListId);
}

void CPPrefsDialog::HidePane(CPPrefsPane* pane)
{
    // Makes MapId the identity again, matching the table cut back to the dialog's own items.
    mPaneIdBase = mOwnItemCount;
    const int32_t base = pane->GetPaneId() * kBlockSize;
    ShowItems(base + 1, base + kLastInBlock, false);
    SetItemTableSize(mOwnItemCount);
}
