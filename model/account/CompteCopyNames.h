#pragma once
// The names copies of an account or of a group are proposed under: a converted copy is the
// document's name with the currency code in brackets, an earlier " [XXX]" suffix replaced; the
// history-date change writes the account again under a temporary name beside it.

#include "foundation/CPFileSpec.h"
#include "foundation/FourCharCode.h"
#include "foundation/Str255.h"

#include <cstdint>
#include <string>
#include <string_view>

// `text` appended to `name` as far as 255 characters hold.
void AppendCut(std::string& name, std::string_view text);
// Without its leading and trailing blanks.
std::string Trimmed(std::string_view text);
// Cut before an earlier currency suffix: a '[' whose first ']' stands four places after it.
std::string WithoutDeviseSuffix(std::string_view name);
// `bracket`, the code without its blanks, then "]", as far as 255 characters hold.
void AppendDeviseSuffix(std::string& name, const Str255& bracket, FourCharCode devise);

// An account's converted copy: `bracketText` (list 429) opens the suffix; with `dropBlank` a
// blank left at the end of the name once an earlier suffix is cut goes too.
Str255 ConvertedCompteName(const Str255& fileName, FourCharCode devise, int16_t bracketText, bool dropBlank);
// The first 24 characters of the file's name and " [Temp]", same folder and type.
CPFileSpec HistoryTemporaryFile(const CPFileSpec& file);
