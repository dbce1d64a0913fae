/*
 * Presents a fixed colour table through two interfaces at once, a record set and the storage
 * beneath it. Both end in the same palette methods, which reach an entry through EntryOf and so
 * refuse a bad index with an error. Changes go straight into the caller's table through SetColorAt
 * and SetColorNameAt, which then call the change notice if one is set. Record ids equal table
 * indexes from 0, whereas positions and palette ids count from 1.
 */
#include "model/group/VRLUserColorsSet.h"

#include "foundation/CPDialogServices.h"
#include "foundation/CPErrorCode.h"
#include "foundation/Str255.h"
#include "model/account/RecordSetTexts.h"
#include "model/account/VRLEditDialogServices.h"
#include "port/sys/Collation.h"
#include "port/sys/SystemQueries.h"

#include <algorithm>
#include <cstring>

namespace {

CPRGBColor ColorOf(const ColorEntry& entry)
{
    return CPRGBColor{entry.red, entry.green, entry.blue};
}

Str255 NameOf(const ColorEntry& entry)
{
    // Byte 0 holds the length; limiting it keeps a damaged length from reading past the name.
    const size_t length = std::min<size_t>(entry.name[0], ColorEntry::kNameMax);
    return Str255::FromBytes(std::string_view(reinterpret_cast<const char*>(entry.name + 1), length));
}

} // namespace

// CPResourceStorage is the first base, so it is already constructed when the record set receives
// this object as its storage.
VRLUserColorsSet::VRLUserColorsSet(ColorEntry* table)
    : CPResourceStorage(), CPResourceSet_T<CPRGBColor>(*this, kColorsType), mTable(table)
{
}

ColorEntry& VRLUserColorsSet::EntryOf(int16_t id) const
{
    // Checked on each access because the table is a bare pointer with no bounds of its own.
    if (!IsValidIndex(id)) {
        ThrowErrorCode(kErrNotFound);
    }
    return mTable[id];
}

// --- The palette ---

Str255& VRLUserColorsSet::GetPaletteTitle(Str255& title)
{
    return RecordSetText(kTextCouleurs, title);
}

bool VRLUserColorsSet::ColorNameExists(const Str255& name)
{
    for (int16_t index = 0; index < kColorCount; ++index) {
        if (port::EqualText(NameOf(mTable[index]).View(), name.View(), true)) {
            return true;
        }
    }
    return false;
}

CPRGBColor VRLUserColorsSet::GetColorAt(int16_t index) const
{
    return ColorOf(EntryOf(index));
}

bool VRLUserColorsSet::GetColorAt(int16_t index, CPRGBColor& color) const
{
    color = GetColorAt(index);
    return true;
}

Str255& VRLUserColorsSet::GetColorNameAt(int16_t index, Str255& name) const
{
    name = NameOf(EntryOf(index));
    return name;
}

int16_t VRLUserColorsSet::IndexOfColorName(const Str255& name)
{
    for (int16_t index = 0; index < kColorCount; ++index) {
        if (port::EqualText(NameOf(mTable[index]).View(), name.View(), true)) {
            return index;
        }
    }
    // 0 is also the index of the first colour, so a caller needing to tell a miss from a match
    // asks ColorNameExists first.
    return 0;
}

void VRLUserColorsSet::SetColorAt(int16_t index, const CPRGBColor& color)
{
    ColorEntry& entry = EntryOf(index);
    entry.red = color.red;
    entry.green = color.green;
    entry.blue = color.blue;
    // Comes after all three channels are stored, so the notice sees the complete colour.
    if (mChanged)
        mChanged();
}

void VRLUserColorsSet::SetColorNameAt(int16_t index, const Str255& name)
{
    ColorEntry& entry = EntryOf(index);
    const uint8_t length = std::min<uint8_t>(name.GetLength(), ColorEntry::kNameMax);
    // Clearing the field first leaves no tail of a longer old name behind the new one. A name of
    // 25 characters is cut to 20 before it is copied.
    std::memset(entry.name, 0, sizeof entry.name);
    entry.name[0] = length;
    std::memcpy(entry.name + 1, name.View().data(), length);
    if (mChanged)
        mChanged();
}

Str255& VRLUserColorsSet::GetColorNameById(int16_t id, Str255& name) const
{
    // Palette id 1 is index 0; id 0 becomes -1 and ends in kErrNotFound.
    return GetColorNameAt(IdToIndex(id), name);
}

bool VRLUserColorsSet::EditColor(Str255& name, CPRGBColor& color)
{
    // Only one of the two arguments can change in a call: the name with Shift held, the colour
    // otherwise.
    if (port::GetModifierKeyState().shift) {
        Str255 prompt;
        prompt.InitFromStringTable(kRecordPromptTextList, kTextAskColorName);
        return AskRecordSetName(prompt, name);
    }
    uint8_t red = ColorComponent(color.red);
    uint8_t green = ColorComponent(color.green);
    uint8_t blue = ColorComponent(color.blue);
    // Cancelling leaves the colour as it was, since the dialog works on the three local
    // components.
    if (!GetEditDialogServices().ChooseColor(red, green, blue)) {
        return false;
    }
    color = CPRGBColor{ColorChannel(red), ColorChannel(green), ColorChannel(blue)};
    return true;
}

bool VRLUserColorsSet::AskImportByPosition()
{
    // The question asks about importing by name, so the answer is inverted.
    return !AskYesNoById(kRecordPromptTextList, kTextAskImportColorsByName);
}

// --- The record set ---

Str255& VRLUserColorsSet::GetKindName(Str255& name)
{
    return GetPaletteTitle(name);
}

int16_t VRLUserColorsSet::PositionOf(int16_t id)
{
    // Called only for its check: an invalid id throws instead of yielding a position.
    EntryOf(id);
    return IndexToId(id);
}

bool VRLUserColorsSet::GetRecordColor(int16_t id, CPRGBColor& color)
{
    // Answers false for an invalid id, where GetColorAt would throw.
    if (!IsValidIndex(id)) {
        return false;
    }
    color = GetColorAt(id);
    return true;
}

void VRLUserColorsSet::WriteRecord(int16_t id, const CPRGBColor& color)
{
    SetColorAt(id, color);
}

void VRLUserColorsSet::RenameRecord(int16_t id, Str255& name)
{
    SetColorNameAt(id, name);
    // Reads the name back so the caller gets what was really stored, possibly shortened.
    GetColorNameAt(id, name);
}

bool VRLUserColorsSet::EditRecord(Str255& name, CPRGBColor& color)
{
    return EditColor(name, color);
}

// --- The storage over the table ---

bool VRLUserColorsSet::Exists(uint32_t, int16_t id)
{
    return IsValidIndex(id);
}

bool VRLUserColorsSet::ExistsNamed(uint32_t, const Str255& name)
{
    return ColorNameExists(name);
}

void VRLUserColorsSet::Add(uint32_t, int16_t, const Str255&, const void*, uint32_t, int16_t*)
{
    // The table has a fixed size, so adding fails whatever the arguments.
    ThrowErrorCode(kErrAlreadyPresent);
}

void VRLUserColorsSet::Remove(uint32_t, int16_t id)
{
    // An unknown id gives kErrNotFound; a valid one still fails, with kErrAlreadyPresent.
    EntryOf(id);
    ThrowErrorCode(kErrAlreadyPresent);
}

uint32_t VRLUserColorsSet::GetSize(uint32_t, int16_t id)
{
    EntryOf(id);
    return sizeof(CPRGBColor);
}

void VRLUserColorsSet::Read(uint32_t, int16_t id, void* buffer, uint32_t bufferSize)
{
    const CPRGBColor color = GetColorAt(id);
    // Copies no more than the smaller of buffer and colour; any rest of the buffer stays
    // unchanged.
    std::memcpy(buffer, &color, std::min<size_t>(bufferSize, sizeof color));
}

Str255& VRLUserColorsSet::GetName(uint32_t, int16_t id, Str255& name)
{
    return GetColorNameAt(id, name);
}

int16_t VRLUserColorsSet::IdByName(uint32_t, const Str255& name)
{
    return IndexOfColorName(name);
}

int16_t VRLUserColorsSet::IdAt(uint32_t, int16_t n)
{
    // Positions 1 to 32 give ids 0 to 31. No range check is made here: position 0 gives -1.
    return IdToIndex(n);
}

void VRLUserColorsSet::Write(uint32_t, int16_t id, const void* data, uint32_t size)
{
    // Starting from the current colour means that data shorter than a colour replaces only its
    // leading bytes.
    CPRGBColor color = GetColorAt(id);
    std::memcpy(&color, data, std::min<size_t>(size, sizeof color));
    SetColorAt(id, color);
}

void VRLUserColorsSet::SetName(uint32_t, int16_t id, const Str255& name)
{
    SetColorNameAt(id, name);
}
