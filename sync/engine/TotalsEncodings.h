#pragma once
// The account totals snapshot (the block after the account file's last record) and the totals
// and filter items it carries, between the form the desktop writes (version 2, the engine's
// own) and a descriptor's form. The snapshot keeps version 2 and its markers in every form:
// a marker is turned with the byte order like any number, so a reader of the other form finds
// it again.

#include "sync/engine/StreamEncodings.h"

#include <cstdint>
#include <vector>

constexpr int32_t kSnapshotVersion = 2;

// The totals items: key fields and amounts only, so Encode and Decode only swap.
extern const RecordForm kCatTotalItemForm; // also the budget-line, payee and project items
extern const RecordForm kFiltreTotalItemForm;
extern const RecordForm kTitreTotalItemForm;

// The snapshot stream, from its version to its end marker. Another version raises code 5, a
// marker that does not match or a cut stream code 8; the bytes stay as they were.
void ConvertTotalsSnapshot(std::vector<uint8_t>& stream, const PlatformEncoding& encoding,
                           EncodingDirection direction);
// A filter array's stream form: count, then per filter its id, two flags, its criteria list
// (copied as it is: the list keeps the engine's form), and its totals when its flag says so.
void ConvertFiltresStream(std::vector<uint8_t>& stream, const PlatformEncoding& encoding,
                          EncodingDirection direction);
