/*
 * Describes an operation record through a table of fields and translates between its stored form
 * and the values or texts that callers exchange. Most fields go straight to the base class with
 * the offset and type from the table. References are stored as ids but exchanged as names through
 * the account's sets, and the month and state are small numbers with texts of their own. Each
 * accessor therefore handles those special cases first and leaves the rest to the base class.
 */
#include "model/account/VRLOpDataStructure.h"

#include "foundation/MacWinText.h"
#include "foundation/Str255.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/OpDescriptorFields.h"
#include "model/account/OperationFieldTexts.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"

#include <cstring>

namespace {

// The order is the field numbering: entry 0 is field 1, and the index constants rely on it. For
// references, the month and the state, 256 is not the space taken in the record: the category at
// 162 is followed by the month at 164, just two bytes later.
constexpr OpFieldSpec kOpFields[kOpFieldCount] = {
    {FourCharHi("date"), kFieldTypeDate, 18, 4},       {FourCharHi("datP"), kFieldTypeDate, 168, 4},
    {FourCharHi("libl"), kFieldTypePString, 22, 100},  {FourCharHi("no  "), kFieldTypePString, 154, 8},
    {FourCharHi("cate"), kFieldTypePString, 162, 256}, {FourCharHi("affe"), kFieldTypePString, 232, 256},
    {FourCharHi("mois"), kFieldTypePString, 164, 256}, {FourCharHi("mode"), kFieldTypePString, 152, 256},
    {FourCharHi("stat"), kFieldTypePString, 166, 256}, {FourCharHi("mont"), kFieldTypeNumber, 124, 8},
    {FourCharHi("mntO"), kFieldTypeNumber, 220, 8},    {FourCharHi("devO"), kFieldTypeCode, 216, 4},
    {FourCharHi("fict"), kFieldTypeBool, 122, 1},      {FourCharHi("rele"), kFieldTypePString, 172, 6},
    {FourCharHi("tit?"), kFieldTypeBool, 178, 1},      {FourCharHi("titr"), kFieldTypePString, 180, 256},
    {FourCharHi("qty "), kFieldTypeNumber, 182, 8},    {FourCharHi("ssop"), kFieldTypeShort, 142, 2},
};

// Null tells callers that the field is not a reference. Every index accepted here is also in the
// field table, which is why they use SpecOf without a null test after a match.
CPResourceSet* ReferencedSet(VRLCompte& compte, int16_t index)
{
    switch (index) {
    case kOpFieldCategorie:
        return &compte.GetCategoriesSet();
    case kOpFieldAffectation:
        return &compte.GetAffectationsSet();
    case kOpFieldMode:
        return &compte.GetModesSet();
    case kOpFieldTitre:
        return &compte.GetTitresSet();
    default:
        return nullptr;
    }
}

// These Pascal strings have their characters in the record itself. The other fields described as
// Pascal strings hold ids, a month or a state, which must not go through a text conversion.
constexpr int16_t kTextFields[] = {3, 4, 14};

} // namespace

VRLOpDataStructure::VRLOpDataStructure(VRLCompte& compte) : CPDataStructure(kOpFieldCount), mCompte(compte) {}

const OpFieldSpec* VRLOpDataStructure::SpecOf(int16_t index)
{
    // Indexes count from 1: 1 gives the first entry, 18 the last, and 0 or 19 gives null.
    return index >= 1 && index <= kOpFieldCount ? &kOpFields[index - 1] : nullptr;
}

Str255& VRLOpDataStructure::GetFieldName(int16_t index, Str255& name) const
{
    return OpFieldName(index, SpecOf(index) != nullptr, name);
}

void VRLOpDataStructure::GetFieldInfo(int16_t index, FourCharCode& code, FourCharCode& type, int16_t& offset,
                                      int16_t& size) const
{
    PutFieldInfo(SpecOf(index), code, type, offset, size);
}

void VRLOpDataStructure::GetFieldValue(const void* record, int16_t index, void* value) const
{
    if (CPResourceSet* set = ReferencedSet(mCompte, index)) {
        Str255 name;
        // The stored id is exchanged for the name, so the caller's buffer needs room for a full
        // Pascal string and not just for the id.
        ReferenceName(*set, ReadStoredId(record, SpecOf(index)->offset), name);
        PutPascalName(value, name);
        return;
    }
    if (index == kOpFieldMois || index == kOpFieldStatut) {
        // The lengths are given by hand, 2 bytes for the month and 1 for the state, because the
        // table's 256 would run far past the stored value.
        CopyStoredBytes(record, SpecOf(index)->offset, index == kOpFieldMois ? 2 : 1, value);
        return;
    }
    if (SpecOf(index) != nullptr)
        CPDataStructure::GetFieldValue(record, index, value);
}

void VRLOpDataStructure::SetFieldValue(void* record, int16_t index, const void* value) const
{
    if (CPResourceSet* set = ReferencedSet(mCompte, index)) {
        // Writing a name the set does not hold can add an entry to the account, so setting a field
        // may change more than this record.
        WriteStoredId(record, SpecOf(index)->offset, FindOrCreateReference(*set, PascalNameOf(value)));
        return;
    }
    if (index == kOpFieldMois || index == kOpFieldStatut) {
        // Expects the same raw bytes that GetFieldValue gives, not a name; texts go through
        // SetFieldFromText.
        StoreBytes(record, SpecOf(index)->offset, index == kOpFieldMois ? 2 : 1, value);
        return;
    }
    if (SpecOf(index) != nullptr)
        CPDataStructure::SetFieldValue(record, index, value);
}

Str255& VRLOpDataStructure::GetFieldText(const void* record, int16_t index, Str255& text) const
{
    const auto& op = *static_cast<const OperationRecord*>(record);
    // The month and state are turned into names here because GetFieldValue gives their raw
    // numbers, not the Pascal string their type announces.
    if (index == kOpFieldMois)
        return MonthNameText(op.month, text);
    if (index == kOpFieldStatut)
        return StateNameText(op.state, text);
    if (SpecOf(index) == nullptr)
        return text.InitEmpty(), text;
    return CPDataStructure::GetFieldText(record, index, text);
}

Str255& VRLOpDataStructure::SetFieldFromText(void* record, int16_t index, Str255& text) const
{
    auto& op = *static_cast<OperationRecord*>(record);
    if (index == kOpFieldMois) {
        // A name or a number is accepted. Zero means neither was recognised, and the month already
        // stored stays.
        if (const uint16_t month = MonthFromNameOrNumber(text))
            op.month = month;
        return text;
    }
    if (index == kOpFieldStatut) {
        // Unlike the month, the state is replaced whatever the text is, with the result
        // StateFromText gives.
        op.state = StateFromText(text);
        return text;
    }
    if (SpecOf(index) == nullptr)
        return text;
    return CPDataStructure::SetFieldFromText(record, index, text);
}

void VRLOpDataStructure::ConvertRecordFromMac(void* record) const
{
    // The last argument chooses the direction, false from Mac and true to Mac; both directions
    // share one field list so that they stay symmetrical.
    for (const int16_t index : kTextFields)
        ConvertPascalField(record, SpecOf(index)->offset, SpecOf(index)->size, false);
}

void VRLOpDataStructure::ConvertRecordToMac(void* record) const
{
    for (const int16_t index : kTextFields)
        ConvertPascalField(record, SpecOf(index)->offset, SpecOf(index)->size, true);
}
