// The group's copy of each account's figures, kept in the account's reference for the features
// that need them while the account is closed.

#include "foundation/CPArray.h"
#include "foundation/CPException.h"
#include "foundation/CPFileSpec.h"
#include "foundation/CPFileStream.h"
#include "foundation/CPResourceSet.h"
#include "foundation/DateFunctions.h"
#include "foundation/PStringFunctions.h"
#include "model/account/AccountRecords.h"
#include "model/account/CardOutstanding.h"
#include "model/account/CompteIdentity.h"
#include "model/account/OperationRecord.h"
#include "model/account/ScrambleFunctions.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLCompteReader.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLUserDizorodEventsSet.h"
#include "model/group/VRLUserPreferences.h"
#include "model/group/VRLUserRecordSets.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr size_t kPasswordOffset = 90;
constexpr size_t kOwnerNameOffset = 356;
constexpr size_t kBankNameOffset = 390;
// The schedule header keeps the time of the refresh that stored it.
constexpr size_t kEcheancierDateOffset = 4;
// The owner-name field holds 34 bytes: a length and 33 characters.
constexpr size_t kOwnerNameMax = 33;
// The account keeps its bank's name in 51 bytes: a length and 50 characters. The field's last
// byte holds the damaged-file mark.
constexpr size_t kBankNameMax = 50;
constexpr int kSurnameLine = 2;
constexpr int kFirstNameLine = 3;

std::string_view PView(const uint8_t* text)
{
    return {reinterpret_cast<const char*>(text + 1), text[0]};
}

// Writes `text` as a Pascal string of at most `maximum` characters at `offset` of the record.
void PutPString(UserCompte& record, size_t offset, std::string_view text, size_t maximum)
{
    auto* field = reinterpret_cast<uint8_t*>(&record) + offset;
    const size_t length = std::min(text.size(), maximum);
    field[0] = uint8_t(length);
    std::memcpy(field + 1, text.data(), length);
}

// "first surname", the first name alone, or " surname" without a first name.
std::string OwnerName(const VRLOwnerAddress& address)
{
    std::string name(PView(address.lines[kFirstNameLine - 1]));
    const std::string_view surname = PView(address.lines[kSurnameLine - 1]);
    if (!surname.empty()) {
        name += ' ';
        name += surname;
    }
    return name;
}

// The group schedule set of an open group; CPException code 2 before.
VRLUserDizorodEventsSet& EventsSetOf(VRLUserPreferences& group)
{
    VRLUserRecordSets* sets = group.GetRecordSets();
    if (sets == nullptr)
        throw CPException(2, kErrorTextList, kTextGeneralError);
    return *sets->events;
}

// The account's schedule stored under the reference's id when it takes part in the group
// schedule, removed otherwise. Raises when the schedule could not be stored.
void StoreEcheancier(VRLUserPreferences& group, VRLCompte& document, bool included, int16_t id)
{
    VRLUserDizorodEventsSet& events = EventsSetOf(group);
    if (!included) {
        if (events.Exists(id))
            events.RemoveRecordById(id);
        return;
    }
    VRLUserEcheancierHeader header;
    InitUserEcheancierHeader(header);
    CPArray_T<VRLUserEcheancierItem> items;
    document.FillEcheancier(items);
    header.int0 = 1;
    const int32_t now = GetCurrentDateTime();
    std::memcpy(reinterpret_cast<uint8_t*>(&header) + kEcheancierDateOffset, &now, sizeof(now));
    Str255 name;
    document.GetFileName(name);
    if (!events.StoreRecordWithItems(id, name, header, items))
        throw CPException(1, kErrorTextList, kTextGeneralError);
}

// The header of the account file, when it reads as one.
bool ReadCompteHeader(const CPFileSpec& file, CompteFileHeader& header)
{
    CPFileStream stream(file);
    return ReadCompteFileHeader(stream, kPermissionRead, header);
}

bool SameAmounts(const MontantSet& a, const MontantSet& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

void VRLUserPreferences::RefreshClosedCompteBalances(bool tellChanged)
{
    const int16_t count = GetCompteCount();
    for (int16_t position = 1; position <= count; ++position) {
        try {
            VRLCompte* open = nullptr;
            CPFileSpec file;
            if (FindOpenCompteDocument(position, open, false) || !GetCompteRef(position, file, false))
                continue;
            NoteClosedCompteIdentity(position, file);
            bool other = false;
            TakeHeaderBalances(position, file, &other);
            if (tellChanged && (other || CompteFilesChangedBehind(file)))
                TellCompteFilesChanged(file);
        } catch (...) {
            // An account that cannot be reached keeps the figures the group holds.
        }
    }
}

bool VRLUserPreferences::TakeHeaderBalances(int16_t position, const CPFileSpec& file, bool* changed)
{
    CompteFileHeader header;
    if (!ReadCompteHeader(file, header))
        return false;
    VRLUserDizorodSet& references = GetDizorodSet();
    const int16_t id = references.IdAt(position, true);
    UserCompte record;
    InitUserCompte(record);
    references.ReadRecord(id, &record, sizeof(record));
    const MontantSet report = header.report, sommes = header.sommes;
    MontantSet heldReport = record.amounts14, heldSommes = record.amounts38;
    if (SameAmounts(heldReport, report) && SameAmounts(heldSommes, sommes))
        return true;
    // A reference that never held figures (a new one) knew no other version of the files.
    const MontantSet none{};
    const bool known = !SameAmounts(heldReport, none) || !SameAmounts(heldSommes, none);
    record.amounts14 = report;
    record.amounts38 = sommes;
    ReadCompteRefCardSpending(file, record);
    references.WriteRecord(id, &record, sizeof(record));
    if (changed != nullptr)
        *changed = known;
    return true;
}

bool VRLUserPreferences::FollowCompteFiles(const CPFileSpec& file)
{
    int16_t position = 0;
    if (FindOpenCompteDocumentOfFile(file) != nullptr || !FindCompteRefOfFile(file, position))
        return false;
    bool read = false;
    bool changed = false;
    try {
        read = TakeHeaderBalances(position, file, &changed);
    } catch (...) {
        // Not read: marked below.
    }
    if (!read)
        SetCompteFileDamaged(file, true);
    if (changed)
        Broadcast(kMsgClassGroupe, kMsgGroupeCompteFiguresRead, nullptr);
    return changed;
}

void VRLUserPreferences::ReadCompteRefFigures(const CPFileSpec& file, UserCompte& record)
{
    try {
        CompteFileHeader header;
        if (!ReadCompteHeader(file, header))
            return;
        record.amounts14 = header.report;
        record.amounts38 = header.sommes;
        record.int86 = FindDeviseId(int32_t(header.deviseCode));
        record.byte355 = header.compteType == 0 ? 1 : header.compteType;
        // The header keeps the password scrambled as the reference does.
        record.byte88 = header.password[0] != 0 ? 1 : 0;
        record.byte89 = kScrambleMode;
        std::memcpy(reinterpret_cast<uint8_t*>(&record) + kPasswordOffset, header.password,
                    sizeof header.password);
    } catch (...) {
        // A file that cannot be read is listed with no figures, as before it was ever opened.
        return;
    }
    ReadCompteRefCardSpending(file, record);
}

std::unique_ptr<VRLCompteReader> VRLUserPreferences::MakeCompteReader(const CPFileSpec&)
{
    return nullptr;
}

void VRLUserPreferences::ReadCompteRefCardSpending(const CPFileSpec& file, UserCompte& record)
{
    try {
        if (std::unique_ptr<VRLCompteReader> reader = MakeCompteReader(file))
            SetCompteRefCardSpending(record, ReadOutstandingCardSpending(*reader));
    } catch (...) {
        // Operations that cannot be read leave the spending the reference holds.
    }
}

void VRLUserPreferences::RefreshCompteRef(VRLCompte& document, int16_t position)
{
    if (!document.IsInitialised())
        return;
    try {
        VRLUserDizorodSet& references = GetDizorodSet();
        const int16_t id = references.IdAt(position, true);
        UserCompte record;
        InitUserCompte(record);
        references.ReadRecord(id, &record, sizeof(record));

        document.GetReport(record.amounts14);
        document.GetSommes(record.amounts38);
        document.GetPlusValues(record.amounts62);
        record.int0 = document.GetHistoryDate();
        record.int86 = CurrentGroupe != nullptr
                           ? CurrentGroupe->FindDeviseId(int32_t(document.GetDeviseCode()))
                           : int16_t(0);

        // Kept scrambled, as the account file keeps it; it protects nothing against a reader of
        // the group file and is never shown or logged.
        Str255 password;
        const bool hasPassword = document.GetPassword(password);
        record.byte88 = hasPassword ? 1 : 0;
        record.byte89 = 1;
        // Zeroed: the scrambler writes only the length and the characters, and nothing of the
        // program's memory may reach the file past them.
        uint8_t scrambled[kPStringMax + 1] = {};
        ScramblePString(hasPassword ? password.GetPtr() : Str255().GetPtr(), kScrambleMode, scrambled);
        std::memcpy(reinterpret_cast<uint8_t*>(&record) + kPasswordOffset, scrambled, sizeof(scrambled));
        password.InitEmpty();

        const uint8_t type = document.GetCompteType();
        record.byte355 = type == 0 ? 1 : type;

        VRLOwnerAddress address;
        PutPString(record, kOwnerNameOffset, OwnerName(document.GetOwnerAddress(address)), kOwnerNameMax);
        BankInfo bank;
        document.GetBankInfo(bank);
        PutPString(record, kBankNameOffset, PView(bank.bankName), kBankNameMax);

        StoreEcheancier(*this, document, record.echeancier != 0, id);

        SetCompteRefCardSpending(record, document.GetOutstandingCardBalance());
        references.WriteRecord(id, &record, sizeof(record));
    } catch (...) {
        // The refresh runs inside broadcasts: a failure keeps the last copy and goes no further.
    }
}
