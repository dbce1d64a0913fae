#pragma once
// Defaults and range checks of the table view's display settings (the stored record is the
// foundation's).

#include "foundation/TableDisplayInfos.h"

// The defaults: headers 15 high and 100 wide, cells 80 x 15, font 1 at size 9, line symbols shown.
void InitTableDisplayInfos(TableDisplayInfos& infos);

// Brings a record read from a document into range: each pair of limits ordered and at least 1,
// each size within its limits (the row height within those of one value line times the lines
// per row), at least one value line per row and a text size of 1 to 255.
void ClampTableDisplayInfos(TableDisplayInfos& infos);
