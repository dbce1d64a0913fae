#pragma once
// A column format of the import dialog for tests: the columns carry the given field names ("" for
// none), the first line holding their titles or not.

#include "foundation/CPImExStructure.h"
#include "foundation/Str255.h"

#include <string>
#include <vector>

class ColumnFormat : public CPImExStructure {
public:
    ColumnFormat(const CPDataStructure& description, std::vector<std::string> columns, bool header)
        : CPImExStructure(&description), mColumns(std::move(columns)), mHeader(header)
    {
    }

    bool HasColumnNames() const override { return mHeader; }
    int16_t GetColumnCount() const override { return int16_t(mColumns.size()); }
    Str255& GetColumn(int16_t column, Str255& fieldName, bool& used) const override
    {
        used = column >= 1 && column <= GetColumnCount();
        fieldName = used ? Str255::FromUtf8(mColumns[size_t(column - 1)]) : Str255();
        return fieldName;
    }
    bool FindColumn(Str255& fieldName, int16_t& column, bool& used) const override
    {
        for (size_t i = 0; i < mColumns.size(); ++i) {
            if (Str255::FromUtf8(mColumns[i]) == fieldName) {
                column = int16_t(i + 1);
                used = true;
                return true;
            }
        }
        return false;
    }

private:
    std::vector<std::string> mColumns;
    bool mHeader;
};
