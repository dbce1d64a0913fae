#pragma once
// The complement line of an operation: the part its split lines do not cover, seen as one more
// split line over the operation record. Its amount is computed and read only.

#include "foundation/CPDataStructure.h"

class VRLCompte;
struct OpFieldSpec;

class VRLOpCompDataStructure : public CPDataStructure {
public:
    explicit VRLOpCompDataStructure(VRLCompte& compte);

    // The complement line's names are not in the string table: every name is empty.
    void GetFieldInfo(int16_t index, FourCharCode& code, FourCharCode& type, int16_t& offset,
                      int16_t& size) const override;
    // Field 10: the operation's amount less the sum of its split lines.
    void GetFieldValue(const void* record, int16_t index, void* value) const override;
    // Field 10 refuses every write.
    void SetFieldValue(void* record, int16_t index, const void* value) const override;
    Str255& GetFieldText(const void* record, int16_t index, Str255& text) const override;
    // Field 7 takes a month name only.
    Str255& SetFieldFromText(void* record, int16_t index, Str255& text) const override;
    void ConvertRecordFromMac(void* record) const override;
    void ConvertRecordToMac(void* record) const override;

    static const OpFieldSpec* SpecOf(int16_t index);

private:
    VRLCompte& mCompte;
};
