#pragma once
// The names the account's copies are proposed under: a converted copy is the account's name with
// the currency code in brackets, an earlier " [XXX]" suffix replaced; the history-date change
// writes the account again under a temporary name beside it.

#include "foundation/CPFileSpec.h"
#include "foundation/FourCharCode.h"
#include "foundation/Str255.h"

#include <cstdint>

// `bracketText` (list 429) opens the suffix; with `dropBlank` a blank left at the end of the name
// once an earlier suffix is cut goes too. Never longer than 255 characters.
Str255 ConvertedCompteName(const Str255& fileName, FourCharCode devise, int16_t bracketText, bool dropBlank);
// The first 24 characters of the file's name and " [Temp]", same folder and type.
CPFileSpec HistoryTemporaryFile(const CPFileSpec& file);
