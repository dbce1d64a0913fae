#pragma once
// Reading a stored criteria list back into the selection mask that built it, names of
// categories, affectations and modes resolved to the ids of the document's own sets. The filter
// and selection sets use it to show and edit what they store.

#include "foundation/MemoryHandles.h"

#include <cstdint>

class CPResourceSet;
struct TypedValueItemHeader;
struct VRLSelectionMask;

// False, the mask untouched, for a list that does not validate. Otherwise the mask starts from
// its initial values (split lines not searched) and takes every criterion in list order; a key
// met twice keeps the later criterion. Names without a record drop out of their lists.
bool ReadMaskCriteria(Handle list, VRLSelectionMask& mask, CPResourceSet* categories,
                      CPResourceSet* affectations, CPResourceSet* modes);

// The readers of one criterion. `offset` is at the criterion's value data and is left past it.

// Text bounds of `textSize` bytes (a whole Pascal string field).
void ReadTextLimitCriterion(Handle list, const TypedValueItemHeader& criterion, int32_t& offset,
                            int16_t& mode, int8_t valueType, int16_t textSize, uint8_t* first,
                            uint8_t* second);
// Each bound a date (type `dateType`) or a text of at most `textSize` bytes, flagged as such.
void ReadDateLimitCriterion(Handle list, const TypedValueItemHeader& criterion, int32_t& offset,
                            int16_t& mode, int8_t dateType, int16_t dateSize, int16_t textSize,
                            int32_t& firstDate, uint8_t* firstText, bool& firstIsText, int32_t& secondDate,
                            uint8_t* secondText, bool& secondIsText);
// A signed-amount criterion: the kind, and where needed the mode, that build it again.
void ReadAmountCriterion(Handle list, const TypedValueItemHeader& criterion, int32_t& offset, int16_t& mode,
                         int16_t& kind, double& first, double& second);
// A magnitude criterion: mode and bounds as stored, kind 1.
void ReadAbsAmountCriterion(Handle list, const TypedValueItemHeader& criterion, int32_t& offset,
                            int16_t& mode, int16_t& kind, double& first, double& second);
// A new id list of the names found in the set (the empty name gives id 0), or none.
Handle ReadRecordListCriterion(Handle list, const TypedValueItemHeader& criterion, CPResourceSet* set,
                               int32_t& offset);
// Clears the twelve flags, then sets those of the months listed.
void ReadMonthsCriterion(Handle list, const TypedValueItemHeader& criterion, int32_t& offset,
                         uint8_t* months);
