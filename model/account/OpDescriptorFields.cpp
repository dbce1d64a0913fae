/*
 * Moves fields between a record, known only by its address and offsets, and an untyped value
 * buffer. The small helpers copy bytes or Pascal texts; GetLineFieldValue and SetLineFieldValue
 * build on them, turning a stored id into a name through one of the account's reference sets, and
 * a name back into an id. No buffer size can be checked here, so each caller must give the room
 * its field needs.
 */
#include "model/account/OpDescriptorFields.h"

#include "foundation/CPDataStructure.h"
#include "foundation/MacWinText.h"
#include "foundation/Str255.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/OperationFieldTexts.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLOpDataStructure.h"

#include <algorithm>
#include <cstring>

Str255& OpFieldName(int16_t index, bool described, Str255& name)
{
    // Emptied first, so that an undescribed field never keeps the text the caller's string held
    // before.
    name.InitEmpty();
    if (described)
        name.InitFromStringTable(kOpFieldNameList, index);
    return name;
}

void PutFieldInfo(const OpFieldSpec* spec, FourCharCode& code, FourCharCode& type, int16_t& offset,
                  int16_t& size)
{
    code = spec != nullptr ? spec->code : kFieldUnknown;
    type = spec != nullptr ? spec->type : kFieldUnknown;
    offset = spec != nullptr ? spec->offset : 0;
    size = spec != nullptr ? spec->size : 0;
}

int16_t ReadStoredId(const void* record, int16_t offset)
{
    int16_t id = 0;
    // Copied rather than read through an int16_t pointer, since the offset may leave the id
    // unaligned.
    std::memcpy(&id, static_cast<const uint8_t*>(record) + offset, sizeof id);
    return id;
}

void WriteStoredId(void* record, int16_t offset, int16_t id)
{
    std::memcpy(static_cast<uint8_t*>(record) + offset, &id, sizeof id);
}

void PutPascalName(void* value, const Str255& name)
{
    auto* bytes = static_cast<uint8_t*>(value);
    const size_t length = std::min<size_t>(name.GetLength(), 255);
    bytes[0] = uint8_t(length);
    // Only the length byte and the characters are written; whatever lay after them in the buffer
    // stays.
    std::memcpy(bytes + 1, name.View().data(), length);
}

// Takes the length byte at its word, so that many characters must follow it in the buffer.
Str255 PascalNameOf(const void* value)
{
    const auto* bytes = static_cast<const uint8_t*>(value);
    return Str255::FromBytes({reinterpret_cast<const char*>(bytes + 1), bytes[0]});
}

void CopyStoredBytes(const void* record, int16_t offset, int width, void* value)
{
    // Four bytes are cleared even for a width of 2, so `value` must have room for 4 whatever the
    // field.
    std::memset(value, 0, 4);
    std::memcpy(value, static_cast<const uint8_t*>(record) + offset, width);
}

void StoreBytes(void* record, int16_t offset, int width, const void* value)
{
    std::memcpy(static_cast<uint8_t*>(record) + offset, value, width);
}

void ConvertPascalField(void* record, int16_t offset, int16_t size, bool toMac)
{
    auto* bytes = static_cast<uint8_t*>(record) + offset;
    // With a size of 32, a length byte of 200 is cut to 31. The size must be at least 1, for at 0
    // the bound would wrap to a huge number.
    const size_t length = std::min<size_t>(bytes[0], size_t(size - 1));
    Str255 text = Str255::FromBytes({reinterpret_cast<const char*>(bytes + 1), length});
    if (toMac)
        ConvertWinToMacText(text);
    else
        ConvertMacToWinText(text);
    // Bounded anew, as the length is that of the converted text; bytes past it keep their old
    // content.
    const size_t converted = std::min<size_t>(text.GetLength(), size_t(size - 1));
    bytes[0] = uint8_t(converted);
    std::memcpy(bytes + 1, text.View().data(), converted);
}

namespace {

// The set whose entries an id field points to; null tells both callers that the field is not a
// reference, leaving the month as the one other field they handle.
CPResourceSet* LineReferenceSet(VRLCompte& compte, int16_t index)
{
    if (index == kOpFieldCategorie)
        return &compte.GetCategoriesSet();
    if (index == kOpFieldAffectation)
        return &compte.GetAffectationsSet();
    return nullptr;
}

} // namespace

bool GetLineFieldValue(VRLCompte& compte, const void* record, int16_t index, const OpFieldSpec& spec,
                       void* value)
{
    if (CPResourceSet* set = LineReferenceSet(compte, index)) {
        Str255 name;
        ReferenceName(*set, ReadStoredId(record, spec.offset), name);
        PutPascalName(value, name);
        return true;
    }
    if (index != kOpFieldMois)
        return false;
    CopyStoredBytes(record, spec.offset, 2, value);
    return true;
}

bool SetLineFieldValue(VRLCompte& compte, void* record, int16_t index, const OpFieldSpec& spec,
                       const void* value)
{
    if (CPResourceSet* set = LineReferenceSet(compte, index)) {
        // The record receives only the id answered for the name, never the text.
        WriteStoredId(record, spec.offset, FindOrCreateReference(*set, PascalNameOf(value)));
        return true;
    }
    if (index != kOpFieldMois)
        return false;
    StoreBytes(record, spec.offset, 2, value);
    return true;
}
