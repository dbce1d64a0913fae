/*
 * Turns a stored list of criteria back into the fields of a selection mask. ReadMaskCriteria walks
 * the items in order and hands each to ApplyCriterion, which picks a reader by key; the readers
 * share ReadBounds for values with one or two bounds and ForEachElement for lists. One running
 * offset passes through them, and each value's end is worked out before it is read, so a reader
 * that stops early does not shift what follows. The mappings mirror those of
 * SelectionCriteria.cpp, and the two must change together.
 */
#include "model/totals/MaskCriteriaReading.h"

#include "foundation/CPArray.h"
#include "foundation/CPErrorCode.h"
#include "foundation/CPResourceSet.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/Str255.h"
#include "foundation/TypedValueList.h"
#include "model/account/MontantSet.h"
#include "model/totals/SelectionCriteria.h"
#include "model/totals/VRLSelectionMask.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <utility>

namespace {

using M = VRLSelectionMask;

// Offset just past a value's data. A negative length counts as 0, and the sum is made in 64 bits
// and capped, so offset 2147483600 with length 100 gives 2147483647 instead of overflowing.
int32_t ValueEnd(const TypedValueHeader& value, int32_t offset)
{
    return int32_t(std::min<int64_t>(int64_t(offset) + std::max(value.length, 0), INT32_MAX));
}

int16_t ModeOf(const TypedValueItemHeader& criterion)
{
    if (criterion.value.type == kCriterionValueRange)
        return criterion.item.modifier != 0 ? M::kModeNotBetween : M::kModeBetween;
    switch (criterion.item.comparison) {
    case kCompareEqual:
        return criterion.item.modifier != 0 ? M::kModeDifferent : M::kModeEqual;
    // AddLimitCriterion writes "at most" on an amount key as a negated kCompareGreater and on
    // other keys as a plain kCompareEndsWith, so both come back as kModeAtMost.
    case kCompareGreater:
    case kCompareEndsWith:
        return M::kModeAtMost;
    case kCompareGreaterOrEqual:
    case kCompareBeginsWith:
        return M::kModeAtLeast;
    default:
        return M::kModeAll;
    }
}

// Calls `read` on each bound (0 first, 1 second) of a range value, or on the single value as
// the first bound, with the offset at the bound's data; leaves the offset past the whole value.
using BoundReader = std::function<void(int index, const TypedValueHeader& value, int32_t& offset)>;

void ReadBounds(Handle list, const TypedValueItemHeader& criterion, int32_t& offset, const BoundReader& read)
{
    const int32_t end = ValueEnd(criterion.value, offset);
    if (criterion.value.type != kCriterionValueRange) {
        read(0, criterion.value, offset);
        offset = end;
        return;
    }
    TypedValueRangeHeader range;
    TypedValueList::ReadRangeHeader(list, range, offset);
    // The end of each bound comes from its own header, so `read` may take all, part or none of the
    // data and the second bound is still found.
    for (int index = 0; index < 2; ++index) {
        TypedValueHeader bound;
        TypedValueList::ReadValueHeader(list, bound, offset);
        const int32_t boundEnd = ValueEnd(bound, offset);
        read(index, bound, offset);
        offset = boundEnd;
    }
    offset = end;
}

void ReadAmountBounds(Handle list, const TypedValueItemHeader& criterion, int32_t& offset, int16_t& mode,
                      double& first, double& second)
{
    mode = ModeOf(criterion);
    first = 0.0;
    second = 0.0;
    ReadBounds(list, criterion, offset, [&](int index, const TypedValueHeader& value, int32_t& at) {
        TypedValueList::ReadDouble(list, value, index == 0 ? first : second, at);
    });
}

// The elements of a list value, or the value itself, each with the offset at its data.
void ForEachElement(Handle list, const TypedValueItemHeader& criterion, int32_t& offset,
                    const std::function<void(const TypedValueHeader& value, int32_t& offset)>& visit)
{
    const int32_t end = ValueEnd(criterion.value, offset);
    if (criterion.value.type != kCriterionValueList) {
        visit(criterion.value, offset);
        offset = end;
        return;
    }
    TypedValueSetHeader set;
    TypedValueList::ReadLongAt(list, set, offset);
    for (int16_t i = 0; i < set.count; ++i) {
        TypedValueHeader element;
        TypedValueList::ReadValueHeader(list, element, offset);
        const int32_t elementEnd = ValueEnd(element, offset);
        visit(element, offset);
        offset = elementEnd;
    }
    offset = end;
}

// The id of a name in the set; false when the set has no record of that name.
bool IdOfName(CPResourceSet* set, const Str255& name, int16_t& id)
{
    id = 0;
    // The empty name stands for id 0, as RecordNameOf writes it, so it succeeds even without a
    // set.
    if (name.GetLength() == 0)
        return true;
    if (set == nullptr)
        return false;
    // A CPErrorCode from the set and a returned id of 0 both count as not found, so a missing
    // record costs one name and not the whole read.
    try {
        id = set->IdByName(name);
    } catch (const CPErrorCode&) {
        return false;
    }
    return id != 0;
}

// Takes ownership of `list`, which may be null. The former handle is freed because the same key
// can occur twice, and the later criterion replaces the earlier one.
void ReplaceList(Handle& field, Handle list)
{
    DisposeHandle(field);
    field = list;
}

// One state value decides all three flags. Plain, it sets its own flag and clears the others;
// negated, it does the reverse: a negated kStateEngage gives planned 1, committed 0, ticked 1. A
// value that cannot be read as a byte leaves the flags as they were.
void ReadStates(Handle list, const TypedValueItemHeader& criterion, int32_t& offset, M& mask)
{
    uint8_t state = 0;
    if (!ReadCriterionData(list, criterion.value, kCriterionValueByte, &state, int32_t(sizeof state), offset))
        return;
    const bool negated = criterion.item.modifier != 0;
    mask.planned = uint8_t((state == kStatePrevu) != negated);
    mask.committed = uint8_t((state == kStateEngage) != negated);
    mask.ticked = uint8_t((state == kStatePointe) != negated);
}

// A text value is the whole label; a list holds its parts, which are joined again with
// kLabelSeparator, and the connector between them. Another value type leaves the label empty.
void ReadLabel(Handle list, const TypedValueItemHeader& criterion, int32_t& offset, M& mask)
{
    std::memset(mask.label, 0, sizeof mask.label);
    if (criterion.value.type == kCriterionValueText) {
        ReadCriterionText(list, criterion.value, offset, mask.label, int16_t(sizeof mask.label));
        return;
    }
    if (criterion.value.type != kCriterionValueList)
        return;
    std::string joined;
    bool firstElement = true;
    // The set header is read through a copy of the offset because ForEachElement reads it again
    // from the start.
    int32_t at = offset;
    TypedValueSetHeader set;
    TypedValueList::ReadLongAt(list, set, at);
    mask.labelConnector = set.match;
    ForEachElement(list, criterion, offset, [&](const TypedValueHeader& value, int32_t& elementOffset) {
        uint8_t text[kPStringMax + 1];
        if (value.type != kCriterionValueText)
            return;
        ReadCriterionText(list, value, elementOffset, text, int16_t(sizeof text));
        // A flag, not joined.empty(), marks the first part, so an empty first text is still
        // followed by its separator.
        if (!firstElement)
            joined.push_back(char(kLabelSeparator));
        joined.append(PStringView(text));
        firstElement = false;
    });
    SetPString(mask.label, joined);
}

// Writes each bound read as a date into its text field as date text.
void ReadDates(Handle list, const TypedValueItemHeader& criterion, int32_t& offset, int16_t& mode,
               uint8_t* low, uint8_t* high)
{
    int32_t dates[2] = {0, 0};
    bool isText[2] = {true, true};
    ReadDateLimitCriterion(list, criterion, offset, mode, kCriterionValueDate, int16_t(sizeof(int32_t)),
                           kDateTextSize, dates[0], low, isText[0], dates[1], high, isText[1]);
    uint8_t* fields[2] = {low, high};
    for (int i = 0; i < 2; ++i) {
        if (isText[i])
            continue;
        uint8_t text[kPStringMax + 1] = {};
        DateToPString(dates[i], text);
        // The length byte is cut so that it and the characters fit the kDateTextSize bytes of the
        // field; the clearing below leaves no old text after them.
        text[0] = std::min<uint8_t>(text[0], kDateTextSize - 1);
        std::memset(fields[i], 0, kDateTextSize);
        std::memcpy(fields[i], text, size_t(text[0]) + 1);
    }
}

void ApplyCriterion(Handle list, const TypedValueItemHeader& criterion, int32_t& offset, M& mask,
                    CPResourceSet* categories, CPResourceSet* affectations, CPResourceSet* modes)
{
    switch (criterion.item.key) {
    case kCriterionDate:
        ReadDates(list, criterion, offset, mask.dateMode, mask.dateLow, mask.dateHigh);
        return;
    case kCriterionLibelle:
        ReadLabel(list, criterion, offset, mask);
        return;
    // The signed and magnitude keys fill the same amount fields, so when a list holds both, the
    // later one decides mode, kind and bounds.
    case kCriterionMontant:
        ReadAmountCriterion(list, criterion, offset, mask.amountMode, mask.amountKind, mask.amountLow,
                            mask.amountHigh);
        return;
    case kCriterionMode:
        ReplaceList(mask.modes, ReadRecordListCriterion(list, criterion, modes, offset));
        return;
    case kCriterionNoPiece:
        ReadTextLimitCriterion(list, criterion, offset, mask.pieceMode, kCriterionValueText, kPieceTextSize,
                               mask.pieceLow, mask.pieceHigh);
        return;
    case kCriterionEtat:
        ReadStates(list, criterion, offset, mask);
        return;
    case kCriterionDatePointage:
        ReadDates(list, criterion, offset, mask.pointedDateMode, mask.pointedDateLow, mask.pointedDateHigh);
        return;
    case kCriterionReleve:
        ReadTextLimitCriterion(list, criterion, offset, mask.statementMode, kCriterionValueText,
                               kStatementTextSize, mask.statementLow, mask.statementHigh);
        return;
    case kCriterionMontantAbs:
        ReadAbsAmountCriterion(list, criterion, offset, mask.amountMode, mask.amountKind, mask.amountLow,
                               mask.amountHigh);
        return;
    case kCriterionMontantTVA:
        ReadAmountCriterion(list, criterion, offset, mask.vatAmountMode, mask.vatAmountKind,
                            mask.vatAmountLow, mask.vatAmountHigh);
        return;
    case kCriterionMontantTVAAbs:
        ReadAbsAmountCriterion(list, criterion, offset, mask.vatAmountMode, mask.vatAmountKind,
                               mask.vatAmountLow, mask.vatAmountHigh);
        return;
    case kCriterionCategorie:
        ReplaceList(mask.categories, ReadRecordListCriterion(list, criterion, categories, offset));
        return;
    case kCriterionMois:
        ReadMonthsCriterion(list, criterion, offset, mask.months);
        return;
    case kCriterionAffectation:
        ReplaceList(mask.affectations, ReadRecordListCriterion(list, criterion, affectations, offset));
        return;
    // Presence alone sets the flag. AddSplitLinesCriterion stores a nested copy of the other
    // criteria as the value, which needs no reading since those stand in the outer list too.
    case kCriterionSousOps:
        mask.splitLines = 1;
        return;
    default:
        return;
    }
}

} // namespace

bool ReadMaskCriteria(Handle list, VRLSelectionMask& mask, CPResourceSet* categories,
                      CPResourceSet* affectations, CPResourceSet* modes)
{
    if (!TypedValueList::Validate(list))
        return false;
    TypedValueListHeader header;
    int32_t offset = 0;
    if (!TypedValueList::ReadHeader(list, header, offset))
        return false;
    // Criteria are gathered in a local mask and moved out only at the end, so an exception on the
    // way leaves the caller's mask as it was.
    VRLSelectionMask read;
    read.splitLines = 0;
    for (int16_t i = 0; i < header.count; ++i) {
        TypedValueItemHeader criterion;
        TypedValueList::ReadItemHeader(list, criterion, offset);
        const int32_t end = ValueEnd(criterion.value, offset);
        ApplyCriterion(list, criterion, offset, read, categories, affectations, modes);
        offset = end;
    }
    mask = std::move(read);
    return true;
}

// Both buffers must hold `textSize` bytes and are cleared whole. A single value leaves `second`
// empty, and a bound of another type leaves its own buffer empty.
void ReadTextLimitCriterion(Handle list, const TypedValueItemHeader& criterion, int32_t& offset,
                            int16_t& mode, int8_t valueType, int16_t textSize, uint8_t* first,
                            uint8_t* second)
{
    mode = ModeOf(criterion);
    std::memset(first, 0, size_t(textSize));
    std::memset(second, 0, size_t(textSize));
    ReadBounds(list, criterion, offset, [&](int index, const TypedValueHeader& value, int32_t& at) {
        if (value.type == valueType)
            ReadCriterionText(list, value, at, index == 0 ? first : second, textSize);
    });
}

// A bound defaults to empty text with date 0, and becomes a date only when its type is `dateType`,
// `dateSize` is that of an int32_t and the data is long enough. Callers must test each flag, since
// the two bounds may differ in form.
void ReadDateLimitCriterion(Handle list, const TypedValueItemHeader& criterion, int32_t& offset,
                            int16_t& mode, int8_t dateType, int16_t dateSize, int16_t textSize,
                            int32_t& firstDate, uint8_t* firstText, bool& firstIsText, int32_t& secondDate,
                            uint8_t* secondText, bool& secondIsText)
{
    mode = ModeOf(criterion);
    firstDate = secondDate = 0;
    firstIsText = secondIsText = true;
    std::memset(firstText, 0, size_t(textSize));
    std::memset(secondText, 0, size_t(textSize));
    ReadBounds(list, criterion, offset, [&](int index, const TypedValueHeader& value, int32_t& at) {
        int32_t& date = index == 0 ? firstDate : secondDate;
        bool& isText = index == 0 ? firstIsText : secondIsText;
        if (value.type == dateType && dateSize == int16_t(sizeof(int32_t)) &&
            ReadCriterionData(list, value, dateType, &date, int32_t(sizeof date), at))
            isText = false;
        else if (value.type == kCriterionValueText)
            ReadCriterionText(list, value, at, index == 0 ? firstText : secondText, textSize);
    });
}

// Undoes the signed-key mapping of AddAmountCriterion, which folds expense and income into the
// mode and bounds. Expense amounts are negative, so an expense of at least 50 is stored as at most
// -50.
void ReadAmountCriterion(Handle list, const TypedValueItemHeader& criterion, int32_t& offset, int16_t& mode,
                         int16_t& kind, double& first, double& second)
{
    ReadAmountBounds(list, criterion, offset, mode, first, second);
    double& a = first;
    double& b = second;
    switch (mode) {
    case M::kModeBetween:
        if (a > b)
            std::swap(a, b);
        // Zero at one end marks an "at most" amount of one sign. Stored -50 to 0 becomes expense,
        // at most, first -50; 0 to 80 becomes income, at most, first 80; -20 to 30 stays a range
        // of any kind. The 0 to 0 case is tested first because it would also satisfy the expense
        // test.
        if (a == 0.0 && b == 0.0) {
            mode = M::kModeEqual;
            kind = M::kKindAny;
        } else if (a <= 0.0 && b == 0.0) {
            mode = M::kModeAtMost;
            kind = M::kKindExpense;
        } else if (a == 0.0 && b >= 0.0) {
            mode = M::kModeAtMost;
            kind = M::kKindIncome;
            a = b;
        } else {
            kind = b <= 0.0 ? M::kKindExpense : a >= 0.0 ? M::kKindIncome : M::kKindAny;
        }
        return;
    case M::kModeNotBetween:
        if (a > b)
            std::swap(a, b);
        kind = b <= 0.0 ? M::kKindExpense : a >= 0.0 ? M::kKindIncome : M::kKindAny;
        return;
    case M::kModeEqual:
    case M::kModeDifferent:
        // A positive amount is read as income because kKindAny would make AddAmountCriterion
        // choose the magnitude key; a negative amount keeps the signed key even under kKindAny.
        kind = a > 0.0 ? M::kKindIncome : M::kKindAny;
        return;
    case M::kModeAtLeast:
        kind = M::kKindIncome;
        mode = a == 0.0 ? M::kModeAll : M::kModeAtLeast;
        return;
    case M::kModeAtMost:
        kind = M::kKindExpense;
        // The direction is reversed for expenses: at most -50 reads back as at least, first -50,
        // and at most 0 as an expense without limit.
        mode = a == 0.0 ? M::kModeAll : M::kModeAtLeast;
        return;
    default:
        kind = M::kKindAny;
        return;
    }
}

void ReadAbsAmountCriterion(Handle list, const TypedValueItemHeader& criterion, int32_t& offset,
                            int16_t& mode, int16_t& kind, double& first, double& second)
{
    ReadAmountBounds(list, criterion, offset, mode, first, second);
    // AddAmountCriterion picks the magnitude key only for kKindAny with no negative amount in the
    // bounds it uses, so the kind is known without looking at them.
    kind = M::kKindAny;
}

// An index value is taken as an id without a lookup in the set; a text goes through IdOfName and
// is dropped when no record matches. Elements of other types are ignored.
Handle ReadRecordListCriterion(Handle list, const TypedValueItemHeader& criterion, CPResourceSet* set,
                               int32_t& offset)
{
    CPArray_T<int16_t> ids;
    ForEachElement(list, criterion, offset, [&](const TypedValueHeader& value, int32_t& at) {
        int16_t id = 0;
        if (value.type == kCriterionValueIndex) {
            if (ReadCriterionData(list, value, kCriterionValueIndex, &id, int32_t(sizeof id), at))
                ids.AppendItem(id);
            return;
        }
        if (value.type != kCriterionValueText)
            return;
        uint8_t text[kPStringMax + 1];
        ReadCriterionText(list, value, at, text, int16_t(sizeof text));
        if (IdOfName(set, Str255(text), id))
            ids.AppendItem(id);
    });
    if (ids.GetCount() == 0)
        return nullptr;
    Handle handle = nullptr;
    ids.ExportToHandle(handle, CPArray::kBlockShortCount);
    return handle;
}

// Month n sets months[n - 1], so 3 sets months[2]. The range test keeps a stored 0 or 13 from
// writing outside the twelve flags.
void ReadMonthsCriterion(Handle list, const TypedValueItemHeader& criterion, int32_t& offset, uint8_t* months)
{
    std::memset(months, 0, 12);
    ForEachElement(list, criterion, offset, [&](const TypedValueHeader& value, int32_t& at) {
        int16_t month = 0;
        if (ReadCriterionData(list, value, kCriterionValueShort, &month, int32_t(sizeof month), at) &&
            month >= 1 && month <= 12)
            months[month - 1] = 1;
    });
}
