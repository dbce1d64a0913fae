#pragma once
// A saved selection ('SEL '): the 560-byte selection mask read from its set and written back
// whole. The mode, category and affectation lists show as names joined by ","; a text naming
// none of the set's records leaves the list as it was. The months show as twelve letters.
// The set stores a mask as its criteria list, which reads a half-set mask back in another form:
// a change of several fields (BeginFieldChanges ... EndFieldChanges) sets them on one mask kept
// here and stores it once, whole.

#include "model/account/VRLRecordSetDataStructure.h"
#include "model/totals/VRLSelectionMask.h"

#include <optional>

class VRLSelectionMaskSet;

constexpr int16_t kSelectionFieldCount = 29;

class VRLSelectionDataStructure : public VRLRecordSetDataStructure {
public:
    VRLSelectionDataStructure(VRLSelectionMaskSet& set, CPResourceSet& categories,
                              CPResourceSet& affectations, CPResourceSet& modes);

    void GetFieldValue(const void* record, int16_t index, void* value) const override;
    void SetFieldValue(void* record, int16_t index, const void* value) const override;
    // The months' twelve letters are whole although the field holds 12 bytes.
    Str255& GetFieldText(const void* record, int16_t index, Str255& text) const override;
    Str255& SetFieldFromText(void* record, int16_t index, Str255& text) const override;
    // A date bound is taken as the selection dialog takes it (CheckTypedDateBound).
    bool CheckImportedText(int16_t index, Str255& text, Str255& message) const override;
    // Raises CPException, as a read does, when the stored list does not read back as a mask.
    void BeginFieldChanges(void* record) const override;
    void EndFieldChanges(void* record, bool keep) const override;

protected:
    VRLSelectionDataStructure(int16_t fieldCount, VRLSelectionMaskSet& set, CPResourceSet& categories,
                              CPResourceSet& affectations, CPResourceSet& modes);

private:
    void GetMaskField(const VRLSelectionMask& mask, int16_t index, void* value) const;
    void SetMaskField(VRLSelectionMask& mask, int16_t index, const void* value) const;

    VRLSelectionMaskSet& mMasks;
    CPResourceSet& mCategories;
    CPResourceSet& mAffectations;
    CPResourceSet& mModes;

    // The record under change and its mask, between BeginFieldChanges and EndFieldChanges.
    struct PendingMask {
        int16_t id = 0;
        VRLSelectionMask mask;
    };
    mutable std::optional<PendingMask> mPending;

    VRLSelectionMask* PendingMaskOf(int16_t id) const;
};
