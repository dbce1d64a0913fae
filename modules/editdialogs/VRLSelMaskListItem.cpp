/*
 * Edits criteria that restrict a selection to chosen records of a set or to chosen months. The
 * row's text field only displays the choice: typing in it, using the button or giving the row the
 * focus calls Choose, which the two derived classes override to run their chooser. A confirmed
 * answer is stored and ChoiceMade refreshes the field and the criteria list, while a cancelled one
 * only redraws the row. An empty id list, like a full set of months, restricts nothing and gives
 * an empty summary.
 */
#include "modules/editdialogs/VRLSelMaskListItem.h"

#include "foundation/CPArray.h"
#include "foundation/CPException.h"
#include "foundation/CPResourceSet.h"
#include "foundation/DateFunctions.h"
#include "foundation/PStringFunctions.h"
#include "modules/editdialogs/VRLSelectionMaskDialog.h"
#include "port/gui/OffscreenImage.h"
#include "port/gui/PainterContext.h"
#include "port/gui/VirtualKeys.h"
#include "ui/dialogs/CPChooseItemDialog.h"
#include "ui/dialogs/CPChooseResourceSetDialog.h"
#include "ui/dialogs/CPDialogStaticTextItem.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/TextDrawing.h"

#include <algorithm>

namespace {

constexpr int32_t kListName = 21;
constexpr int16_t kMonthChooserList = 443;
constexpr int16_t kTextMonths = 1; // 44301 "Mois"
constexpr int16_t kChooseSeveral = 2;
constexpr uint8_t kBackspace = 8;
constexpr int16_t kFontMSSansSerif = 1;
constexpr int16_t kSizeNine = 9;
constexpr int16_t kLongestName = 255;

// The width of a text in the dialogs' font.
int16_t MeasuredWidth(const Str255& text)
{
    // Nothing is drawn, so one pixel is enough: the image only provides a context in which the
    // font can be measured.
    port::gui::OffscreenImage image(1, 1);
    port::gui::PainterContext context(image);
    CPGraphicEnv env;
    InitGraphicEnv(env, &context);
    SetTextStyle(env, kFontMSSansSerif, kSizeNine, 0, 0);
    return StringWidth(env, text.GetPtr());
}

} // namespace

// --- VRLSelMaskListText ---

VRLSelMaskListText::VRLSelMaskListText(VRLSelectionMaskDialog* dialog, VRLSelMaskListItem* owner,
                                       const Str255& text, bool selectAll)
    : CPDialogTextItem(dialog, kControlId, text, selectAll, kMaxLength), mOwner(owner)
{
}

bool VRLSelMaskListText::AcceptKey(int16_t modifiers, uint8_t& key)
{
    // Every path returns false and none calls the base class, so the field's text changes only
    // through SetText. The arrow keys are swallowed without opening the chooser.
    switch (key) {
    case kBackspace:
        // The criterion is reset first because ChoiceMade builds the new summary from it.
        mOwner->Reset();
        SetText(Str255());
        mOwner->ChoiceMade();
        break;
    case port::gui::kKeyUp:
    case port::gui::kKeyDown:
        break;
    default:
        mOwner->Choose(key, modifiers);
        break;
    }
    return false;
}

bool VRLSelMaskListText::EndsDialog()
{
    SelectAll();
    return false;
}

// --- VRLSelMaskListItem ---

VRLSelMaskListItem::VRLSelMaskListItem(VRLSelectionMaskDialog* dialog, int16_t list, int16_t index)
    : VRLSelectionMaskItem(dialog, list, index, kStyleBold)
{
}

Str255 VRLSelMaskListItem::FitNames(const std::vector<Str255>& names, int16_t width)
{
    // Shortens the longest names first, by lowering a common limit one character per pass until
    // the text fits. "Banque" and "Auto" give "Banque,Auto", then "Banqu,Auto", then "Banq,Auto";
    // only after that does "Auto" lose a letter.
    int16_t keep = kLongestName;
    int16_t longest = 0;
    for (;;) {
        Str255 text;
        for (const Str255& name : names) {
            Str255 cut;
            cut.InitFromPStringMax(name, keep);
            longest = std::max<int16_t>(longest, cut.GetLength());
            // The length of a Pascal string is held in one byte, so no comma is added once the
            // text has 255 characters.
            if (text.GetLength() > 0 && text.GetLength() < kLongestName)
                InsertPString(text.GetPtr(), int16_t(text.GetLength() + 1), Str255::FromBytes(",").GetPtr());
            InsertPString(text.GetPtr(), int16_t(text.GetLength() + 1), cut.GetPtr());
        }
        // The first pass brings the limit from 255 down to one less than the longest name, and
        // later passes lower it by one. After the pass with single letters it reaches 0 and the
        // text is returned even if it is still too wide, which ends the loop; an empty list of
        // names ends it at once.
        keep = int16_t(std::min(keep, longest) - 1);
        if (MeasuredWidth(text) <= width || keep <= 0)
            return text;
    }
}

void VRLSelMaskListItem::ChoiceMade()
{
    // There is a field only while Edit runs, but a choice can also be made outside it; the list is
    // then refreshed without the field.
    if (mField != nullptr) {
        Str255 summary;
        const Rect bounds = mDialog->GetItemBounds(VRLSelMaskListText::kControlId);
        mField->SetText(GetSummary(summary, int16_t(bounds.right - bounds.left)));
        mField->SelectAll();
    }
    mDialog->ShowSelectionsEntry(VRLSelectionMaskDialog::kEntryCustom);
    mDialog->RedrawCriteriaList(mIndex);
}

void VRLSelMaskListItem::Choose(uint8_t, int16_t)
{
    // The derived classes call this version when their chooser is cancelled; it ignores the key
    // and changes no criterion.
    mDialog->RedrawCriteriaList(mIndex);
}

int32_t VRLSelMaskListItem::Edit()
{
    mDialog->ShowItems(kListName, kChooseButton, true);
    const Rect bounds = mDialog->GetItemBounds(VRLSelMaskListText::kControlId);
    int32_t hit = 0;
    {
        CPDialogStaticTextItem name(mDialog, kListName, mName, true);
        Str255 summary;
        VRLSelMaskListText field(mDialog, this, GetSummary(summary, int16_t(bounds.right - bounds.left)),
                                 true);
        // Lets ChoiceMade reach the local field during the loop; it is cleared again before the
        // field is destroyed.
        mField = &field;
        int16_t result = kEditEnded;
        do {
            result = RunEditLoop(hit);
            if (result == kEditReset)
                field.SetText(Str255());
            else
                mDialog->RedrawCriteriaList(mIndex);
        } while (result != kEditEnded);
        mField = nullptr;
    }
    mDialog->ShowItems(kListName, kChooseButton, false);
    return hit;
}

bool VRLSelMaskListItem::HandleHit(int32_t hit)
{
    if (hit == kChooseButton) {
        Choose(0, 0);
        return false;
    }
    return VRLSelectionMaskItem::HandleHit(hit);
}

void VRLSelMaskListItem::Focus()
{
    // Opens the chooser at once, with no key typed. The custom entry is shown afterwards even if
    // the chooser was cancelled.
    Choose(0, 0);
    mDialog->ShowSelectionsEntry(VRLSelectionMaskDialog::kEntryCustom);
}

// --- VRLSelMaskResItem ---

VRLSelMaskResItem::VRLSelMaskResItem(VRLSelectionMaskDialog* dialog, int16_t list, int16_t index,
                                     CPResourceSet* set)
    : VRLSelMaskListItem(dialog, list, index), mSet(set)
{
}

void VRLSelMaskResItem::SetCriterion(Handle ids)
{
    // Clearing first means that a null or unreadable handle leaves an empty list, not the previous
    // ids.
    Reset();
    if (ids == nullptr)
        return;
    CPArray_T<int16_t> array;
    try {
        array.AppendFromHandle(ids);
    } catch (const CPException&) {
        return;
    }
    // CPArray_T counts its items from 1, unlike the vector they are copied to.
    for (uint32_t index = 1; index <= array.GetCount(); ++index)
        mIds.push_back(array.GetItem(index));
}

Handle VRLSelMaskResItem::ExportIds() const
{
    CPArray_T<int16_t> array;
    for (const int16_t id : mIds)
        array.AppendItem(id);
    // The handle belongs to the caller: Choose disposes of it, and GetCriterion passes it on to
    // its own caller.
    Handle handle = nullptr;
    array.ExportToHandle(handle, CPArray::kBlockShortCount);
    return handle;
}

void VRLSelMaskResItem::GetCriterion(Handle* ids) const
{
    if (ids == nullptr)
        return;
    // The new handle is made before the old one is disposed of. On entry *ids must be null or a
    // handle that may be released; on return the caller owns the new one.
    Handle exported = ExportIds();
    if (*ids != nullptr)
        DisposeHandle(*ids);
    *ids = exported;
}

Str255& VRLSelMaskResItem::GetSummary(Str255& summary, int16_t width)
{
    summary.InitEmpty();
    if (mIds.empty())
        return summary;
    std::vector<Str255> names;
    for (const int16_t id : mIds) {
        Str255 name;
        // Id 0 stands for the undefined entry and is tested before the set is searched. An id that
        // the set does not hold still shows as "?", so the summary does not hide it.
        if (id == 0)
            mSet->GetUndefinedName(name);
        else if (mSet->Exists(id))
            mSet->GetName(id, name);
        else
            name = Str255::FromBytes("?");
        names.push_back(name);
    }
    summary = FitNames(names, width);
    return summary;
}

void VRLSelMaskResItem::Reset()
{
    mIds.clear();
}

void VRLSelMaskResItem::Choose(uint8_t key, int16_t modifiers)
{
    // The handle carries the current ids into the chooser and the chosen ones out of it.
    Handle chosen = ExportIds();
    Str255 title;
    mSet->GetKindName(title);
    Str255 none;
    mSet->GetUndefinedName(none);
    bool confirmed = false;
    {
        CPChooseResourceSetDialog chooser(&title, nullptr, *mSet, true, &none, false);
        confirmed =
            chooser.ChooseMany(chosen, kChooseSeveral, false, key, modifiers, *mDialog->GetDialogPosition());
    }
    if (confirmed) {
        // The undefined entry is offered beside the records, so a set of 5 can yield 6 ids: 6 is
        // more than 5 and the list is cleared. The 5 records without the undefined entry remain a
        // real restriction.
        SetCriterion(chosen);
        // Everything chosen restricts nothing.
        if (int32_t(mIds.size()) > mSet->Count())
            mIds.clear();
    }
    // Released on both paths, and only after SetCriterion has copied the ids out of it.
    DisposeHandle(chosen);
    if (confirmed)
        ChoiceMade();
    else
        VRLSelMaskListItem::Choose(key, modifiers);
}

// --- VRLSelMaskMonthItem ---

VRLSelMaskMonthItem::VRLSelMaskMonthItem(VRLSelectionMaskDialog* dialog, int16_t list, int16_t index)
    : VRLSelMaskListItem(dialog, list, index)
{
    // A new row starts with every month chosen, which is its state without restriction.
    Reset();
}

void VRLSelMaskMonthItem::SetCriterion(const uint8_t* months)
{
    // The caller's buffer needs one byte per month; any value other than 0 counts as chosen.
    for (size_t month = 0; month < mMonths.size(); ++month)
        mMonths[month] = months[month] != 0;
}

void VRLSelMaskMonthItem::GetCriterion(uint8_t* months) const
{
    for (size_t month = 0; month < mMonths.size(); ++month)
        months[month] = mMonths[month] ? 1 : 0;
}

Str255& VRLSelMaskMonthItem::GetSummary(Str255& summary, int16_t width)
{
    summary.InitEmpty();
    if (std::all_of(mMonths.begin(), mMonths.end(), [](bool chosen) { return chosen; }))
        return summary;
    std::vector<Str255> names;
    for (size_t month = 0; month < mMonths.size(); ++month) {
        if (!mMonths[month])
            continue;
        Str255 name;
        // The array starts at 0 and the month numbers at 1, so index 0 asks for month 1.
        GetMonthName(int16_t(month + 1), name.GetPtr());
        names.push_back(name);
    }
    summary = FitNames(names, width);
    return summary;
}

void VRLSelMaskMonthItem::Reset()
{
    mMonths.fill(true);
}

void VRLSelMaskMonthItem::Choose(uint8_t key, int16_t modifiers)
{
    const Str255 title = Str255::FromStringTable(kMonthChooserList, kTextMonths);
    bool months[CPChooseMonthDialog::kMonthCount];
    // The chooser works on a copy, so a cancel leaves mMonths as it was. The two copies run in
    // opposite directions, each over the length of its source, so both arrays must have the same
    // size.
    std::copy(mMonths.begin(), mMonths.end(), months);
    bool confirmed = false;
    {
        CPChooseMonthDialog chooser(&title, nullptr);
        confirmed = chooser.ChooseMonths(months, kChooseSeveral, false, key, modifiers,
                                         *mDialog->GetDialogPosition());
    }
    if (!confirmed) {
        VRLSelMaskListItem::Choose(key, modifiers);
        return;
    }
    std::copy(months, months + CPChooseMonthDialog::kMonthCount, mMonths.begin());
    ChoiceMade();
}
