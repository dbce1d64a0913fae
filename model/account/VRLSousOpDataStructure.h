#pragma once
// The split-line record (166 bytes) described with the operation's field numbers: label,
// category, affectation, month and the two amounts; the other indexes are not described.

#include "foundation/CPDataStructure.h"

class VRLCompte;
struct OpFieldSpec;

class VRLSousOpDataStructure : public CPDataStructure {
public:
    explicit VRLSousOpDataStructure(VRLCompte& compte);

    Str255& GetFieldName(int16_t index, Str255& name) const override;
    void GetFieldInfo(int16_t index, FourCharCode& code, FourCharCode& type, int16_t& offset,
                      int16_t& size) const override;
    void GetFieldValue(const void* record, int16_t index, void* value) const override;
    void SetFieldValue(void* record, int16_t index, const void* value) const override;
    Str255& GetFieldText(const void* record, int16_t index, Str255& text) const override;
    Str255& SetFieldFromText(void* record, int16_t index, Str255& text) const override;
    void ConvertRecordFromMac(void* record) const override;
    void ConvertRecordToMac(void* record) const override;

    // Null for an index that is not described.
    static const OpFieldSpec* SpecOf(int16_t index);

private:
    VRLCompte& mCompte;
};
