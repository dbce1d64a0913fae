#pragma once
// The keys of the account settings in the transfer text (".XMD") and the fields they stand
// for, in the order the export writes them. The export and the import walk the same tables, so
// a key always reads back into the field it was written from.

#include "foundation/FourCharCode.h"
#include "model/account/VRLSmallNoteHandler.h"

#include <cstdint>
#include <span>
#include <string_view>

struct VRLOwnerAddress;
struct BankInfo;
struct RemiseSettings;
struct OperationDefaults;
struct EcheancierAlert;
struct EcheancierAlerts;
struct MontantSet;

// The keys that are not in the tables below.
constexpr std::string_view kTransferKeyNom = "NOM";
constexpr std::string_view kTransferKeyType = "TYPE";
constexpr std::string_view kTransferKeyPassword = "MOTDEPASSE";
constexpr std::string_view kTransferKeyDevise = "DEVISE";
constexpr std::string_view kTransferKeyTVA = "TVA";
constexpr std::string_view kTransferKeyTitres = "TITRES";
constexpr std::string_view kTransferKeyGenererAuto = "GENERER_AUTO";

// Tags of the blocks and of their elements.
constexpr std::string_view kTransferTagCompte = "COMPTE";
constexpr std::string_view kTransferTagNotes = "NOTES";
constexpr std::string_view kTransferTagResource = "RESOURCE";
constexpr std::string_view kTransferTagId = "ID";
constexpr std::string_view kTransferTagName = "NAME";
constexpr std::string_view kTransferTagNote = "NOTE";
constexpr std::string_view kTransferTagText = "TEXT";
constexpr std::string_view kTransferTagOperations = "OPERATIONS";
constexpr std::string_view kTransferTagOperation = "OPERATION";
constexpr std::string_view kTransferTagSousOps = "SOUSOPS";
constexpr std::string_view kTransferTagSousOp = "SOUSOP";
constexpr std::string_view kTransferTagData = "DATA";

// A Pascal text field of the owner address, the bank record or the deposit settings.
struct TransferTextField {
    enum class Record : uint8_t { kOwner, kBank, kRemise };
    std::string_view key;
    Record record;
    uint16_t offset;
    uint8_t width; // bytes, the length byte included
};

// A whole number of the defaults for new operations; written signed or not, read back into its
// low 8 or 16 bits.
struct TransferDefaultField {
    std::string_view key;
    uint8_t offset;
    uint8_t width; // 1 or 2 bytes
    bool isSigned;
};

// Owner address (11), bank (20) and the deposit number.
std::span<const TransferTextField> GetTransferTextFields();
std::span<const TransferDefaultField> GetTransferDefaultFields();
// Prévu, engagé, pointé.
std::span<const std::string_view> GetTransferReportKeys();
// Group, copy the deposit number, copy the piece number, print.
std::span<const std::string_view> GetTransferRemiseFlagKeys();
// Operations above, operations below, balance above, balance below.
std::span<const std::string_view> GetTransferThresholdKeys();

// The field of a text row within the three records.
uint8_t* TransferTextFieldIn(const TransferTextField& field, VRLOwnerAddress& owner, BankInfo& bank,
                             RemiseSettings& remise);
uint8_t& TransferRemiseFlag(RemiseSettings& remise, int index);
EcheancierAlert& TransferThreshold(EcheancierAlerts& alerts, int index);
// The stored value as the export writes it, and the low bits of a read value stored back.
int32_t GetTransferDefault(const OperationDefaults& defaults, const TransferDefaultField& field);
void SetTransferDefault(OperationDefaults& defaults, const TransferDefaultField& field, int32_t value);
