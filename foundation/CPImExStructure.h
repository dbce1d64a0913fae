#pragma once
// The column format of a delimited text for one record kind: whether the text has a header line,
// its columns and the field each column carries. The base has one column per field of the record
// description, in field order, under a header line; the import and export dialog derives its own.

#include <cstdint>

class CPDataStructure;
class Str255;

class CPImExStructure {
public:
    // The description is not owned and outlives the format.
    explicit CPImExStructure(const CPDataStructure& description) : mDescription(description) {}
    virtual ~CPImExStructure() = default;

    // Whether the text's first line holds the column names.
    virtual bool HasHeaderLine() const;
    virtual int16_t GetColumnCount() const;
    // The name of the field that the column carries (empty when none) and whether it is used.
    virtual Str255& GetColumnField(int16_t column, Str255& fieldName, bool& used) const;
    // The column that carries the field and whether it is used; false when no column carries it.
    virtual bool FindColumn(const Str255& fieldName, int16_t& column, bool& used) const;

protected:
    const CPDataStructure& GetDescription() const { return mDescription; }

private:
    const CPDataStructure& mDescription;
};
