/*
 * Lets a split line be read and written through the field numbers of an operation. SpecOf decides
 * which numbers exist here, and the other methods consult it before touching the record. Values go
 * first to the line helpers shared through OpDescriptorFields, then to CPDataStructure when those
 * decline; the month's text is handled apart.
 */
#include "model/account/VRLSousOpDataStructure.h"

#include "foundation/Str255.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/OpDescriptorFields.h"
#include "model/account/OperationFieldTexts.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLOpDataStructure.h"

namespace {

// The label is the one text held in the record itself: 100 bytes from offset 20, ending at 120
// where the amount begins.
constexpr OpFieldSpec kLabel = {FourCharHi("libl"), kFieldTypePString, 20, 100};
// The 256 is the size of the text exchanged, not of the storage: this field starts at 138 and the
// month already at 140. A plain copy of 256 bytes would run past the 166-byte record.
constexpr OpFieldSpec kCategorie = {FourCharHi("cate"), kFieldTypePString, 138, 256};
constexpr OpFieldSpec kAffectation = {FourCharHi("affe"), kFieldTypePString, 160, 256};
constexpr OpFieldSpec kMois = {FourCharHi("mois"), kFieldTypePString, 140, 256};
constexpr OpFieldSpec kMontant = {FourCharHi("mont"), kFieldTypeNumber, 120, 8};
constexpr OpFieldSpec kMontantOrigine = {FourCharHi("mntO"), kFieldTypeNumber, 152, 8};
constexpr OpFieldSpec kDeviseOrigine = {FourCharHi("devO"), kFieldTypeCode, 148, 4};

} // namespace

// The full operation count is declared, so callers may pass indexes that have no description; each
// method has to cope with a null spec.
VRLSousOpDataStructure::VRLSousOpDataStructure(VRLCompte& compte)
    : CPDataStructure(kOpFieldCount), mCompte(compte)
{
}

const OpFieldSpec* VRLSousOpDataStructure::SpecOf(int16_t index)
{
    switch (index) {
    case 3:
        return &kLabel;
    case kOpFieldCategorie:
        return &kCategorie;
    case kOpFieldAffectation:
        return &kAffectation;
    case kOpFieldMois:
        return &kMois;
    case kOpFieldMontant:
        return &kMontant;
    case 11:
        return &kMontantOrigine;
    case 12:
        return &kDeviseOrigine;
    default:
        return nullptr;
    }
}

Str255& VRLSousOpDataStructure::GetFieldName(int16_t index, Str255& name) const
{
    return OpFieldName(index, SpecOf(index) != nullptr, name);
}

void VRLSousOpDataStructure::GetFieldInfo(int16_t index, FourCharCode& code, FourCharCode& type,
                                          int16_t& offset, int16_t& size) const
{
    PutFieldInfo(SpecOf(index), code, type, offset, size);
}

void VRLSousOpDataStructure::GetFieldValue(const void* record, int16_t index, void* value) const
{
    const OpFieldSpec* spec = SpecOf(index);
    // The base class is reached only when the helper returns false. For an undescribed index the
    // value is left as the caller had it.
    if (spec != nullptr && !GetLineFieldValue(mCompte, record, index, *spec, value))
        CPDataStructure::GetFieldValue(record, index, value);
}

void VRLSousOpDataStructure::SetFieldValue(void* record, int16_t index, const void* value) const
{
    const OpFieldSpec* spec = SpecOf(index);
    if (spec != nullptr && !SetLineFieldValue(mCompte, record, index, *spec, value))
        CPDataStructure::SetFieldValue(record, index, value);
}

Str255& VRLSousOpDataStructure::GetFieldText(const void* record, int16_t index, Str255& text) const
{
    if (index == kOpFieldMois)
        return MonthNameText(static_cast<const SousOperationRecord*>(record)->month, text);
    if (SpecOf(index) == nullptr) {
        text.InitEmpty();
        return text;
    }
    return CPDataStructure::GetFieldText(record, index, text);
}

Str255& VRLSousOpDataStructure::SetFieldFromText(void* record, int16_t index, Str255& text) const
{
    if (index == kOpFieldMois) {
        // Zero means the text gave no month, and the record then keeps the one it has.
        if (const uint16_t month = MonthFromNameOrNumber(text))
            static_cast<SousOperationRecord*>(record)->month = month;
        return text;
    }
    if (SpecOf(index) == nullptr)
        return text;
    return CPDataStructure::SetFieldFromText(record, index, text);
}

void VRLSousOpDataStructure::ConvertRecordFromMac(void* record) const
{
    // Only the label's characters are converted, since the other fields hold no text in the
    // record. The last argument gives the direction: false from Mac, true to Mac.
    ConvertPascalField(record, kLabel.offset, kLabel.size, false);
}

void VRLSousOpDataStructure::ConvertRecordToMac(void* record) const
{
    ConvertPascalField(record, kLabel.offset, kLabel.size, true);
}
