/*
 * Edits criteria made of a comparison mode and up to two bounds, held as texts for dates, piece
 * and statement numbers and as doubles for amounts. SetCriterion loads a row, Edit copies what is
 * typed into the members, GetCriterion hands the result back and GetSummary writes it as a short
 * text. During Edit the controls are local objects that the shared base methods reach through
 * mModeChoice and the pointers set with it, which are null otherwise. Second date and amount
 * fields consult the mode and the first bound when they validate, so that a reversed interval is
 * refused.
 */
#include "modules/editdialogs/VRLSelMaskLimitItem.h"

#include "foundation/CPDesktopShellServices.h"
#include "foundation/DateFunctions.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/PStringFunctions.h"
#include "model/group/VRLUserPreferences.h"
#include "model/totals/VRLSelectionMask.h"
#include "modules/editdialogs/EditDialogHelpers.h"
#include "modules/editdialogs/VRLSelectionMaskDialog.h"
#include "port/gui/DialogWindow.h"
#include "ui/dialogs/CPDialogComboItem.h"
#include "ui/dialogs/CPDialogDisabledTextItem.h"
#include "ui/dialogs/CPDialogNumTextItem.h"
#include "ui/dialogs/CPDialogStaticTextItem.h"
#include "ui/dialogs/CPDialogTextDateItem.h"
#include "ui/dialogs/CPDialogTextItem.h"

namespace {

// Range row.
constexpr int32_t kRangeName = 13;
constexpr int32_t kRangeMode = 14;
constexpr int32_t kRangeFirst = 16;
constexpr int32_t kRangeFirstBox = 17;
constexpr int32_t kRangeAnd = 18;
constexpr int32_t kRangeSecond = 19;
constexpr int32_t kRangeSecondBox = 20;
// Amount row.
constexpr int32_t kAmountKind = 24;
constexpr int32_t kAmountMode = 26;
constexpr int32_t kAmountFirst = 28;
constexpr int32_t kAmountFirstBox = 29;
constexpr int32_t kAmountAnd = 30;
constexpr int32_t kAmountSecond = 31;
constexpr int32_t kAmountSecondBox = 32;

constexpr int16_t kTextSummaryOne = 19; // 36519 "^1 ^2"
constexpr int16_t kTextSummaryTwo = 20; // 36520 "^1 ^2 et ^3"
constexpr int16_t kTextBoundsAnd = 18;  // 36518 "et"
constexpr int16_t kAmountTextsList = 443;
constexpr int16_t kTextAmountAnd = 4; // 44304 "et"
constexpr int16_t kAmountKindsList = 38;
constexpr int16_t kAmountNamesList = 350; // 35001 "Montant", 35004 "Dépense", 35007 "Recette"
constexpr int16_t kDateLength = 31;
constexpr int16_t kPieceLength = 7;
constexpr int16_t kStatementLength = 5;

bool ThousandsSeparator()
{
    return CurrentGroupe != nullptr && CurrentGroupe->GetUseThousandsSeparator();
}

Str255 Cut(const uint8_t* text, int16_t length)
{
    Str255 cut;
    cut.InitFromPStringMax(text, length);
    return cut;
}

// 36522: an interval whose first bound lies after its second selects nothing.
constexpr int16_t kTextEmptyRange = 22;

// Returns false in every case, so that a Validate method can fill the message and refuse in one
// statement.
bool RefuseEmptyRange(Str255& message)
{
    message.InitFromStringTable(VRLSelectionMaskItem::kRowNamesList, kTextEmptyRange);
    return false;
}

// Reads the drop-down itself, not mLimitMode: the member is updated only after a pass of the edit
// loop, and validation may come before that.
bool ModeHasTwoBounds(const CPDialogComboItem& mode)
{
    return VRLSelMaskLimitItem::HasTwoBounds(mode.GetSelection());
}

// The second amount of a range: with the first one it makes an interval that is not empty
// ("entre 13,00 et 10,00" is refused, never taken as a filter that selects nothing).
class AmountSecondBoundItem : public CPDialogNumTextItem {
public:
    // The mode and the first field are kept by reference and must outlive this item.
    // VRLSelMaskDepRecItem::Edit declares them before it, so they are destroyed after it.
    AmountSecondBoundItem(CPDialog* dialog, int32_t controlId, double value, int16_t decimals,
                          bool groupThousands, const CPDialogComboItem& mode,
                          const CPDialogNumTextItem& first)
        : CPDialogNumTextItem(dialog, controlId, value, decimals, groupThousands, false), mMode(mode),
          mFirst(first)
    {
    }
    bool Validate(Str255& message) override
    {
        if (!CPDialogNumTextItem::Validate(message))
            return false;
        Str255 firstRefusal;
        // The order is checked only in modes 4 and 5 and only when the first field holds a valid
        // number; the text explaining its refusal is dropped here. Equal bounds pass: 10,00 to
        // 10,00 is accepted, while 13,00 to 10,00 fails the last test and is refused. Expenses are
        // compared as the positive amounts shown, not as the signed ones of the mask.
        if (!ModeHasTwoBounds(mMode) || !mFirst.ValidateNumber(firstRefusal) || mFirst.GetNum() <= GetNum())
            return true;
        return RefuseEmptyRange(message);
    }

private:
    const CPDialogComboItem& mMode;
    const CPDialogNumTextItem& mFirst;
};

// The second date of a range, compared when both bounds are plain dates (a formula is evaluated
// at every test and may move either way).
class DateSecondBoundItem : public CPDialogTextDateItem {
public:
    // The first field is known by its control number and looked up at each validation. The mode
    // may be null, which switches the order check off.
    DateSecondBoundItem(CPDialog* dialog, int32_t controlId, const Str255& text, int16_t maxLength,
                        WindowPosition position, const CPDialogComboItem* mode, int32_t firstControl)
        : CPDialogTextDateItem(dialog, controlId, text, false, maxLength, position), mMode(mode),
          mFirstControl(firstControl)
    {
    }
    bool Validate(Str255& message) override
    {
        if (!CPDialogTextDateItem::Validate(message))
            return false;
        // The cast gives null when the control has no text item, and then the base class check
        // alone decides. The text is read from the field because the owner's mFirst still holds
        // the value of the previous loop pass.
        const auto* first = dynamic_cast<const CPDialogTextItem*>(mDialog->GetItem(mFirstControl));
        if (mMode == nullptr || first == nullptr || !ModeHasTwoBounds(*mMode))
            return true;
        Str255 firstText;
        Str255 secondText;
        first->GetText(firstText);
        GetText(secondText);
        int32_t firstDate = 0;
        int32_t secondDate = 0;
        // The tests run from left to right, so the comparison is reached only when both texts are
        // dates and both conversions have filled their variable. Anything else is accepted without
        // comparison, and so are two equal dates.
        if (!IsDateText(firstText.GetPtr()) || !IsDateText(secondText.GetPtr()) ||
            !PStringToWholeDate(firstText.GetPtr(), firstDate) ||
            !PStringToWholeDate(secondText.GetPtr(), secondDate) ||
            CompareDateTimes(firstDate, secondDate) <= 0)
            return true;
        return RefuseEmptyRange(message);
    }

private:
    const CPDialogComboItem* mMode;
    int32_t mFirstControl;
};

} // namespace

// --- VRLSelMaskLimitItem ---

VRLSelMaskLimitItem::VRLSelMaskLimitItem(VRLSelectionMaskDialog* dialog, int16_t list, int16_t index,
                                         int16_t limitList)
    : VRLSelectionMaskItem(dialog, list, index, kStyleBold), mLimitList(limitList)
{
}

Str255& VRLSelMaskLimitItem::GetSummary(Str255& summary, int16_t)
{
    summary.InitEmpty();
    // Mode 1 is no restriction, which the criteria list shows as an empty summary even if bounds
    // remain from an earlier mode.
    if (mLimitMode <= 1)
        return summary;
    Str255 operation;
    if (!GetIndexedString(mLimitList, mLimitMode, operation))
        operation.InitEmpty();
    Str255 first;
    Str255 second;
    GetBoundTexts(first, second);
    const bool two = HasTwoBounds(mLimitMode);
    // The template must match the number of bounds, as the third placeholder is filled only for
    // two. With bounds 10,00 and 13,00, mode 4 gives its list text followed by "10,00 et 13,00";
    // mode 2 gives its list text and "10,00" alone.
    summary.InitFromStringTable(kRowNamesList, two ? kTextSummaryTwo : kTextSummaryOne);
    ReplacePlaceholder(summary.GetPtr(), 1, operation.GetPtr());
    ReplacePlaceholder(summary.GetPtr(), 2, first.GetPtr());
    if (two)
        ReplacePlaceholder(summary.GetPtr(), 3, second.GetPtr());
    return summary;
}

void VRLSelMaskLimitItem::UpdateControls()
{
    // Outside Edit there are no controls to update. The box pointers are set and cleared together
    // with this one, so a single test covers them.
    if (mModeChoice == nullptr)
        return;
    const int16_t entry = mModeChoice->GetSelection();
    // Entry 1 disables both bounds, 2 enables the first alone, 4 and 5 enable both. An empty
    // selection, entry 0, disables both as well.
    mFirstBox->SetUsable(entry > 1);
    mSecondBox->SetUsable(HasTwoBounds(entry));
}

void VRLSelMaskLimitItem::Focus()
{
    port::gui::DialogWindow* window = mDialog->GetWindow();
    // With no restriction the bound fields are disabled, so the focus goes to the drop-down.
    if (mLimitMode == 1) {
        window->SetFocusControl(mModeControl);
        return;
    }
    window->SetFocusControl(mFirstControl);
    window->SetSelection(mFirstControl, 0, -1);
}

void VRLSelMaskLimitItem::ApplyLoopResult(int16_t result)
{
    if (mModeChoice == nullptr)
        return;
    // Only the drop-down changes here; mLimitMode follows on the next pass, when the selection is
    // read back.
    if (result == kEditReset) {
        mModeChoice->SetSelection(1);
        return;
    }
    // A selection of 0 is no entry of the list, so the last valid mode is kept.
    if (mModeChoice->GetSelection() > 0)
        mLimitMode = mModeChoice->GetSelection();
    mDialog->RedrawCriteriaList(mIndex);
}

// --- VRLSelMaskTextLimitItem ---

VRLSelMaskTextLimitItem::VRLSelMaskTextLimitItem(VRLSelectionMaskDialog* dialog, int16_t list, int16_t index,
                                                 int16_t limitList, int16_t boundLength)
    : VRLSelMaskLimitItem(dialog, list, index, limitList), mBoundLength(boundLength)
{
}

void VRLSelMaskTextLimitItem::SetCriterion(int16_t mode, const uint8_t* first, const uint8_t* second)
{
    // Each pointer is read only if the mode uses that bound: `second` is not touched in mode 2,
    // and neither pointer is in mode 1. Longer texts are cut to the row's limit.
    mLimitMode = mode;
    if (mode > 1)
        mFirst = Cut(first, mBoundLength);
    if (HasTwoBounds(mode))
        mSecond = Cut(second, mBoundLength);
}

void VRLSelMaskTextLimitItem::GetCriterion(int16_t& mode, uint8_t* first, uint8_t* second) const
{
    mode = mLimitMode;
    // Both buffers are written in every mode, so each needs room for the length byte and
    // mBoundLength characters, which makes 32 bytes for a date row.
    CopyPString(first, Cut(mFirst.GetPtr(), mBoundLength).GetPtr());
    CopyPString(second, Cut(mSecond.GetPtr(), mBoundLength).GetPtr());
}

void VRLSelMaskTextLimitItem::GetBoundTexts(Str255& first, Str255& second) const
{
    first = mFirst;
    second = mSecond;
}

void VRLSelMaskTextLimitItem::Reset()
{
    mLimitMode = 1;
    mFirst.InitEmpty();
    mSecond.InitEmpty();
}

std::unique_ptr<CPDialogTextItem> VRLSelMaskTextLimitItem::MakeBoundField(int32_t controlId,
                                                                          const Str255& text)
{
    return std::make_unique<CPDialogTextItem>(mDialog, controlId, text, false, mBoundLength);
}

int32_t VRLSelMaskTextLimitItem::Edit()
{
    mDialog->ShowItems(kRangeName, kRangeSecondBox, true);
    int32_t hit = 0;
    {
        CPDialogStaticTextItem name(mDialog, kRangeName, mName, true);
        // These objects live only inside this block, and the members point to them until they are
        // cleared at its end. The members must be set before the base Edit runs, because
        // UpdateControls, ApplyLoopResult and the date row's MakeBoundField all use mModeChoice.
        CPDialogComboItem mode(mDialog, kRangeMode, 0, mLimitList, mLimitMode, mDialog->GetDialogPosition());
        CPDialogDisabledTextItem firstBox(mDialog, kRangeFirstBox, kRangeFirst);
        CPDialogStaticTextItem andText(mDialog, kRangeAnd,
                                       Str255::FromStringTable(kRowNamesList, kTextBoundsAnd), true);
        CPDialogDisabledTextItem secondBox(mDialog, kRangeSecondBox, kRangeSecond);
        mModeChoice = &mode;
        mFirstBox = &firstBox;
        mAnd = &andText;
        mSecondBox = &secondBox;
        mModeControl = kRangeMode;
        mFirstControl = kRangeFirst;
        hit = VRLSelectionMaskItem::Edit();
        // Cleared before the objects go out of scope, so that a later UpdateControls or
        // ApplyLoopResult finds null instead of a destroyed control.
        mModeChoice = nullptr;
        mFirstBox = nullptr;
        mAnd = nullptr;
        mSecondBox = nullptr;
    }
    // The boxes show their fields again as they go: the row is hidden after them.
    mDialog->ShowItems(kRangeName, kRangeSecondBox, false);
    return hit;
}

int16_t VRLSelMaskTextLimitItem::RunEditLoop(int32_t& hit)
{
    // The first field is made before the second and destroyed after it, so it exists whenever the
    // second one looks it up to compare dates.
    std::unique_ptr<CPDialogTextItem> first = MakeBoundField(kRangeFirst, mFirst);
    std::unique_ptr<CPDialogTextItem> second = MakeBoundField(kRangeSecond, mSecond);
    int16_t result = kEditEnded;
    do {
        // The base version handles one round of events. It is named explicitly, since a plain call
        // would come back to this override.
        result = VRLSelectionMaskItem::RunEditLoop(hit);
        ApplyLoopResult(result);
        // A reset empties the fields but does not copy them; the next pass reads the empty texts
        // into mFirst and mSecond.
        if (result == kEditReset) {
            first->SetText(Str255());
            second->SetText(Str255());
        } else {
            // kEditEnded takes this branch too, so the last texts typed are stored before the loop
            // stops.
            first->GetText(mFirst);
            second->GetText(mSecond);
            mDialog->RedrawCriteriaList(mIndex);
        }
    } while (result != kEditEnded);
    return kEditEnded;
}

VRLSelMaskDateItem::VRLSelMaskDateItem(VRLSelectionMaskDialog* dialog, int16_t list, int16_t index,
                                       int16_t limitList)
    : VRLSelMaskTextLimitItem(dialog, list, index, limitList, kDateLength)
{
}

std::unique_ptr<CPDialogTextItem> VRLSelMaskDateItem::MakeBoundField(int32_t controlId, const Str255& text)
{
    // Without a current group the position stays at (-1, -1).
    WindowPosition position{-1, -1};
    if (CurrentGroupe != nullptr)
        position = *CurrentGroupe->GetWindowPosition1();
    std::unique_ptr<CPDialogTextDateItem> field;
    if (controlId == kRangeSecond)
        field = std::make_unique<DateSecondBoundItem>(mDialog, controlId, text, mBoundLength, position,
                                                      mModeChoice, kRangeFirst);
    else
        field =
            std::make_unique<CPDialogTextDateItem>(mDialog, controlId, text, false, mBoundLength, position);
    // A refused bound names the row ("Date", "Date pointage").
    field->SetFieldName(GetName());
    return field;
}

VRLSelMaskNoPieceItem::VRLSelMaskNoPieceItem(VRLSelectionMaskDialog* dialog, int16_t list, int16_t index,
                                             int16_t limitList)
    : VRLSelMaskTextLimitItem(dialog, list, index, limitList, kPieceLength)
{
}

VRLSelMaskReleveItem::VRLSelMaskReleveItem(VRLSelectionMaskDialog* dialog, int16_t list, int16_t index,
                                           int16_t limitList)
    : VRLSelMaskTextLimitItem(dialog, list, index, limitList, kStatementLength)
{
}

// --- VRLSelMaskDepRecItem ---

VRLSelMaskDepRecItem::VRLSelMaskDepRecItem(VRLSelectionMaskDialog* dialog, int16_t limitList)
    : VRLSelMaskLimitItem(dialog, kAmountNamesList, 1, limitList)
{
}

const Str255& VRLSelMaskDepRecItem::GetName()
{
    // The three kinds have their names three entries apart: kind 1 reads entry 1, kind 2 entry 4,
    // kind 3 entry 7. A kind outside 1 to 3 falls back to the first name.
    const int16_t kind = mKind >= 1 && mKind <= 3 ? mKind : 1;
    mName.InitFromStringTable(kAmountNamesList, int16_t(1 + (kind - 1) * 3));
    return mName;
}

void VRLSelMaskDepRecItem::SetCriterion(int16_t kind, int16_t mode, double first, double second)
{
    mKind = kind;
    mLimitMode = mode;
    // Kind and mode are already stored, but the bounds keep their former values because the
    // arguments carry none in this mode.
    if (mode <= 1)
        return;
    const bool two = HasTwoBounds(mode);
    // Changing the sign reverses the order, so the bounds are swapped as well: -50 to -10 in the
    // mask becomes 10 to 50 on the row. A single bound only changes sign, -25 becoming 25, and
    // mSecond is left alone.
    if (kind == VRLSelectionMask::kKindExpense) {
        mFirst = -(two ? second : first);
        if (two)
            mSecond = -first;
        return;
    }
    mFirst = first;
    if (two)
        mSecond = second;
}

void VRLSelMaskDepRecItem::GetCriterion(int16_t& kind, int16_t& mode, double& first, double& second) const
{
    kind = mKind;
    mode = mLimitMode;
    // The amounts are left untouched when there is no restriction, and so is `second` with a
    // single bound; the caller must give them a value beforehand.
    if (mLimitMode <= 1)
        return;
    const bool two = HasTwoBounds(mLimitMode);
    // The reverse of SetCriterion: 10 to 50 on the row goes back as -50 to -10, so the lower
    // signed amount comes first again. Change both methods together, or a criterion will not
    // survive a round trip.
    if (mKind == VRLSelectionMask::kKindExpense) {
        first = -(two ? mSecond : mFirst);
        if (two)
            second = -mFirst;
        return;
    }
    first = mFirst;
    if (two)
        second = mSecond;
}

void VRLSelMaskDepRecItem::GetBoundTexts(Str255& first, Str255& second) const
{
    // Both texts are built whatever the mode; GetSummary leaves the second one out when there is a
    // single bound.
    NumberToPString(mFirst, first.GetPtr(), uint16_t(GroupAmountDecimals()), ThousandsSeparator());
    NumberToPString(mSecond, second.GetPtr(), uint16_t(GroupAmountDecimals()), ThousandsSeparator());
}

void VRLSelMaskDepRecItem::Reset()
{
    // The kind is kept here. In the edit loop it returns to 1 through the drop-down, which the
    // following pass reads.
    mLimitMode = 1;
    mFirst = 0.0;
    mSecond = 0.0;
}

void VRLSelMaskDepRecItem::Focus()
{
    // The kind drop-down can take the focus in every mode, because UpdateControls disables only
    // the bounds.
    mDialog->GetWindow()->SetFocusControl(kAmountKind);
}

int32_t VRLSelMaskDepRecItem::Edit()
{
    mDialog->ShowItems(kAmountKind, kAmountSecondBox, true);
    int32_t hit = 0;
    {
        const int16_t decimals = GroupAmountDecimals();
        const bool separator = ThousandsSeparator();
        CPDialogComboItem kind(mDialog, kAmountKind, 0, kAmountKindsList, mKind,
                               mDialog->GetDialogPosition());
        CPDialogComboItem mode(mDialog, kAmountMode, 0, mLimitList, mLimitMode, mDialog->GetDialogPosition());
        CPDialogNumTextItem first(mDialog, kAmountFirst, mFirst, decimals, separator, false);
        // Declared after `mode` and `first`, to which it keeps references. The box items come
        // later still and are therefore destroyed before the fields they cover.
        AmountSecondBoundItem second(mDialog, kAmountSecond, mSecond, decimals, separator, mode, first);
        CPDialogDisabledTextItem firstBox(mDialog, kAmountFirstBox, kAmountFirst);
        CPDialogStaticTextItem andText(mDialog, kAmountAnd,
                                       Str255::FromStringTable(kAmountTextsList, kTextAmountAnd), true);
        CPDialogDisabledTextItem secondBox(mDialog, kAmountSecondBox, kAmountSecond);
        mModeChoice = &mode;
        mFirstBox = &firstBox;
        mAnd = &andText;
        mSecondBox = &secondBox;
        mModeControl = kAmountMode;
        mFirstControl = kAmountFirst;

        int16_t result = kEditEnded;
        do {
            // The base loop is called directly because the kind and amount controls are locals of
            // this method; the text rows put the same work in their RunEditLoop override.
            result = VRLSelectionMaskItem::RunEditLoop(hit);
            // The members are not written on a reset. The loop goes round again, and the next pass
            // copies the cleared controls into them.
            if (result == kEditReset) {
                kind.SetSelection(1);
                mode.SetSelection(1);
                first.SetNum(0.0);
                second.SetNum(0.0);
            } else {
                // Entry 0 means nothing is selected, so kind and mode keep their last valid value.
                // The amounts are copied on every pass that is not a reset, including the last
                // one.
                if (kind.GetSelection() > 0)
                    mKind = kind.GetSelection();
                if (mode.GetSelection() > 0)
                    mLimitMode = mode.GetSelection();
                mFirst = first.GetNum();
                mSecond = second.GetNum();
                mDialog->RedrawCriteriaList(mIndex);
            }
        } while (result != kEditEnded);

        mModeChoice = nullptr;
        mFirstBox = nullptr;
        mAnd = nullptr;
        mSecondBox = nullptr;
    }
    mDialog->ShowItems(kAmountKind, kAmountSecondBox, false);
    return hit;
}
