#pragma once
// The group's 32-colour palette presented as a record set (COLO): the set is its own storage
// over the colour table of the group's settings, which it never owns. Ids 0 to 31 at positions
// 1 to 32; records are neither added, removed nor moved; names and colours are changed in the
// table itself, with no broadcast, and reach the disk with the group's settings (the storage
// layer's notice writes them at each change).

#include "foundation/CPResourceSet_T.h"
#include "foundation/CPResourceStorage.h"
#include "model/account/AccountRecords.h"
#include "model/account/ResourceSetRecords.h"

#include <cstdint>
#include <functional>
#include <utility>

constexpr uint32_t kColorsType = FourCharLo("COLO");

class VRLUserColorsSet : public CPResourceStorage, public CPResourceSet_T<CPRGBColor> {
public:
    static constexpr int16_t kColorCount = GroupSettingsRecord::kColorCount;

    // `table` holds kColorCount entries and outlives the set.
    explicit VRLUserColorsSet(ColorEntry* table);
    // Called after each change of a colour or a name.
    void SetChangeNotice(std::function<void()> notice) { mChanged = std::move(notice); }

    // --- The palette ---
    Str255& GetPaletteTitle(Str255& title);
    int16_t GetColorCount() const { return kColorCount; }
    CPRGBColor ClearColor() const { return CPRGBColor{}; }
    bool IsValidIndex(int16_t index) const { return index >= 0 && index < kColorCount; }
    bool ColorNameExists(const Str255& name);
    CPRGBColor GetColorAt(int16_t index) const;
    bool GetColorAt(int16_t index, CPRGBColor& color) const;
    Str255& GetColorNameAt(int16_t index, Str255& name) const;
    // The first entry with the name, case ignored; 0 when none has it.
    int16_t IndexOfColorName(const Str255& name);
    int32_t GetColorRecordSize() const { return static_cast<int32_t>(sizeof(CPRGBColor)); }
    void SetColorAt(int16_t index, const CPRGBColor& color);
    // Keeps at most 20 characters.
    void SetColorNameAt(int16_t index, const Str255& name);
    // Palette ids count from 1.
    static int16_t IdToIndex(int16_t id) { return static_cast<int16_t>(id - 1); }
    static int16_t IndexToId(int16_t index) { return static_cast<int16_t>(index + 1); }
    Str255& GetColorNameById(int16_t id, Str255& name) const;
    // With Shift held, the name; otherwise the colour dialog on the colour.
    bool EditColor(Str255& name, CPRGBColor& color);
    // True (by position) when the user declines to import the colours by their names.
    bool AskImportByPosition();

    // --- The record set ---
    using CPResourceSet_T::EditRecord;
    using CPResourceSet_T::WriteRecord;
    Str255& GetKindName(Str255& name) override;
    bool CanCreateRecords() override { return false; }
    bool CanRemoveRecords() override { return false; }
    bool CanMove() override { return false; }
    bool CanSort() override { return false; }
    int16_t PositionOf(int16_t id) override;
    bool GetRecordColor(int16_t id, CPRGBColor& color) override;
    void WriteRecord(int16_t id, const CPRGBColor& color) override;
    void RenameRecord(int16_t id, Str255& name) override;
    bool EditRecord(Str255& name, CPRGBColor& color) override;
    bool ImportsByPosition() override { return AskImportByPosition(); }

    // --- The storage over the table ---
    bool Exists(uint32_t key, int16_t id) override;
    bool ExistsNamed(uint32_t key, const Str255& name) override;
    void Add(uint32_t key, int16_t id, const Str255& name, const void* data, uint32_t size,
             int16_t* result) override;
    void Remove(uint32_t key, int16_t id) override;
    int16_t Count(uint32_t key) override { return kColorCount; }
    uint32_t GetSize(uint32_t key, int16_t id) override;
    void Read(uint32_t key, int16_t id, void* buffer, uint32_t bufferSize) override;
    Str255& GetName(uint32_t key, int16_t id, Str255& name) override;
    int16_t IdByName(uint32_t key, const Str255& name) override;
    int16_t IdAt(uint32_t key, int16_t n) override;
    void Write(uint32_t key, int16_t id, const void* data, uint32_t size) override;
    void SetName(uint32_t key, int16_t id, const Str255& name) override;

    using CPResourceSet::Count;
    using CPResourceSet::Exists;
    using CPResourceSet::GetName;
    using CPResourceSet::GetSize;
    using CPResourceSet::IdAt;
    using CPResourceSet::IdByName;
    using CPResourceSet::NewUniqueId;

private:
    // The entry of a valid id; the integer error kErrNotFound otherwise.
    ColorEntry& EntryOf(int16_t id) const;

    ColorEntry* mTable;
    std::function<void()> mChanged;
};
