#pragma once
// Matching operations and split lines against the criteria list of a selection mask: the key
// tests, the comparisons of dates and amounts, and the split-line search. The totals, the
// register's search, the filters and the reports call it for every operation they consider.

#include "foundation/MemoryHandles.h"
#include "foundation/PStringFunctions.h"

#include <cstdint>
#include <functional>

class CPResourceSet;
struct OperationRecord;
struct SousOperationRecord;
struct TypedValueHeader;

// What matching reads besides the operation: the sets that name the operation's mode, category
// and affectation ids, and the split lines of an operation.
class VRLCompte;

struct CriteriaMatchContext {
    using SplitLineVisit = std::function<bool(const SousOperationRecord& splitLine)>;

    CPResourceSet* categories = nullptr;
    CPResourceSet* affectations = nullptr;
    CPResourceSet* modes = nullptr;
    // Visits the operation's split lines in order until `visit` answers true; true then. None
    // set: the operation has no split line.
    std::function<bool(const OperationRecord& operation, const SplitLineVisit& visit)> findSplitLine;
};

// 1: d = 0; 2: d > 0; 3 and 5: d >= 0; 6: d <= 0; any other: false.
bool CompareDateDifference(int64_t difference, int8_t comparison);
// The criterion value is first rounded to the open group's amount decimals (2 without a group);
// equality within 0.0001.
bool CompareAmount(double value, double criterionValue, int8_t comparison);
// A date text (digits, blanks and '/') read as one whole date (PStringToWholeDate), or a date
// formula whose result is in days; now for a text that is neither (only a mask stored before its
// bounds were checked holds one).
int32_t CriterionTextToDate(ConstPStr text);

// False for a list that does not validate; a list without criteria matches every operation.
bool MatchOperationCriteria(const CriteriaMatchContext& context, const OperationRecord& operation,
                            Handle list);
// The list tested on one split line: split-line keys on the split line, the others on its operation.
bool MatchCriteria(const CriteriaMatchContext& context, const OperationRecord& operation,
                   const SousOperationRecord& splitLine, Handle list);

// The account forms: names through the account's own categories, affectations and modes, split
// lines through its walk.
CriteriaMatchContext MakeCriteriaMatchContext(VRLCompte& account);
bool MatchOperationCriteria(VRLCompte& account, const OperationRecord& operation, Handle list);
bool MatchCriteria(VRLCompte& account, const OperationRecord& operation, const SousOperationRecord& splitLine,
                   Handle list);

// The tests of one value, as the list evaluation calls them. TestOperationCriterion takes the
// context and the operation; TestSplitLineCriterion a SplitLineSubject and the split line.
bool TestOperationCriterion(void* context, void* operation, Handle list, int16_t key, int8_t negation,
                            int8_t comparison, const TypedValueHeader& value, int32_t& offset);
bool TestSplitLineCriterion(void* subject, void* splitLine, Handle list, int16_t key, int8_t negation,
                            int8_t comparison, const TypedValueHeader& value, int32_t& offset);

struct SplitLineSubject {
    const CriteriaMatchContext* context;
    const OperationRecord* operation;
};

// Takes the split-lines criterion out of a valid list, for callers that visit split lines
// themselves; true when there was one.
bool RemoveSplitLinesCriterion(Handle list);
