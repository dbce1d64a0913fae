/*
 * Shows the uncovered part of an operation as a split line with five fields, reading and writing
 * the operation record directly. SpecOf decides which indexes exist, and the value methods try the
 * helpers shared with split lines before the base class. The amount is worked out from two stored
 * sums at each read, while the label, references and month share the operation's own storage.
 */
#include "model/account/VRLOpCompDataStructure.h"

#include "foundation/Str255.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/OpDescriptorFields.h"
#include "model/account/OperationFieldTexts.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLOpDataStructure.h"

#include <cstring>

namespace {

constexpr OpFieldSpec kLabel = {FourCharHi("libl"), kFieldTypePString, 22, 100};
constexpr OpFieldSpec kCategorie = {FourCharHi("cate"), kFieldTypePString, 162, 256};
constexpr OpFieldSpec kAffectation = {FourCharHi("affe"), kFieldTypePString, 232, 256};
constexpr OpFieldSpec kMois = {FourCharHi("mois"), kFieldTypePString, 164, 256};
// The offset of -1 marks a value with no place of its own in the record; GetFieldValue computes
// it.
constexpr OpFieldSpec kComplement = {FourCharHi("mont"), kFieldTypeNumber, -1, 8};

} // namespace

VRLOpCompDataStructure::VRLOpCompDataStructure(VRLCompte& compte)
    : CPDataStructure(kOpFieldCount), mCompte(compte)
{
}

// Indexes keep the numbering of the full operation descriptor, so the gaps between them answer
// null and callers must test for it.
const OpFieldSpec* VRLOpCompDataStructure::SpecOf(int16_t index)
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
        return &kComplement;
    default:
        return nullptr;
    }
}

void VRLOpCompDataStructure::GetFieldInfo(int16_t index, FourCharCode& code, FourCharCode& type,
                                          int16_t& offset, int16_t& size) const
{
    PutFieldInfo(SpecOf(index), code, type, offset, size);
}

void VRLOpCompDataStructure::GetFieldValue(const void* record, int16_t index, void* value) const
{
    const OpFieldSpec* spec = SpecOf(index);
    // A true answer from the helper means the value has already been delivered, so nothing more
    // may be written over it.
    if (spec == nullptr || GetLineFieldValue(mCompte, record, index, *spec, value))
        return;
    if (index == kOpFieldMontant) {
        const auto& op = *static_cast<const OperationRecord*>(record);
        // An operation of -100 whose split lines total -70 leaves -30; with no split lines and a
        // zero sum, the whole amount is left.
        const double complement = op.amount - op.splitSum;
        std::memcpy(value, &complement, sizeof complement);
    } else {
        CPDataStructure::GetFieldValue(record, index, value);
    }
}

void VRLOpCompDataStructure::SetFieldValue(void* record, int16_t index, const void* value) const
{
    // The amount (field 10) is computed: it takes no value.
    const OpFieldSpec* spec = SpecOf(index);
    // The amount is ruled out before the helper is called, so neither the helper nor the base
    // class can write through its offset of -1.
    if (spec != nullptr && index != kOpFieldMontant &&
        !SetLineFieldValue(mCompte, record, index, *spec, value))
        CPDataStructure::SetFieldValue(record, index, value);
}

Str255& VRLOpCompDataStructure::GetFieldText(const void* record, int16_t index, Str255& text) const
{
    // The month is stored as a number though it is described as a Pascal string, so its name is
    // produced here instead of by the base class.
    if (index == kOpFieldMois)
        return MonthNameText(static_cast<const OperationRecord*>(record)->month, text);
    if (SpecOf(index) == nullptr) {
        text.InitEmpty();
        return text;
    }
    return CPDataStructure::GetFieldText(record, index, text);
}

Str255& VRLOpCompDataStructure::SetFieldFromText(void* record, int16_t index, Str255& text) const
{
    if (index == kOpFieldMois) {
        // Zero means the text is not a month name; the stored month is then kept.
        if (const uint16_t month = MonthFromName(text))
            static_cast<OperationRecord*>(record)->month = month;
        return text;
    }
    if (SpecOf(index) == nullptr || index == kOpFieldMontant)
        return text;
    return CPDataStructure::SetFieldFromText(record, index, text);
}

void VRLOpCompDataStructure::ConvertRecordFromMac(void* record) const
{
    // The label is the only field here whose characters lie in the record; the others hold ids or
    // numbers that text conversion would damage.
    ConvertPascalField(record, kLabel.offset, kLabel.size, false);
}

void VRLOpCompDataStructure::ConvertRecordToMac(void* record) const
{
    ConvertPascalField(record, kLabel.offset, kLabel.size, true);
}
