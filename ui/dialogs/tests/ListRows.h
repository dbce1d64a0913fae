#pragma once
// The texts of a text list's rows, for the tests of the dialogs built on lists.

#include "foundation/Str255.h"
#include "ui/dialogs/CPDialogTextListItem.h"

#include <string>
#include <vector>

using Rows = std::vector<std::string>;

inline Rows RowsOf(const CPDialogTextListItem& list)
{
    Rows rows;
    for (int16_t row = 0; row < list.CountRows(); ++row) {
        Str255 text;
        rows.push_back(list.GetRowText(row, text).ToUtf8());
    }
    return rows;
}
