#pragma once
// Byte-level helpers of the operation, split-line and complement-line descriptors: every access
// stays within the stored width of a field, whatever size the field is described with.

#include "foundation/FourCharCode.h"

#include <cstdint>

class Str255;
class VRLCompte;
struct OpFieldSpec;

// Text 39200 + index when the field is described, else an empty text.
Str255& OpFieldName(int16_t index, bool described, Str255& name);
// The field's code, type, offset and size, or '????', '????', 0, 0 for an undescribed field.
void PutFieldInfo(const OpFieldSpec* spec, FourCharCode& code, FourCharCode& type, int16_t& offset,
                  int16_t& size);

int16_t ReadStoredId(const void* record, int16_t offset);
void WriteStoredId(void* record, int16_t offset, int16_t id);
// `value` holds 256 bytes: a length byte and the name.
void PutPascalName(void* value, const Str255& name);
Str255 PascalNameOf(const void* value);

// `width` bytes between the record and the value, the rest of the value cleared on reading.
void CopyStoredBytes(const void* record, int16_t offset, int width, void* value);
void StoreBytes(void* record, int16_t offset, int width, const void* value);

// Converts the Pascal text of `size` bytes at the offset between the Mac and Windows characters.
void ConvertPascalField(void* record, int16_t offset, int16_t size, bool toMac);

// Fields 5 (category), 6 (affectation) and 7 (the 2-byte month) of the split-line and complement
// descriptors and of the operation's: false for any other index, nothing done.
bool GetLineFieldValue(VRLCompte& compte, const void* record, int16_t index, const OpFieldSpec& spec,
                       void* value);
bool SetLineFieldValue(VRLCompte& compte, void* record, int16_t index, const OpFieldSpec& spec,
                       const void* value);
