#pragma once
// The group's settings in its transfer text (".XMD"): the owner's address, the automatic backup,
// the sending of balances and the schedule flag, one element each, in the order the export
// writes them after "NOM". The export and the import walk the same table over one record of
// the four settings, so a key always reads back into the field it was written from.

#include "model/account/AccountRecords.h"
#include "model/group/GroupModulePrefs.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

class Str255;
class VRLUserPreferences;

#pragma pack(push, 1)
// The four settings records that the text carries, as the group keeps them.
struct GroupeTransferSettings {
    VRLOwnerAddress adresse;
    BackupPrefs backup;
    EnvoiSoldesPrefs envoiSoldes;
    EcheancierPrefs echeancier;
};
#pragma pack(pop)
static_assert(sizeof(GroupeTransferSettings) == 384 + 10 + 1038 + 2);

// How a key's value is written and read: a Pascal text of `width` bytes (length byte included;
// a longer value is cut to the field), "YES"/"NO", a date ("%d/%m/%y", empty for none) or a
// whole number kept in its low 32, 8 (unsigned) or 16 (signed) bits.
enum class GroupeKeyForm : uint8_t { kText, kFlag, kDate, kInt32, kByte, kInt16 };

struct GroupeTransferKey {
    std::string_view key;
    GroupeKeyForm form;
    uint16_t offset; // in GroupeTransferSettings
    uint16_t width;  // bytes of the field
};

constexpr std::string_view kGroupeTransferKeyNom = "NOM";

// The 25 keys after "NOM", in the export's order.
std::span<const GroupeTransferKey> GetGroupeTransferKeys();

// The group's own settings.
GroupeTransferSettings& GetGroupeTransferSettings(VRLUserPreferences& group,
                                                  GroupeTransferSettings& settings);
// What an import starts from: an empty address, the backup off from now every 7 days, the
// sending of balances at its initial value, the schedule flag clear; a key the text lacks
// leaves its field so.
GroupeTransferSettings& InitGroupeTransferSettings(GroupeTransferSettings& settings);
// Copies the four records into the group.
void SetGroupeTransferSettings(VRLUserPreferences& group, const GroupeTransferSettings& settings);

// The value of the key's field as the export writes it.
Str255 GroupeSettingText(const GroupeTransferSettings& settings, const GroupeTransferKey& key);
// Stores a value read from the text into the key's field. A date that does not read leaves the
// field as it was.
void SetGroupeSetting(GroupeTransferSettings& settings, const GroupeTransferKey& key, const Str255& value);
