#pragma once
// Reading the lines of a pending transfer event's text (tab-separated fields, CR-ended lines in
// the columns of the operation descriptor) into an operation record.

#include <cstdint>

class CPFormattedStream;
class CPImExStructure;
class VRLOpDataStructure;
struct OperationRecord;

// Reads the fields of the current line, at most `columns` of them, setting each field the
// descriptor names for its column. A text its field refuses is skipped, after the alert
// "Impossible d'importer ^1 dans ^2 !" when `alertRefused` is set; the stream is left after the
// line's last field read.
void ReadVirementEventLine(CPFormattedStream& reader, int16_t columns, const VRLOpDataStructure& description,
                           const CPImExStructure& layout, OperationRecord& record, bool alertRefused);
