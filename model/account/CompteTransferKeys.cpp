#include "model/account/CompteTransferKeys.h"

#include "model/account/AccountRecords.h"
#include "model/account/MontantSet.h"
#include "model/account/OperationRecord.h"

#include <cstddef>
#include <cstring>

namespace {

using Record = TransferTextField::Record;

constexpr uint16_t OwnerLine(int line)
{
    return uint16_t(offsetof(VRLOwnerAddress, lines) + 32 * line);
}

constexpr uint16_t ContactField(int contact, size_t offset)
{
    return uint16_t(offsetof(BankInfo, contacts) + sizeof(BankContact) * contact + offset);
}

constexpr TransferTextField kTextFields[] = {
    {"ADRESSE_SOCIETE", Record::kOwner, OwnerLine(0), 32},
    {"ADRESSE_NOM", Record::kOwner, OwnerLine(1), 32},
    {"ADRESSE_PRENOM", Record::kOwner, OwnerLine(2), 32},
    {"ADRESSE_ADRESSE1", Record::kOwner, OwnerLine(3), 32},
    {"ADRESSE_ADRESSE2", Record::kOwner, OwnerLine(4), 32},
    {"ADRESSE_CP", Record::kOwner, OwnerLine(5), 32},
    {"ADRESSE_VILLE", Record::kOwner, OwnerLine(6), 32},
    {"ADRESSE_PAYS", Record::kOwner, OwnerLine(7), 32},
    {"ADRESSE_TEL", Record::kOwner, OwnerLine(8), 32},
    {"ADRESSE_FAX", Record::kOwner, OwnerLine(9), 32},
    {"ADRESSE_EMAIL", Record::kOwner, offsetof(VRLOwnerAddress, email), 64},
    {"BANQUE_NOM", Record::kBank, offsetof(BankInfo, bankName), 51},
    {"BANQUE_BIC", Record::kBank, offsetof(BankInfo, bic), 12},
    {"BANQUE_NOCOMPTE_IBAN", Record::kBank, offsetof(BankInfo, ibanPrefix), 5},
    {"BANQUE_NOCOMPTE_ETAB", Record::kBank, offsetof(BankInfo, bankCode), 6},
    {"BANQUE_NOCOMPTE_GUICHET", Record::kBank, offsetof(BankInfo, branchCode), 6},
    {"BANQUE_NOCOMPTE_NO", Record::kBank, offsetof(BankInfo, accountNumber), 12},
    {"BANQUE_NOCOMPTE_CLE", Record::kBank, offsetof(BankInfo, key), 3},
    // The bank address key is spelled with two D, unlike the owner's keys.
    {"BANQUE_ADDRESSE", Record::kBank, offsetof(BankInfo, branchAddress), 71},
    {"BANQUE_CP", Record::kBank, offsetof(BankInfo, postcode), 9},
    {"BANQUE_VILLE", Record::kBank, offsetof(BankInfo, town), 31},
    {"BANQUE_HORAIRES", Record::kBank, offsetof(BankInfo, openingHours), 101},
    {"BANQUE_CONTACT1_FONCTION", Record::kBank, ContactField(0, offsetof(BankContact, function)), 41},
    {"BANQUE_CONTACT1_NOM", Record::kBank, ContactField(0, offsetof(BankContact, name)), 31},
    {"BANQUE_CONTACT1_TEL", Record::kBank, ContactField(0, offsetof(BankContact, telephone)), 21},
    {"BANQUE_CONTACT2_FONCTION", Record::kBank, ContactField(1, offsetof(BankContact, function)), 41},
    {"BANQUE_CONTACT2_NOM", Record::kBank, ContactField(1, offsetof(BankContact, name)), 31},
    {"BANQUE_CONTACT2_TEL", Record::kBank, ContactField(1, offsetof(BankContact, telephone)), 21},
    {"BANQUE_CONTACT3_FONCTION", Record::kBank, ContactField(2, offsetof(BankContact, function)), 41},
    {"BANQUE_CONTACT3_NOM", Record::kBank, ContactField(2, offsetof(BankContact, name)), 31},
    {"BANQUE_CONTACT3_TEL", Record::kBank, ContactField(2, offsetof(BankContact, telephone)), 21},
    {"REMISE_NO", Record::kRemise, offsetof(RemiseSettings, number), 8},
};

constexpr TransferDefaultField kDefaultFields[] = {
    {"VALEURSPARDEFAUT_DEBCRED", offsetof(OperationDefaults, direction), 1, false},
    {"VALEURSPARDEFAUT_STATUT", offsetof(OperationDefaults, state), 1, true},
    {"VALEURSPARDEFAUT_MODE", offsetof(OperationDefaults, modeId), 2, true},
    {"VALEURSPARDEFAUT_CATEGORIE", offsetof(OperationDefaults, categoryId), 2, true},
    {"VALEURSPARDEFAUT_AFFECTATION", offsetof(OperationDefaults, affectationId), 2, true},
    {"VALEURSPARDEFAUT_MOIS", offsetof(OperationDefaults, monthRule), 2, false},
    {"VALEURSPARDEFAUT_TVADEP", offsetof(OperationDefaults, tvaDebitId), 2, true},
    {"VALEURSPARDEFAUT_TVAREC", offsetof(OperationDefaults, tvaCreditId), 2, true},
};

constexpr std::string_view kReportKeys[] = {"REPORT_PREVU", "REPORT_ENGAGE", "REPORT_POINTE"};
constexpr std::string_view kRemiseFlagKeys[] = {"REMISE_GROUPER", "REMISE_COPIERNOREMISE",
                                                "REMISE_COPIERNOPIECE", "REMISE_EDITER"};
constexpr std::string_view kThresholdKeys[] = {"ECHEANCIER_SEUILOPPOS", "ECHEANCIER_SEUILOPNEG",
                                               "ECHEANCIER_SEUILSOLDEPOS", "ECHEANCIER_SEUILSOLDENEG"};

} // namespace

std::span<const TransferTextField> GetTransferTextFields()
{
    return kTextFields;
}

std::span<const TransferDefaultField> GetTransferDefaultFields()
{
    return kDefaultFields;
}

std::span<const std::string_view> GetTransferReportKeys()
{
    return kReportKeys;
}

std::span<const std::string_view> GetTransferRemiseFlagKeys()
{
    return kRemiseFlagKeys;
}

std::span<const std::string_view> GetTransferThresholdKeys()
{
    return kThresholdKeys;
}

uint8_t* TransferTextFieldIn(const TransferTextField& field, VRLOwnerAddress& owner, BankInfo& bank,
                             RemiseSettings& remise)
{
    uint8_t* base = nullptr;
    switch (field.record) {
    case Record::kOwner:
        base = reinterpret_cast<uint8_t*>(&owner);
        break;
    case Record::kBank:
        base = reinterpret_cast<uint8_t*>(&bank);
        break;
    case Record::kRemise:
        base = reinterpret_cast<uint8_t*>(&remise);
        break;
    }
    return base + field.offset;
}

uint8_t& TransferRemiseFlag(RemiseSettings& remise, int index)
{
    uint8_t* flags[] = {&remise.group, &remise.copyNumber, &remise.copyPiece, &remise.print};
    return *flags[index];
}

EcheancierAlert& TransferThreshold(EcheancierAlerts& alerts, int index)
{
    EcheancierAlert* entries[] = {&alerts.operationPositive, &alerts.operationNegative,
                                  &alerts.balancePositive, &alerts.balanceNegative};
    return *entries[index];
}

int32_t GetTransferDefault(const OperationDefaults& defaults, const TransferDefaultField& field)
{
    const auto* bytes = reinterpret_cast<const uint8_t*>(&defaults) + field.offset;
    if (field.width == 1)
        return field.isSigned ? int32_t(int8_t(bytes[0])) : int32_t(bytes[0]);
    uint16_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return field.isSigned ? int32_t(int16_t(word)) : int32_t(word);
}

void SetTransferDefault(OperationDefaults& defaults, const TransferDefaultField& field, int32_t value)
{
    auto* bytes = reinterpret_cast<uint8_t*>(&defaults) + field.offset;
    if (field.width == 1) {
        bytes[0] = uint8_t(value);
        return;
    }
    const uint16_t word = uint16_t(value);
    std::memcpy(bytes, &word, sizeof word);
}
