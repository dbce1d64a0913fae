#pragma once
// The column layout of a delimited text for one record kind: whether the text's first line holds
// column names, its columns and the field each column carries. Built over a record description it
// has one column per field, in field order; the import and export dialogs derive their own.

#include <cstdint>

class CPDataStructure;
class Str255;

class CPImExStructure {
public:
    // No description: no column.
    CPImExStructure() = default;
    // The description is not owned and outlives the layout; the column count is its field count
    // at this moment. `columnNames` is what HasColumnNames answers.
    explicit CPImExStructure(const CPDataStructure* description, bool columnNames = true);
    virtual ~CPImExStructure() = default;

    virtual bool HasColumnNames() const;
    virtual int16_t GetColumnCount() const;
    // The name of the field that column `index` (from 1) carries and whether the column is used.
    // Out of range or without description the name is left as given and the column is not used.
    virtual Str255& GetColumn(int16_t index, Str255& name, bool& used) const;
    // The column that carries the field `name` and whether it is used; false when none does, the
    // index then left as given. A layout may rewrite `name` with the text it matched.
    virtual bool FindColumn(Str255& name, int16_t& index, bool& used) const;

protected:
    const CPDataStructure* GetDescription() const { return mDescription; }

private:
    bool IsColumn(int16_t index) const { return index >= 1 && index <= mColumnCount; }

    const CPDataStructure* mDescription = nullptr;
    int16_t mColumnCount = 0;
    bool mColumnNames = true;
};
