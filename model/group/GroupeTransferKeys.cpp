/*
 * Moves the group's four settings records to and from text, driven by one table that gives each
 * key a form and a byte offset into a single packed record. An export fills that record with
 * GetGroupeTransferSettings and asks GroupeSettingText for the text of each key. An import starts
 * from InitGroupeTransferSettings, hands values to SetGroupeSetting and copies the record into the
 * group with SetGroupeTransferSettings as its last step. Which bytes are touched depends only on
 * the row's offset, form and width.
 */
#include "model/group/GroupeTransferKeys.h"

#include "foundation/CPDataStructure.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/StoredFormatReaders.h"
#include "foundation/Str255.h"
#include "model/group/VRLUserPreferences.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

using Form = GroupeKeyForm;
using Settings = GroupeTransferSettings;

// The address opens the record, so its keys need no base. With sizes 384, 10 and 1038 before them,
// the other three records begin at bytes 384, 394 and 1432.
constexpr uint16_t kBackup = offsetof(Settings, backup);
constexpr uint16_t kEnvoi = offsetof(Settings, envoiSoldes);
constexpr uint16_t kEcheancier = offsetof(Settings, echeancier);
constexpr uint16_t kLine = 32;

// Only kText uses `width` when reading or writing; the other forms take their size from the type
// they load, so form and field type must agree.
constexpr GroupeTransferKey kKeys[] = {
    {"ADRESSE_SOCIETE", Form::kText, 0 * kLine, kLine},
    {"ADRESSE_NOM", Form::kText, 1 * kLine, kLine},
    {"ADRESSE_PRENOM", Form::kText, 2 * kLine, kLine},
    {"ADRESSE_ADRESSE1", Form::kText, 3 * kLine, kLine},
    {"ADRESSE_ADRESSE2", Form::kText, 4 * kLine, kLine},
    {"ADRESSE_CP", Form::kText, 5 * kLine, kLine},
    {"ADRESSE_VILLE", Form::kText, 6 * kLine, kLine},
    {"ADRESSE_PAYS", Form::kText, 7 * kLine, kLine},
    {"ADRESSE_TEL", Form::kText, 8 * kLine, kLine},
    {"ADRESSE_FAX", Form::kText, 9 * kLine, kLine},
    {"ADRESSE_EMAIL", Form::kText, offsetof(VRLOwnerAddress, email), 64},
    {"BACKUP_ACTIF", Form::kFlag, kBackup + offsetof(BackupPrefs, active), 1},
    {"BACKUP_DATE", Form::kDate, kBackup + offsetof(BackupPrefs, date), 4},
    {"BACKUP_INTERVAL", Form::kInt32, kBackup + offsetof(BackupPrefs, interval), 4},
    {"ENVOISOLDES_METHODE", Form::kByte, kEnvoi + offsetof(UserPrefsRecord, byte0), 1},
    {"ENVOISOLDES_EMAIL_EMAIL", Form::kText, kEnvoi + offsetof(UserPrefsRecord, text2), 256},
    {"ENVOISOLDES_EMAIL_SMTP", Form::kText, kEnvoi + offsetof(UserPrefsRecord, text258), 256},
    {"ENVOISOLDES_EMAIL_AUTO", Form::kFlag, kEnvoi + offsetof(UserPrefsRecord, byte514), 1},
    {"ENVOISOLDES_EMAIL_DATE", Form::kDate, kEnvoi + offsetof(UserPrefsRecord, int516), 4},
    {"ENVOISOLDES_EMAIL_INTERVAL", Form::kInt16, kEnvoi + offsetof(UserPrefsRecord, int520), 2},
    {"ENVOISOLDES_ADDRESS_ID", Form::kText, kEnvoi + offsetof(UserPrefsRecord, text522), 256},
    {"ENVOISOLDES_ADDRESS_AUTO", Form::kFlag, kEnvoi + offsetof(UserPrefsRecord, byte778), 1},
    {"ENVOISOLDES_CAL_ID", Form::kText, kEnvoi + offsetof(UserPrefsRecord, text780), 256},
    {"ENVOISOLDES_CAL_AUTO", Form::kFlag, kEnvoi + offsetof(UserPrefsRecord, byte1036), 1},
    {"ECHEANCIER_AUTO", Form::kFlag, kEcheancier + offsetof(EcheancierPrefs, automatic), 1},
};

// Shared by the writer and the reader. The comparison is exact, so "yes" in lower case reads as
// off.
constexpr std::string_view kYes = "YES";

const uint8_t* FieldOf(const Settings& settings, const GroupeTransferKey& key)
{
    return reinterpret_cast<const uint8_t*>(&settings) + key.offset;
}

uint8_t* FieldOf(Settings& settings, const GroupeTransferKey& key)
{
    return reinterpret_cast<uint8_t*>(&settings) + key.offset;
}

// Goes through memcpy because the packed record does not promise the alignment that a direct
// access through T* would need.
template <typename T> T Load(const uint8_t* field)
{
    T value{};
    std::memcpy(&value, field, sizeof value);
    return value;
}

template <typename T> void Put(uint8_t* field, T value)
{
    std::memcpy(field, &value, sizeof value);
}

} // namespace

std::span<const GroupeTransferKey> GetGroupeTransferKeys()
{
    return kKeys;
}

GroupeTransferSettings& GetGroupeTransferSettings(VRLUserPreferences& group, GroupeTransferSettings& settings)
{
    VRLOwnerAddress adresse;
    BackupPrefs backup;
    EnvoiSoldesPrefs envoiSoldes;
    EcheancierPrefs echeancier;
    // Each getter gets a local to work with and its result is copied at once, so `settings` keeps
    // no tie to the locals.
    settings.adresse = group.GetAdresse(adresse);
    settings.backup = group.GetBackupPrefs(backup);
    settings.envoiSoldes = group.GetEnvoiSoldesPrefs(envoiSoldes);
    settings.echeancier = group.GetEcheancierPrefs(echeancier);
    return settings;
}

GroupeTransferSettings& InitGroupeTransferSettings(GroupeTransferSettings& settings)
{
    ClearAddressLines(settings.adresse);
    // The backup starts as a schedule does: off, from now, every 7 days.
    EcheancierSettings start;
    InitEcheancierSettings(start);
    // Reset as a whole first, so that any byte the three assignments do not cover has a defined
    // value.
    settings.backup = BackupPrefs{};
    settings.backup.active = start.byte0;
    settings.backup.date = start.start;
    settings.backup.interval = start.days;
    InitUserPrefsRecord(settings.envoiSoldes);
    settings.echeancier = EcheancierPrefs{};
    return settings;
}

void SetGroupeTransferSettings(VRLUserPreferences& group, const GroupeTransferSettings& settings)
{
    // The records are replaced whole. A key the text lacked therefore brings in its initial value,
    // not the one the group had before.
    group.SetAdresse(settings.adresse);
    group.SetBackupPrefs(settings.backup);
    group.SetEnvoiSoldesPrefs(settings.envoiSoldes);
    group.SetEcheancierPrefs(settings.echeancier);
}

Str255 GroupeSettingText(const GroupeTransferSettings& settings, const GroupeTransferKey& key)
{
    const uint8_t* field = FieldOf(settings, key);
    Str255 text;
    switch (key.form) {
    case Form::kText: {
        // The stored length is held to the field: in a 32-byte line a length byte of 200 still
        // reads only 31 characters.
        const size_t length = std::min<size_t>(field[0], size_t(key.width) - 1);
        return Str255::FromBytes({reinterpret_cast<const char*>(field + 1), length});
    }
    case Form::kFlag:
        return Str255::FromBytes(field[0] != 0 ? kYes : "NO");
    case Form::kDate:
        TransferDateText(Load<int32_t>(field), text);
        return text;
    case Form::kInt32:
        return Str255::FromBytes(std::to_string(Load<int32_t>(field)));
    case Form::kByte:
        return Str255::FromBytes(std::to_string(field[0]));
    case Form::kInt16:
        return Str255::FromBytes(std::to_string(Load<int16_t>(field)));
    }
    // Reached only by a form outside the enum, which gives an empty text.
    return text;
}

void SetGroupeSetting(GroupeTransferSettings& settings, const GroupeTransferKey& key, const Str255& value)
{
    uint8_t* field = FieldOf(settings, key);
    switch (key.form) {
    case Form::kText: {
        // A text of 40 characters for a 32-byte line is stored as length 31 and its first 31
        // characters; bytes after a shorter text keep their old content.
        const size_t length = std::min<size_t>(value.GetLength(), size_t(key.width) - 1);
        field[0] = uint8_t(length);
        std::memcpy(field + 1, value.View().data(), length);
        break;
    }
    case Form::kFlag:
        field[0] = value.View() == kYes ? 1 : 0;
        break;
    case Form::kDate: {
        int32_t date = 0;
        if (stored::PStringToDate(value.GetPtr(), date))
            Put(field, date);
        break;
    }
    case Form::kInt32:
        Put(field, stored::PStringToInteger(value.GetPtr()));
        break;
    case Form::kByte:
        // Keeps the low 8 bits: 300 is stored as 44.
        field[0] = uint8_t(stored::PStringToInteger(value.GetPtr()));
        break;
    case Form::kInt16:
        // Keeps the low 16 bits as a signed number: 40000 is stored as -25536.
        Put(field, int16_t(stored::PStringToInteger(value.GetPtr())));
        break;
    }
}
