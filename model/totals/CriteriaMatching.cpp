/*
 * Tests an operation or one of its split lines against a typed list of criteria. The Match
 * functions bundle the record with its context and pass both, with a key-test callback, to the
 * local Evaluate, which first makes sure that the list is readable. The list walk then calls the
 * callback, which chooses a field by key, lets a helper compare it with the stored value, and
 * applies the negation. A shared offset runs through these calls and has to stand after the
 * current value's data when a test ends, whatever its answer. Split-line tests fall back on the
 * operation's tests for keys they do not handle.
 */
#include "model/totals/CriteriaMatching.h"

#include "foundation/CPResourceSet.h"
#include "foundation/CPStdDateFxDateFunctions.h"
#include "foundation/DateFunctions.h"
#include "foundation/FormulaEvaluator.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/StoredFormatReaders.h"
#include "foundation/Str255.h"
#include "foundation/SystemUtilities.h"
#include "foundation/TypedValueList.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"
#include "model/group/VRLUserPreferences.h"
#include "model/totals/SelectionCriteria.h"
#include "model/totals/TextCriteria.h"

#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// CompareAmount treats differences strictly inside this distance on either side of zero as equal,
// which absorbs binary floating-point residue: 0.1 + 0.2 against 0.3 still counts as equal.
constexpr double kAmountTolerance = 0.0001;
constexpr int16_t kDefaultAmountDecimals = 2;

// Holds references, so it must not outlive the call that built it from the callback's untyped
// pointers.
struct Subject {
    const CriteriaMatchContext& context;
    const OperationRecord& operation;
};

// Applied after the comparison, so a test that failed for lack of data also turns into a match.
// For example, "not category Food" accepts an operation whose category id is 0, because TestRecord
// answers false and the negation makes it true.
bool Negated(bool outcome, int8_t negation)
{
    return negation != 0 ? !outcome : outcome;
}

bool ReadDateValue(Handle list, const TypedValueHeader& value, int32_t& offset, int32_t& date)
{
    // The text form always yields a date, since CriterionTextToDate falls back on the current
    // time. A relative formula is therefore evaluated anew on each test. The binary form can fail,
    // and the caller must then ignore the date.
    if (value.type == kCriterionValueText) {
        uint8_t text[kPStringMax + 1];
        ReadCriterionText(list, value, offset, text, int16_t(sizeof text));
        date = CriterionTextToDate(text);
        return true;
    }
    return ReadCriterionData(list, value, kCriterionValueDate, &date, int32_t(sizeof date), offset);
}

bool TestDate(Handle list, int32_t field, int8_t comparison, const TypedValueHeader& value, int32_t& offset)
{
    int32_t date = 0;
    if (!ReadDateValue(list, value, offset, date))
        return false;
    // Days against days: a record's date may carry the time of day it was made.
    return CompareDateDifference(DaysBetween(date, field), comparison);
}

// Both double type codes are accepted. Another type is skipped rather than read, so that the
// offset still reaches the next item before the test fails.
bool TestAmount(Handle list, double field, int8_t comparison, const TypedValueHeader& value, int32_t& offset)
{
    if (value.type != kCriterionValueDouble && value.type != kCriterionValueDoubleAlt) {
        TypedValueList::SkipValueData(list, value, offset);
        return false;
    }
    double amount = 0.0;
    TypedValueList::ReadDouble(list, value, amount, offset);
    return CompareAmount(field, amount, comparison);
}

// `field` is a Pascal string field of `capacity` bytes of the record.
bool TestText(Handle list, const uint8_t* field, int16_t capacity, int8_t comparison,
              const TypedValueHeader& value, int32_t& offset)
{
    if (value.type != kCriterionValueText) {
        TypedValueList::SkipValueData(list, value, offset);
        return false;
    }
    // Pascal strings keep their length in the first byte, hence the extra byte in both buffers.
    uint8_t pattern[kPStringMax + 1];
    uint8_t subject[kPStringMax + 1];
    ReadCriterionText(list, value, offset, pattern, int16_t(sizeof pattern));
    return CompareText(CopyFieldText(subject, field, capacity), pattern, comparison);
}

// A record reference: an index value by equality, the empty name for no record, any other name
// against the name of the record of that id (case ignored); an id without a record fails.
bool TestRecord(Handle list, CPResourceSet* set, int16_t id, const TypedValueHeader& value, int32_t& offset)
{
    // The index form compares ids without consulting the set, so it still works for an id whose
    // record no longer exists or when no set was given.
    if (value.type == kCriterionValueIndex) {
        int16_t wanted = 0;
        return ReadCriterionData(list, value, kCriterionValueIndex, &wanted, int32_t(sizeof wanted),
                                 offset) &&
               wanted == id;
    }
    if (value.type != kCriterionValueText) {
        TypedValueList::SkipValueData(list, value, offset);
        return false;
    }
    uint8_t name[kPStringMax + 1];
    ReadCriterionText(list, value, offset, name, int16_t(sizeof name));
    // A zero length byte is the empty name. This has to come before the check for id 0 below,
    // which would otherwise reject the very operations that "no record" is meant to find.
    if (name[0] == 0)
        return id == 0;
    if (id == 0 || set == nullptr || !set->Exists(id))
        return false;
    Str255 recordName;
    set->GetName(id, recordName);
    return CompareText(recordName.GetPtr(), name, kCompareEqual);
}

// The type argument is the stored type the value must have, and T must be the C++ type of the same
// size, since sizeof wanted is the byte count requested. The read comes first in the condition, so
// the zero-initialised value is never compared after a failed read.
template <typename T>
bool TestEqual(Handle list, T field, int8_t type, const TypedValueHeader& value, int32_t& offset)
{
    T wanted{};
    return ReadCriterionData(list, value, type, &wanted, int32_t(sizeof wanted), offset) && wanted == field;
}

// Evaluates a nested criteria list (the value's data) on each split line of the operation.
bool TestSplitLines(const Subject& s, Handle list, const TypedValueHeader& value, int32_t& offset)
{
    // The start is kept and the caller's offset moved past the whole nested list at once. The
    // early exits and the repeated evaluations below then cannot disturb the position of the outer
    // walk.
    const int32_t start = offset;
    TypedValueList::SkipValueData(list, value, offset);
    // The length check ensures that the value can hold a list header before one is read from it.
    // Without a split-line search there is nothing to visit, so the test fails.
    if (value.type != kCriterionValueCriteria || value.length < int32_t(sizeof(TypedValueListHeader)) ||
        !s.context.findSplitLine)
        return false;
    TypedValueListHeader nested{};
    int32_t at = start;
    TypedValueList::ReadValueData(list, value, kCriterionValueCriteria, &nested, int32_t(sizeof nested), at);
    if (nested.version != TypedValueList::kListVersion)
        return false;
    SplitLineSubject subject{&s.context, &s.operation};
    return s.context.findSplitLine(s.operation, [&](const SousOperationRecord& splitLine) {
        // Evaluation advances its offset, so each split line starts again from a fresh copy just
        // after the nested header. Offsets count from the beginning of the outer list, which lets
        // the nested criteria be read in place without a copy. All of them must hold on the same
        // split line for it to count.
        int32_t criteria = start + int32_t(sizeof nested);
        return TypedValueList::Evaluate(&subject, const_cast<SousOperationRecord*>(&splitLine), list, nested,
                                        criteria, &TestSplitLineCriterion);
    });
}

// An operation has no VAT rate or amount of its own: every bound of such a criterion is met, so
// that a range holds and a negated range fails; "different from" is the one negated single test.
bool VatCriterionOnOperation(Handle list, int8_t negation, int8_t comparison, const TypedValueHeader& value,
                             int32_t& offset)
{
    // The answer is final and does not pass through Negated: the caller returns it directly. A
    // plain equality gives true, a negated equality gives false, and a negated "greater" still
    // gives true.
    TypedValueList::SkipValueData(list, value, offset);
    return !(negation != 0 && comparison == kCompareEqual);
}

// A well-formed list whose nested criteria lists (the split-lines criterion) are well formed too.
bool IsReadableList(Handle list)
{
    // Validation must come first, because the loop below trusts the header's count and the item
    // lengths to move through the data.
    if (!TypedValueList::Validate(list))
        return false;
    TypedValueListHeader header;
    int32_t offset = 0;
    TypedValueList::ReadHeader(list, header, offset);
    for (int16_t i = 0; i < header.count; ++i) {
        TypedValueItemHeader item;
        TypedValueList::ReadItemHeader(list, item, offset);
        if (item.value.type != kCriterionValueCriteria) {
            TypedValueList::SkipValueData(list, item.value, offset);
            continue;
        }
        // The nested list is copied into a handle of its own, since validation works on a whole
        // handle and not on a range inside another. The recursion then covers lists nested at
        // further depths. Reading the value also moves the offset on to the next item.
        CPStackHandle nested(TypedValueList::ReadValueToHandle(list, item.value, offset));
        if (!IsReadableList(nested.GetHandle()))
            return false;
    }
    return true;
}

// The bytes of the last few lists found readable, with their headers. Matching runs the same
// list against every operation of a walk: a list whose bytes equal a remembered one is readable
// without walking it again; a list changed in place no longer equals its copy and is checked again.
class ReadableLists {
public:
    // Whether `list` is readable; its header and the offset after it then.
    bool Read(Handle list, TypedValueListHeader& header, int32_t& offset)
    {
        if (list == nullptr)
            return false;
        const uint32_t size = GetHandleSize(list);
        {
            HandleLock lock(list);
            const uint8_t* data = lock.GetData();
            // Unused slots have empty bytes and are passed over. Sizes are compared before
            // contents, so memcmp never reads beyond the remembered copy.
            for (const Known& known : mKnown)
                if (!known.bytes.empty() && known.bytes.size() == size &&
                    std::memcmp(known.bytes.data(), data, size) == 0) {
                    header = known.header;
                    offset = known.offset;
                    return true;
                }
        }
        // Nothing is remembered for a list that fails here, so it is walked again at the next
        // call.
        offset = 0;
        if (!IsReadableList(list) || !TypedValueList::ReadHeader(list, header, offset))
            return false;
        HandleLock lock(list);
        Known& slot = mKnown[mNext];
        // Slots are replaced in turn, whatever their recent use: with four slots, the fifth
        // different list overwrites the first. A caller that cycles through more than four lists
        // gets no benefit from the memory.
        mNext = (mNext + 1) % kSlots;
        slot.bytes.assign(lock.GetData(), lock.GetData() + size);
        slot.header = header;
        slot.offset = offset;
        return true;
    }

private:
    struct Known {
        std::vector<uint8_t> bytes;
        TypedValueListHeader header{};
        int32_t offset = 0;
    };
    static constexpr size_t kSlots = 4;
    std::array<Known, kSlots> mKnown;
    size_t mNext = 0;
};

bool Evaluate(void* context1, void* context2, Handle list, TypedValueTest test)
{
    // Each thread has its own memory of lists, so no locking is needed. It lasts as long as the
    // thread and holds copies of the bytes, never the caller's handle, which may be disposed of
    // freely after the call.
    thread_local ReadableLists readable;
    TypedValueListHeader header;
    int32_t offset = 0;
    if (!readable.Read(list, header, offset))
        return false;
    return TypedValueList::Evaluate(context1, context2, list, header, offset, test);
}

// One instance, built at the first formula and shared by later ones.
CPStdDateFxDateFunctions& DateFunctions()
{
    static CPStdDateFxDateFunctions functions;
    return functions;
}

} // namespace

bool CompareDateDifference(int64_t difference, int8_t comparison)
{
    switch (comparison) {
    case kCompareEqual:
        return difference == 0;
    case kCompareGreater:
        return difference > 0;
    // The "begins with" code doubles as the lower bound of a range and "ends with" as the upper
    // bound, both inclusive. A range of dates is thus two criteria that must both hold.
    case kCompareGreaterOrEqual:
    case kCompareBeginsWith:
        return difference >= 0;
    case kCompareEndsWith:
        return difference <= 0;
    default:
        return false;
    }
}

bool CompareAmount(double value, double criterionValue, int8_t comparison)
{
    const int16_t decimals =
        CurrentGroupe != nullptr ? CurrentGroupe->GetAmountDecimals() : kDefaultAmountDecimals;
    const double d = value - RoundDecimal(criterionValue, decimals);
    const bool equal = -kAmountTolerance < d && d < kAmountTolerance;
    switch (comparison) {
    case kCompareEqual:
        return equal;
    case kCompareGreater:
        return d > kAmountTolerance;
    case kCompareGreaterOrEqual:
    case kCompareBeginsWith:
        return equal || d > kAmountTolerance;
    case kCompareEndsWith:
        return equal || d < kAmountTolerance;
    default:
        return false;
    }
}

int32_t CriterionTextToDate(ConstPStr text)
{
    // The text is classified first, so a string made like a date never reaches the formula
    // evaluator, where its slashes could be taken for divisions.
    if (IsDateText(text)) {
        int32_t date = 0;
        return PStringToWholeDate(text, date) ? date : GetCurrentDateTime();
    }
    double days = 0.0;
    int16_t error = 0;
    int16_t errorPosition = 0;
    int16_t errorLength = 0;
    if (!stored::EvaluateFormula(text, &DateFunctions(), days, error, errorPosition, errorLength))
        return GetCurrentDateTime();
    // The formula's result is in days and may have a fraction: 1.5 days become 129600 seconds.
    // Rounding keeps a tiny binary error from losing a second.
    const double seconds = std::round(days * double(kSecondsPerDay));
    // Written as a negated "less than" so that NaN, for which every such comparison is false, is
    // caught along with infinities and huge values. Converting those to an integer below would be
    // undefined.
    if (!(std::fabs(seconds) < 1e12))
        return GetCurrentDateTime();
    const int32_t date = SecondsToDate(int64_t(seconds));
    return date == kInvalidDate ? GetCurrentDateTime() : date;
}

bool MatchOperationCriteria(const CriteriaMatchContext& context, const OperationRecord& operation,
                            Handle list)
{
    // The casts only fit the callback's untyped parameters; the tests turn both pointers back into
    // const references and do not modify them.
    return Evaluate(const_cast<CriteriaMatchContext*>(&context), const_cast<OperationRecord*>(&operation),
                    list, &TestOperationCriterion);
}

bool MatchCriteria(const CriteriaMatchContext& context, const OperationRecord& operation,
                   const SousOperationRecord& splitLine, Handle list)
{
    // The subject carries the parent operation along with the context, because keys that a split
    // line lacks are answered from it. It lives on the stack, which suffices as the evaluation
    // ends before this returns.
    SplitLineSubject subject{&context, &operation};
    return Evaluate(&subject, const_cast<SousOperationRecord*>(&splitLine), list, &TestSplitLineCriterion);
}

bool TestOperationCriterion(void* context, void* operation, Handle list, int16_t key, int8_t negation,
                            int8_t comparison, const TypedValueHeader& value, int32_t& offset)
{
    // The pointers must be exactly the types passed by MatchOperationCriteria or by the fallback
    // of TestSplitLineCriterion; the compiler cannot check these casts.
    const Subject s{*static_cast<const CriteriaMatchContext*>(context),
                    *static_cast<const OperationRecord*>(operation)};
    const OperationRecord& op = s.operation;
    bool outcome;
    switch (key) {
    case kCriterionDate:
        outcome = TestDate(list, op.date.Stored(), comparison, value, offset);
        break;
    case kCriterionDatePointage:
        outcome = TestDate(list, GetOperationEffectiveDate(op).Stored(), comparison, value, offset);
        break;
    case kCriterionLibelle:
        outcome = TestText(list, op.label, int16_t(sizeof op.label), comparison, value, offset);
        break;
    case kCriterionNoPiece:
        outcome = TestText(list, op.noPiece, int16_t(sizeof op.noPiece), comparison, value, offset);
        break;
    case kCriterionReleve:
        outcome = TestText(list, op.releve, int16_t(sizeof op.releve), comparison, value, offset);
        break;
    case kCriterionMontant:
        outcome = TestAmount(list, op.amount, comparison, value, offset);
        break;
    case kCriterionMontantAbs:
        // The sign is dropped from the record's amount but not from the criterion value, so a
        // criterion of -50 equals no amount here.
        outcome = TestAmount(list, std::fabs(op.amount), comparison, value, offset);
        break;
    case kCriterionMode:
        outcome = TestRecord(list, s.context.modes, op.modeId, value, offset);
        break;
    case kCriterionCategorie:
        outcome = TestRecord(list, s.context.categories, op.categoryId, value, offset);
        break;
    case kCriterionAffectation:
        outcome = TestRecord(list, s.context.affectations, op.affectationId, value, offset);
        break;
    case kCriterionEtat:
        outcome = TestEqual<uint8_t>(list, op.state, kCriterionValueByte, value, offset);
        break;
    case kCriterionMois:
        outcome = TestEqual<int16_t>(list, int16_t(op.month), kCriterionValueShort, value, offset);
        break;
    case kCriterionSousOps:
        outcome = TestSplitLines(s, list, value, offset);
        break;
    case kCriterionTauxTVA:
    case kCriterionMontantTVA:
    case kCriterionMontantTVAAbs:
        return VatCriterionOnOperation(list, negation, comparison, value, offset);
    // An unknown key places no restriction: its data is skipped and the item counts as met, even
    // when negated.
    default:
        TypedValueList::SkipValueData(list, value, offset);
        return true;
    }
    return Negated(outcome, negation);
}

bool TestSplitLineCriterion(void* subject, void* splitLine, Handle list, int16_t key, int8_t negation,
                            int8_t comparison, const TypedValueHeader& value, int32_t& offset)
{
    const auto& s = *static_cast<const SplitLineSubject*>(subject);
    const auto& line = *static_cast<const SousOperationRecord*>(splitLine);
    bool outcome;
    switch (key) {
    case kCriterionLibelle:
        outcome = TestText(list, line.label, int16_t(sizeof line.label), comparison, value, offset);
        break;
    case kCriterionMontant:
        outcome = TestAmount(list, line.amount, comparison, value, offset);
        break;
    case kCriterionMontantAbs:
        outcome = TestAmount(list, std::fabs(line.amount), comparison, value, offset);
        break;
    case kCriterionTauxTVA:
        outcome = TestEqual<int16_t>(list, line.tvaId, kCriterionValueIndex, value, offset);
        break;
    case kCriterionMontantTVA:
        outcome = TestAmount(list, line.tvaAmount, comparison, value, offset);
        break;
    case kCriterionMontantTVAAbs:
        outcome = TestAmount(list, std::fabs(line.tvaAmount), comparison, value, offset);
        break;
    case kCriterionCategorie:
        outcome = TestRecord(list, s.context->categories, line.categoryId, value, offset);
        break;
    case kCriterionMois:
        outcome = TestEqual<int16_t>(list, int16_t(line.month), kCriterionValueShort, value, offset);
        break;
    case kCriterionAffectation:
        outcome = TestRecord(list, s.context->affectations, line.affectationId, value, offset);
        break;
    // Keys such as the date, the mode or the state belong to the operation. The result is returned
    // as it is, since the operation test has already applied the negation and a second pass would
    // undo it.
    default:
        return TestOperationCriterion(const_cast<CriteriaMatchContext*>(s.context),
                                      const_cast<OperationRecord*>(s.operation), list, key, negation,
                                      comparison, value, offset);
    }
    return Negated(outcome, negation);
}

bool RemoveSplitLinesCriterion(Handle list)
{
    if (!TypedValueList::Validate(list))
        return false;
    TypedValueItemHeader header;
    int32_t offset = 0;
    if (!TypedValueList::FindItem(list, kCriterionSousOps, header, offset))
        return false;
    // The header and offset found above describe the item's place in the list, so nothing may
    // change the list between the two calls. The list is edited in place, and its new bytes are
    // checked afresh at the next match.
    TypedValueList::RemoveItem(list, header, offset);
    return true;
}

CriteriaMatchContext MakeCriteriaMatchContext(VRLCompte& account)
{
    CriteriaMatchContext context;
    context.categories = &account.GetCategoriesSet();
    context.affectations = &account.GetAffectationsSet();
    context.modes = &account.GetModesSet();
    // The account is captured by reference and the set pointers come from it too, so the context
    // must not outlive the account. The visitor receives the same local record at each step,
    // overwritten by the next one; it must copy whatever it wants to keep.
    context.findSplitLine = [&account](const OperationRecord& operation,
                                       const CriteriaMatchContext::SplitLineVisit& visit) {
        SousOperationRecord line;
        int32_t position = 0;
        for (bool more = account.GetFirstSousOperation(operation.header.number, line, position); more;
             more = account.GetNextSousOperation(operation.header.number, line, position)) {
            if (visit(line))
                return true;
        }
        return false;
    };
    return context;
}

// Builds a new context at each call. A loop over many operations of one account can make the
// context once and use the other form.
bool MatchOperationCriteria(VRLCompte& account, const OperationRecord& operation, Handle list)
{
    return MatchOperationCriteria(MakeCriteriaMatchContext(account), operation, list);
}

bool MatchCriteria(VRLCompte& account, const OperationRecord& operation, const SousOperationRecord& splitLine,
                   Handle list)
{
    return MatchCriteria(MakeCriteriaMatchContext(account), operation, splitLine, list);
}
