/*
 * Dresses the currency list for display: GetName adds the full name and marks to the parent set's
 * name, and GetRecordColor picks a matching colour.
 */
#include "model/group/VRLDevisesCustomResourceSet.h"

#include "foundation/BankingUtilities.h"
#include "foundation/CPRGBColor.h"
#include "model/group/VRLUserPreferences.h"

#include <string>

namespace {

constexpr int16_t kMarksList = 424;
constexpr int16_t kTextOpen = 39;      // 42439 " ("
constexpr int16_t kTextClose = 40;     // 42440 ")"
constexpr int16_t kTextEuroZone = 41;  // 42441 " [Zone Euro]"
constexpr int16_t kTextReference = 42; // 42442 " [Référence]"
constexpr CPRGBColor kReferenceColour{0xDD6B, 0x08C2, 0x06A2};
constexpr CPRGBColor kEuroZoneColour{0x0000, 0x0000, 0xD400};

bool IsEuroZone(int16_t id)
{
    if (CurrentGroupe == nullptr)
        return false;
    double rate = 0;
    // Only whether a rate is found matters; the rate itself is dropped.
    return GetEuroRate(FourCharCode(CurrentGroupe->GetDeviseCode(id)), rate);
}

// Appends what still fits in 255 characters.
void Append(std::string& text, std::string_view piece)
{
    // With 250 characters in text, 5 of the piece are added. The inner min stops the unsigned
    // subtraction from wrapping when text is already longer than 255.
    text.append(piece.substr(0, std::min(piece.size(), size_t(255) - std::min<size_t>(text.size(), 255))));
}

} // namespace

Str255& VRLDevisesCustomResourceSet::GetName(int16_t id, Str255& name)
{
    CPResourceSet& devises = GetParent();
    devises.GetName(id, name);
    if (!devises.Exists(id))
        return name;
    Devise record;
    // Fills the record before the read, so its name is not left undefined if little or nothing is
    // read.
    InitDevise(record);
    devises.ReadRecord(id, &record, sizeof(record));
    std::string text(name.View());
    Append(text, Str255::FromStringTable(kMarksList, kTextOpen).View());
    Append(text, Str255(record.name).View());
    Append(text, Str255::FromStringTable(kMarksList, kTextClose).View());
    if (IsEuroZone(id))
        Append(text, Str255::FromStringTable(kMarksList, kTextEuroZone).View());
    if (id == kReferenceDeviseId)
        Append(text, Str255::FromStringTable(kMarksList, kTextReference).View());
    // Parent name A and record name B give "A (B) [Zone Euro] [Référence]" when both marks apply.
    name = Str255::FromBytes(text);
    return name;
}

bool VRLDevisesCustomResourceSet::GetRecordColor(int16_t id, CPRGBColor& color)
{
    // Tested first, so a reference currency in the euro zone takes the reference colour, though
    // its name shows both marks.
    if (id == kReferenceDeviseId) {
        color = kReferenceColour;
        return true;
    }
    if (IsEuroZone(id)) {
        color = kEuroZoneColour;
        return true;
    }
    return false;
}
