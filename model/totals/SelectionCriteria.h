#pragma once
// Criteria lists of the selection masks: the keys, value types and comparison codes of the
// stored form, the builders that append one criterion each, and the build of a whole mask. The
// filters and selections store these lists; the totals, the register and the reports match them.

#include "foundation/MemoryHandles.h"
#include "foundation/PStringFunctions.h"

#include <cstdint>

class CPResourceSet;
struct TypedValueHeader;
struct VRLSelectionMask;

// Criterion keys.
constexpr int16_t kCriterionDate = 1000;
constexpr int16_t kCriterionLibelle = 1001;
constexpr int16_t kCriterionMontant = 1002;
constexpr int16_t kCriterionMode = 1003;
constexpr int16_t kCriterionNoPiece = 1004;
constexpr int16_t kCriterionEtat = 1005;
constexpr int16_t kCriterionDatePointage = 1006;
constexpr int16_t kCriterionReleve = 1007;
constexpr int16_t kCriterionMontantAbs = 1008;
constexpr int16_t kCriterionTauxTVA = 1009;
constexpr int16_t kCriterionMontantTVA = 1010;
constexpr int16_t kCriterionMontantTVAAbs = 1011;
constexpr int16_t kCriterionCategorie = 1100;
constexpr int16_t kCriterionMois = 1101;
constexpr int16_t kCriterionAffectation = 1104;
constexpr int16_t kCriterionSousOps = 1900;

// Value types of the criteria.
constexpr int8_t kCriterionValueList = 1;
constexpr int8_t kCriterionValueRange = 2;
constexpr int8_t kCriterionValueCriteria = 3;
constexpr int8_t kCriterionValueByte = 5;
constexpr int8_t kCriterionValueShort = 6;
constexpr int8_t kCriterionValueDate = 7;
constexpr int8_t kCriterionValueDouble = 8;
constexpr int8_t kCriterionValueText = 9;
constexpr int8_t kCriterionValueIndex = 10;
constexpr int8_t kCriterionValueDoubleAlt = 11;

// Comparison codes (the operator byte of a criterion).
constexpr int8_t kCompareNone = 0; // range and nested-criteria values
constexpr int8_t kCompareEqual = 1;
constexpr int8_t kCompareGreater = 2;
constexpr int8_t kCompareGreaterOrEqual = 3;
constexpr int8_t kCompareContains = 4;
constexpr int8_t kCompareBeginsWith = 5; // dates and amounts: same or later
constexpr int8_t kCompareEndsWith = 6;   // dates and amounts: same or earlier

// Data sizes of the fixed-size text values.
constexpr int16_t kDateTextSize = 32;
constexpr int16_t kPieceTextSize = 8;
constexpr int16_t kStatementTextSize = 6;

// Each builder appends one criterion to `list`, or nothing when the mask field restricts nothing.

// Nothing for none or all three states; one state: that state; two: not the missing one.
void AddStatesCriterion(Handle list, int16_t key, bool prevu, bool engage, bool pointe);
// An amount field (mode, kind, bounds) as one limit on the magnitude or the signed key.
void AddAmountCriterion(Handle list, int16_t magnitudeKey, int16_t signedKey, int16_t mode, int16_t kind,
                        double first, double second);
// A limit mode over bounds of `size` bytes of `valueType`.
void AddLimitCriterion(Handle list, int8_t connector, int16_t key, int16_t mode, int8_t valueType,
                       const void* first, const void* second, int16_t size);
// The names of the ids of an id list (id 0 as the empty name); ids without a record drop out.
void AddRecordListCriterion(Handle list, int16_t key, CPResourceSet* set, Handle ids);
// Nothing when all twelve months are wanted; else the list of wanted month numbers.
void AddMonthsCriterion(Handle list, int16_t key, const uint8_t* months);
// When set: "or some split line meets every criterion so far".
void AddSplitLinesCriterion(Handle list, bool searchSplitLines);

// The criteria list of a mask, built against the sets of its document (a new handle for the
// caller). A fresh mask gives a list without criteria.
void BuildMaskCriteria(const VRLSelectionMask& mask, Handle& list, CPResourceSet* categories,
                       CPResourceSet* affectations, CPResourceSet* modes);

// Reading values and fields of a fixed size.

// A Pascal string field of `capacity` bytes copied into `target` (256 bytes), its length kept
// within the field whatever its length byte says.
PStr CopyFieldText(PStr target, const uint8_t* field, int16_t capacity);
// The data of a value of `type` holding at least `size` bytes into `out`; false, the data
// skipped, for any other value. The offset moves past the value.
bool ReadCriterionData(Handle list, const TypedValueHeader& value, int8_t type, void* out, int32_t size,
                       int32_t& offset);
// A text value into a Pascal string buffer of `size` bytes (zero-filled first), its length kept
// within the data read; any other type is skipped. The offset moves past the value.
void ReadCriterionText(Handle list, const TypedValueHeader& value, int32_t& offset, uint8_t* buffer,
                       int16_t size);
