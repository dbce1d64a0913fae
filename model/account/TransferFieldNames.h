#pragma once
// The field names of a record descriptor, taken once from the string table, for the transfer
// text's "DATA" blocks: the export writes an element per field under its name, the import finds
// the field of an element by its exact name. Thousands of records then cost no further lookup.

#include "foundation/Str255.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class CPDataStructure;
class CPStream;

class TransferFieldNames {
public:
    explicit TransferFieldNames(const CPDataStructure& fields);

    // The "DATA" block of one record at `level`.
    void WriteData(CPStream& stream, int16_t level, const void* record, int8_t form) const;
    // The field named exactly so (1-based), or 0.
    int16_t Find(const Str255& name) const;
    const CPDataStructure& Fields() const { return mFields; }

private:
    const CPDataStructure& mFields;
    std::vector<Str255> mNames;
    std::unordered_map<std::string, int16_t> mIndexes;
};
