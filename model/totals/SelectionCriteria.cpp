/*
 * Writes a selection mask out as a typed list of criteria, and holds the low-level text and data
 * readers that the reading side calls. BuildMaskCriteria passes one list through a series of Add
 * functions, several of which append nothing when their field sets no limit. Amounts, dates and
 * text bounds go through AddLimitCriterion, and the criteria made here end in AppendCriterion,
 * which takes over the value handle it is given. The split-line criterion embeds the list built so
 * far, so it has to be added last.
 */
#include "model/totals/SelectionCriteria.h"

#include "foundation/CPArray.h"
#include "foundation/CPResourceSet.h"
#include "foundation/DateFunctions.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/Str255.h"
#include "foundation/TypedValueList.h"
#include "model/account/MontantSet.h"
#include "model/totals/TextCriteria.h"
#include "model/totals/VRLSelectionMask.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Takes ownership of `value`: the guard frees it on return, once NewItem has used it. A caller
// that guards the handle itself must pass Release(), or it would be freed twice.
void AppendCriterion(Handle list, int8_t connector, int16_t key, int8_t negation, int8_t comparison,
                     Handle value)
{
    CPStackHandle owned(value);
    CPStackHandle item(TypedValueList::NewItem(connector, key, negation, comparison, value));
    TypedValueList::AppendValueData(list, item.GetHandle());
}

void AppendMember(Handle set, int8_t type, const void* data, int16_t size)
{
    CPStackHandle member(TypedValueList::NewValue(type, data, size));
    TypedValueList::AppendValue(set, member.GetHandle());
}

bool IsAmountKey(int16_t key)
{
    return key == kCriterionMontantAbs || key == kCriterionMontant;
}

// The copy's length is limited to capacity - 1, so a length byte too large for the field cannot
// pull in bytes beyond it.
Str255 FieldText(const uint8_t* field, int16_t capacity)
{
    uint8_t text[kPStringMax + 1];
    return Str255(CopyFieldText(text, field, capacity));
}

std::vector<int16_t> LoadIds(Handle ids)
{
    CPArray_T<int16_t> array;
    array.AppendFromHandle(ids);
    std::vector<int16_t> loaded;
    for (uint32_t i = 1; i <= array.GetCount(); ++i)
        loaded.push_back(array.GetItem(i));
    return loaded;
}

// The name of an id as a text value's data; false for an id without a record.
bool RecordNameOf(CPResourceSet* set, int16_t id, Str255& name)
{
    name.InitEmpty();
    // Id 0 needs no record and is kept as the empty name, which IdOfName turns back into 0.
    if (id == 0)
        return true;
    if (set == nullptr || !set->Exists(id))
        return false;
    set->GetName(id, name);
    return true;
}

// Both fields must convert, whatever the mode, for either to be stored as a date; otherwise both
// go in as text, so a range written here never mixes the two forms.
void AddDateCriterion(Handle list, int16_t key, int16_t mode, const uint8_t* low, const uint8_t* high)
{
    const Str255 lowText = FieldText(low, kDateTextSize);
    const Str255 highText = FieldText(high, kDateTextSize);
    int32_t lowDate = 0;
    int32_t highDate = 0;
    if (IsDateText(lowText.GetPtr()) && IsDateText(highText.GetPtr()) &&
        PStringToWholeDate(lowText.GetPtr(), lowDate) && PStringToWholeDate(highText.GetPtr(), highDate)) {
        AddLimitCriterion(list, TypedValueList::kCombineAnd, key, mode, kCriterionValueDate, &lowDate,
                          &highDate, int16_t(sizeof(int32_t)));
        return;
    }
    // The value takes kDateTextSize bytes however short the text is, so the part after it is
    // zeroed instead of holding stray memory.
    uint8_t lowData[kDateTextSize] = {};
    uint8_t highData[kDateTextSize] = {};
    CopyPString(lowData, lowText.GetPtr());
    CopyPString(highData, highText.GetPtr());
    AddLimitCriterion(list, TypedValueList::kCombineAnd, key, mode, kCriterionValueText, lowData, highData,
                      kDateTextSize);
}

void AddTextLimitCriterion(Handle list, int16_t key, int16_t mode, const uint8_t* low, const uint8_t* high,
                           int16_t size)
{
    std::vector<uint8_t> lowData(size_t(size), 0);
    std::vector<uint8_t> highData(size_t(size), 0);
    CopyPString(lowData.data(), FieldText(low, size).GetPtr());
    CopyPString(highData.data(), FieldText(high, size).GetPtr());
    AddLimitCriterion(list, TypedValueList::kCombineAnd, key, mode, kCriterionValueText, lowData.data(),
                      highData.data(), size);
}

int32_t CriteriaCount(Handle list)
{
    // Zeroed first so that a header left unread counts as no criteria.
    TypedValueListHeader header{};
    int32_t offset = 0;
    TypedValueList::ReadHeader(list, header, offset);
    return header.count;
}

} // namespace

// None or all three states set no limit and add nothing. One state is written as equal to it, two
// as different from the missing one: prevu and pointe give a negated kStateEngage. ReadStates
// reverses this.
void AddStatesCriterion(Handle list, int16_t key, bool prevu, bool engage, bool pointe)
{
    const int wanted = int(prevu) + int(engage) + int(pointe);
    if (wanted == 0 || wanted == 3)
        return;
    uint8_t state;
    if (wanted == 1)
        state = prevu ? kStatePrevu : engage ? kStateEngage : kStatePointe;
    else
        state = !prevu ? kStatePrevu : !engage ? kStateEngage : kStatePointe;
    AppendCriterion(list, TypedValueList::kCombineAnd, key, wanted == 2 ? 1 : 0, kCompareEqual,
                    TypedValueList::NewValue(kCriterionValueByte, &state, 1));
}

// kKindAny uses the magnitude key unless a bound in use is negative. Expense and income use the
// signed key and express their sign through mode and bounds, with expense amounts expected as
// negative numbers.
void AddAmountCriterion(Handle list, int16_t magnitudeKey, int16_t signedKey, int16_t mode, int16_t kind,
                        double first, double second)
{
    using M = VRLSelectionMask;
    int16_t key = signedKey;
    switch (kind) {
    case M::kKindAny:
        if (mode == M::kModeBetween || mode == M::kModeNotBetween)
            key = (first < 0.0 || second < 0.0) ? signedKey : magnitudeKey;
        else
            key = first < 0.0 ? signedKey : magnitudeKey;
        break;
    case M::kKindExpense:
        // A larger expense is a lower signed amount, so at least, first -50, turns into at most
        // -50. At most, first -50, becomes the range -50 to 0, which keeps income out.
        if (mode == M::kModeAll) {
            mode = M::kModeAtMost;
            first = 0.0;
        } else if (mode == M::kModeAtLeast) {
            mode = M::kModeAtMost;
        } else if (mode == M::kModeAtMost) {
            mode = M::kModeBetween;
            second = 0.0;
        }
        break;
    case M::kKindIncome:
        if (mode == M::kModeAll) {
            mode = M::kModeAtLeast;
            first = 0.0;
        } else if (mode == M::kModeAtMost) {
            mode = M::kModeBetween;
            // `second` takes the limit before `first` is overwritten: at most 80 becomes 0 to 80.
            second = first;
            first = 0.0;
        }
        break;
    default:
        break;
    }
    AddLimitCriterion(list, TypedValueList::kCombineAnd, key, mode, kCriterionValueDouble, &first, &second,
                      int16_t(sizeof(double)));
}

// kModeAll falls to the default and appends nothing. `second` is used only by the two range modes;
// each bound used must supply `size` bytes.
void AddLimitCriterion(Handle list, int8_t connector, int16_t key, int16_t mode, int8_t valueType,
                       const void* first, const void* second, int16_t size)
{
    using M = VRLSelectionMask;
    switch (mode) {
    case M::kModeEqual:
    case M::kModeDifferent:
        AppendCriterion(list, connector, key, mode == M::kModeDifferent ? 1 : 0, kCompareEqual,
                        TypedValueList::NewValue(valueType, first, size));
        return;
    case M::kModeBetween:
    case M::kModeNotBetween: {
        Handle range = TypedValueList::NewRangeValue(1);
        CPStackHandle owned(range);
        CPStackHandle low(TypedValueList::NewValue(valueType, first, size));
        CPStackHandle high(TypedValueList::NewValue(valueType, second, size));
        // ReadBounds tells the bounds apart by position alone, so `first` must be appended before
        // `second`.
        TypedValueList::AppendRangeBound(range, low.GetHandle());
        TypedValueList::AppendRangeBound(range, high.GetHandle());
        AppendCriterion(list, connector, key, mode == M::kModeNotBetween ? 1 : 0, kCompareNone,
                        owned.Release());
        return;
    }
    case M::kModeAtLeast:
        AppendCriterion(list, connector, key, 0,
                        IsAmountKey(key) ? kCompareGreaterOrEqual : kCompareBeginsWith,
                        TypedValueList::NewValue(valueType, first, size));
        return;
    case M::kModeAtMost:
        // "At most" is written in two ways, as a negated greater-than or as kCompareEndsWith, and
        // ModeOf accepts both.
        if (IsAmountKey(key))
            AppendCriterion(list, connector, key, 1, kCompareGreater,
                            TypedValueList::NewValue(valueType, first, size));
        else
            AppendCriterion(list, connector, key, 0, kCompareEndsWith,
                            TypedValueList::NewValue(valueType, first, size));
        return;
    default:
        return;
    }
}

void AddRecordListCriterion(Handle list, int16_t key, CPResourceSet* set, Handle ids)
{
    if (ids == nullptr)
        return;
    const std::vector<int16_t> loaded = LoadIds(ids);
    if (loaded.empty())
        return;
    Str255 name;
    if (loaded.size() == 1) {
        if (!RecordNameOf(set, loaded.front(), name))
            return;
        AppendCriterion(
            list, TypedValueList::kCombineAnd, key, 0, kCompareEqual,
            TypedValueList::NewValue(kCriterionValueText, name.GetPtr(), int16_t(name.GetLength() + 1)));
        return;
    }
    Handle names = TypedValueList::NewSetValue(TypedValueList::kCombineOr);
    CPStackHandle owned(names);
    for (int16_t id : loaded) {
        // An id without a record is left out of the set. The size passed counts the length byte as
        // well as the characters.
        if (RecordNameOf(set, id, name))
            AppendMember(names, kCriterionValueText, name.GetPtr(), int16_t(name.GetLength() + 1));
    }
    AppendCriterion(list, TypedValueList::kCombineAnd, key, 0, kCompareEqual, owned.Release());
}

// Twelve wanted months restrict nothing and add no criterion. With none wanted, an empty set is
// still written, and ReadMonthsCriterion reads it back as twelve cleared flags.
void AddMonthsCriterion(Handle list, int16_t key, const uint8_t* months)
{
    if (std::all_of(months, months + 12, [](uint8_t wanted) { return wanted != 0; }))
        return;
    Handle set = TypedValueList::NewSetValue(TypedValueList::kCombineOr);
    CPStackHandle owned(set);
    for (int16_t month = 1; month <= 12; ++month) {
        if (months[month - 1] != 0)
            AppendMember(set, kCriterionValueShort, &month, int16_t(sizeof month));
    }
    AppendCriterion(list, TypedValueList::kCombineAnd, key, 0, kCompareEqual, owned.Release());
}

void AddSplitLinesCriterion(Handle list, bool searchSplitLines)
{
    if (!searchSplitLines)
        return;
    // The nested value is made from the list before the new item is appended, so it holds the
    // earlier criteria and not itself.
    AppendCriterion(list, TypedValueList::kCombineOr, kCriterionSousOps, 0, kCompareNone,
                    TypedValueList::NewValueFromHandle(kCriterionValueCriteria, list));
}

// `list` is overwritten without being disposed, and only once everything is built; the caller owns
// the result and must deal with whatever handle the variable held before.
void BuildMaskCriteria(const VRLSelectionMask& mask, Handle& list, CPResourceSet* categories,
                       CPResourceSet* affectations, CPResourceSet* modes)
{
    CPStackHandle built(TypedValueList::Create());
    Handle l = built.GetHandle();
    AddStatesCriterion(l, kCriterionEtat, mask.planned != 0, mask.committed != 0, mask.ticked != 0);
    AddAmountCriterion(l, kCriterionMontantAbs, kCriterionMontant, mask.amountMode, mask.amountKind,
                       mask.amountLow, mask.amountHigh);
    AddAmountCriterion(l, kCriterionMontantTVAAbs, kCriterionMontantTVA, mask.vatAmountMode,
                       mask.vatAmountKind, mask.vatAmountLow, mask.vatAmountHigh);
    AddDateCriterion(l, kCriterionDate, mask.dateMode, mask.dateLow, mask.dateHigh);
    AddRecordListCriterion(l, kCriterionCategorie, categories, mask.categories);
    AddRecordListCriterion(l, kCriterionAffectation, affectations, mask.affectations);
    AddRecordListCriterion(l, kCriterionMode, modes, mask.modes);
    AddMonthsCriterion(l, kCriterionMois, mask.months);
    AddTextLimitCriterion(l, kCriterionNoPiece, mask.pieceMode, mask.pieceLow, mask.pieceHigh,
                          kPieceTextSize);
    AddDateCriterion(l, kCriterionDatePointage, mask.pointedDateMode, mask.pointedDateLow,
                     mask.pointedDateHigh);
    AddTextLimitCriterion(l, kCriterionReleve, mask.statementMode, mask.statementLow, mask.statementHigh,
                          kStatementTextSize);
    const Str255 label = FieldText(mask.label, int16_t(sizeof mask.label));
    AddLabelCriterion(l, TypedValueList::kCombineAnd, kCriterionLibelle, label.GetPtr(), mask.labelConnector);
    // With no other criterion there is nothing to nest, so the split-line flag is not written and
    // reads back as 0.
    if (CriteriaCount(l) > 0)
        AddSplitLinesCriterion(l, mask.splitLines != 0);
    list = built.Release();
}

// `capacity` includes the length byte: with capacity 11, a length byte of 40 is cut to 10.
// `target` needs room for the length byte and the characters kept; memmove lets it overlap
// `field`.
PStr CopyFieldText(PStr target, const uint8_t* field, int16_t capacity)
{
    const int length = std::clamp<int>(field[0], 0, std::max(capacity - 1, 0));
    std::memmove(target + 1, field + 1, size_t(length));
    target[0] = uint8_t(length);
    return target;
}

// For a positive `size` the buffer always ends as a well-formed Pascal string; a value that is not
// text is skipped and gives an empty one.
void ReadCriterionText(Handle list, const TypedValueHeader& value, int32_t& offset, uint8_t* buffer,
                       int16_t size)
{
    std::memset(buffer, 0, size_t(std::max<int16_t>(size, 0)));
    if (value.type != kCriterionValueText || size <= 0) {
        TypedValueList::SkipValueData(list, value, offset);
        return;
    }
    const int32_t copied = std::min<int32_t>(value.length, size);
    TypedValueList::ReadValueData(list, value, kCriterionValueText, buffer, size, offset);
    // The stored length byte is held to the bytes present and to the buffer: a 6-byte value
    // claiming 9 characters, read into 11 bytes, gives min(9, 5, 10) = 5.
    buffer[0] = uint8_t(std::min<int32_t>({buffer[0], std::max(copied - 1, 0), size - 1}));
}

// A value of another type or shorter than `size` is skipped and `out` left untouched, so callers
// keep the default they set.
bool ReadCriterionData(Handle list, const TypedValueHeader& value, int8_t type, void* out, int32_t size,
                       int32_t& offset)
{
    if (value.type != type || value.length < size) {
        TypedValueList::SkipValueData(list, value, offset);
        return false;
    }
    TypedValueList::ReadValueData(list, value, type, out, size, offset);
    return true;
}
