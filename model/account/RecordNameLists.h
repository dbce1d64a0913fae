#pragma once
// Lists of record names joined by "," in one text of at most 255 characters, as the field
// descriptors give the split-line lists of automatic and predefined operations and the lists of
// the selection masks. A name may itself hold ",": reading takes the longest run of pieces that
// names a record.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CPResourceSet;

// The names of the ids the set holds, in order; only whole names that fit in 255 characters.
std::string JoinRecordNames(CPResourceSet& names, std::span<const int16_t> ids);
// The ids of the names of the text that the set knows, in order; pieces naming nothing are
// passed over.
std::vector<int16_t> SplitRecordNames(CPResourceSet& names, std::string_view text);
