#pragma once
// Converters of whole stored streams between the form the landed code writes (the engine's
// own, the default descriptor's) and a descriptor's form, one per stream form. Each takes
// the stream's bytes and replaces them by the converted ones; with the default descriptor it
// returns at once and copies nothing. A stream cut inside a header or a value, or whose counts
// do not fit its bytes, raises code 8 (a set stream above version 1 code 6) and is left as
// it was.

#include "foundation/FourCharCode.h"
#include "sync/engine/RecordEncodings.h"

#include <cstdint>
#include <vector>

enum class EncodingDirection : uint8_t { kEncode, kDecode };

// An array's stream form: int32 count, int32 item size, the items. Items of another size than
// the form's are left as they are (a reader takes none of them).
void ConvertArrayStream(std::vector<uint8_t>& stream, const RecordForm* item,
                        const PlatformEncoding& encoding, EncodingDirection direction);
// An array's block form (one record): a count of 2 or 4 bytes, then the items.
void ConvertArrayBlock(std::vector<uint8_t>& block, const RecordForm* item, const PlatformEncoding& encoding,
                       EncodingDirection direction);
// A collection's int32 count.
void ConvertCollectionStream(std::vector<uint8_t>& stream, const PlatformEncoding& encoding,
                             EncodingDirection direction);
// A period's start and end dates.
void ConvertPeriodStream(std::vector<uint8_t>& stream, const PlatformEncoding& encoding,
                         EncodingDirection direction);
// A record set's stream form: version, count, fixed size, then per record its size, id, name
// and bytes, each record through the conversion of its type in the given document.
void ConvertSetStream(std::vector<uint8_t>& stream, StoredDocument document, FourCharCode type,
                      const PlatformEncoding& encoding, EncodingDirection direction);
// A record written field by field: int32 count, then per field its code, type and value.
void ConvertFieldStream(std::vector<uint8_t>& stream, const PlatformEncoding& encoding,
                        EncodingDirection direction);
