#pragma once
// The operation record (234 bytes) described field by field over its account: references read
// and set as the names of the account's categories, affectations, modes and securities, the
// month and the state as their names. The column import and export of operations, pending
// events and the object model reach operations through it.

#include "foundation/CPDataStructure.h"

class VRLCompte;

// Field names of the operation and split-line descriptors: texts 39201 to 39218.
constexpr int16_t kOpFieldNameList = 392;
constexpr int16_t kOpFieldCount = 18;

// Indexes of the fields with a behaviour of their own.
constexpr int16_t kOpFieldDatePointe = 2;
constexpr int16_t kOpFieldCategorie = 5;
constexpr int16_t kOpFieldAffectation = 6;
constexpr int16_t kOpFieldMois = 7;
constexpr int16_t kOpFieldMode = 8;
constexpr int16_t kOpFieldStatut = 9;
constexpr int16_t kOpFieldMontant = 10;
constexpr int16_t kOpFieldTitre = 16;

// One described field: code (first character most significant), type, offset, size.
struct OpFieldSpec {
    FourCharCode code;
    FourCharCode type;
    int16_t offset;
    int16_t size;
};

class VRLOpDataStructure : public CPDataStructure {
public:
    explicit VRLOpDataStructure(VRLCompte& compte);

    Str255& GetFieldName(int16_t index, Str255& name) const override;
    // An index outside 1 to 18 answers '????', '????', 0, 0.
    void GetFieldInfo(int16_t index, FourCharCode& code, FourCharCode& type, int16_t& offset,
                      int16_t& size) const override;
    // References give a Pascal name; the month and the state give only their stored bytes.
    void GetFieldValue(const void* record, int16_t index, void* value) const override;
    void SetFieldValue(void* record, int16_t index, const void* value) const override;
    Str255& GetFieldText(const void* record, int16_t index, Str255& text) const override;
    Str255& SetFieldFromText(void* record, int16_t index, Str255& text) const override;
    // Only the texts stored in the record are converted; references keep their ids.
    void ConvertRecordFromMac(void* record) const override;
    void ConvertRecordToMac(void* record) const override;

    static const OpFieldSpec* SpecOf(int16_t index);

private:
    VRLCompte& mCompte;
};
