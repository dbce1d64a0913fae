#include "model/group/VRLUserPreferences.h"

#include "foundation/BankingUtilities.h"
#include "foundation/CPFileSpec.h"
#include "foundation/FileAliases.h"
#include "model/account/VRLCompte.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLContainer.h"
#include "port/sys/Collation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

VRLUserPreferences* CurrentGroupe = nullptr;

namespace {

constexpr FourCharCode kCompteFileType = FourCharLo(".CPT");
constexpr int16_t kRecordQuestionsList = 268;
constexpr int16_t kTextLocateCompte = 14; // 26814 "Indiquez où se trouve "^1""

// The owner's address line of each group variable, in the order of texts 36823 to 36832.
constexpr int kVariableLines[] = {1, 3, 2, 4, 5, 6, 7, 8, 9, 10};

ConstPStr AddressLine(const VRLOwnerAddress& address, int line)
{
    return address.lines[line - 1];
}

// Rounds on the six-decimal text of the value, as the amounts are shown: the text is cut after
// `decimals` digits and the first digit cut off decides, half away from zero.
double RoundConverted(double value, int16_t decimals)
{
    char text[400];
    std::snprintf(text, sizeof text, "%.6f", value);
    char* point = std::strchr(text, '.');
    if (point == nullptr)
        return value;
    const int kept = std::clamp<int>(decimals, 0, 6);
    char* cut = point + 1 + kept;
    const char next = *cut;
    *cut = '\0';
    double rounded = std::strtod(text, nullptr);
    if (!std::isfinite(rounded))
        return value;
    if (next >= '5' && next <= '9') {
        const double step = std::pow(10.0, -kept);
        rounded = value > 0 ? rounded + step : rounded - step;
    }
    return rounded;
}

double ConvertAtRate(double amount, double rate, bool multiply)
{
    if (amount > -0.0001 && amount < 0.0001)
        return 0.0;
    if (rate == 0.0 || rate == 1.0)
        return amount;
    const int16_t decimals = CurrentGroupe != nullptr ? CurrentGroupe->GetAmountDecimals() : int16_t(2);
    return RoundConverted(multiply ? amount * rate : amount / rate, decimals);
}

} // namespace

VRLUserPreferences::VRLUserPreferences()
    : CPFunctionsProvider(nullptr, 0),
      CPVariablesProvider(nullptr, kGroupeVariablesList, kFirstGroupeVariable, kLastGroupeVariable),
      mAdresse{}
{
    InitColorTable(mSettings);
    ClearAddressLines(mAdresse);
}

VRLUserPreferences::~VRLUserPreferences()
{
    if (CurrentGroupe == this)
        CurrentGroupe = nullptr;
}

bool VRLUserPreferences::GetValue(ConstPStr name, bool ask, Str255& value)
{
    for (int16_t index = kFirstGroupeVariable; index <= kLastGroupeVariable; ++index) {
        if (MatchVariableName(name, kGroupeVariablesList, index)) {
            value = AddressLine(mAdresse, kVariableLines[index - kFirstGroupeVariable]);
            return true;
        }
    }
    return CPVariablesProvider::GetValue(name, ask, value);
}

void VRLUserPreferences::SetAmountDecimals(int16_t decimals)
{
    mSettings.amountDecimals = decimals;
    Broadcast(kMsgClassGroupe, kMsgGroupeDecimalsChanged, &mSettings);
}

void VRLUserPreferences::SetUseThousandsSeparator(bool on)
{
    mSettings.thousandsSeparator = on ? 1 : 0;
    Broadcast(kMsgClassGroupe, kMsgGroupeThousandsChanged, &mSettings);
}

Str255& VRLUserPreferences::GetLastPassword(Str255& password) const
{
    password = mLastPassword;
    return password;
}

VRLOwnerAddress& VRLUserPreferences::GetAdresse(VRLOwnerAddress& address) const
{
    address = mAdresse;
    return address;
}

// Account references.

int16_t VRLUserPreferences::GetCompteCount()
{
    return GetDizorodSet().Count();
}

int16_t VRLUserPreferences::AddCompteRef(const CPFileSpec& file)
{
    CPResourceSet& references = GetDizorodSet();
    CPFileSpec groupFile;
    GetFileSpec(groupFile);
    UserCompte record;
    InitUserCompte(record);
    int16_t aliasId = 0;
    if (!AddFileAlias(&groupFile, file, GetStorage(), aliasId))
        return 0;
    record.int4 = aliasId;
    Str255 name(file.name);
    int16_t position = 0;
    references.AddRecord(references.NewUniqueId(), name, &record, sizeof(record), &position);
    return position;
}

bool VRLUserPreferences::GetCompteRef(int16_t position, CPFileSpec& file, bool ask)
{
    if (position > GetCompteCount())
        return false;
    CPResourceSet& references = GetDizorodSet();
    const int16_t id = references.IdAt(position, true);
    UserCompte record;
    InitUserCompte(record);
    references.ReadRecord(id, &record, sizeof(record));
    Str255 name;
    references.GetName(id, name);

    CPFileSpec groupFile;
    GetFileSpec(groupFile);
    Str255 prompt = Str255::FromStringTable(kRecordQuestionsList, kTextLocateCompte);
    ReplacePlaceholder(prompt.GetPtr(), 1, name.GetPtr());
    CPFileSpec resolved;
    if (!ResolveFileAlias(GetStorage(), record.int4, ask, &prompt, &kCompteFileType, 1, &groupFile, resolved))
        return false;

    // A file found under another name renames the reference, unless that name is taken.
    const Str255 fileName(resolved.name);
    if (!port::EqualText(name.View(), fileName.View(), false) && !references.NameExists(fileName)) {
        Str255 newName = fileName;
        references.RenameRecord(id, newName);
    }
    file = resolved;
    return true;
}

bool VRLUserPreferences::FindOpenCompteDocument(int16_t position, VRLCompte*& document, bool ask)
{
    if (TheContainer == nullptr)
        return false;
    const int16_t count = TheContainer->CountDocuments();
    CPFileSpec file;
    if (!GetCompteRef(position, file, ask))
        return false;
    for (int16_t n = 1; n <= count; ++n) {
        VRLCompte* candidate = TheContainer->GetNthDocument(n);
        if (candidate == nullptr || candidate->IsClosed())
            continue;
        if (candidate->IsFile(file)) {
            document = candidate;
            return true;
        }
    }
    return false;
}

bool VRLUserPreferences::FindCompteRefPosition(VRLCompte& document, int16_t& position)
{
    const int16_t count = GetCompteCount();
    for (int16_t n = 1; n <= count; ++n) {
        CPFileSpec file;
        if (GetCompteRef(n, file, false) && document.IsFile(file)) {
            position = n;
            return true;
        }
    }
    return false;
}

bool VRLUserPreferences::FindOpenCompteDocumentBySpec(const CPFileSpec& file, VRLCompte*& document)
{
    const int16_t count = GetCompteCount();
    for (int16_t n = 1; n <= count; ++n) {
        VRLCompte* candidate = nullptr;
        if (FindOpenCompteDocument(n, candidate, false) && candidate->IsFile(file)) {
            document = candidate;
            return true;
        }
    }
    return false;
}

bool VRLUserPreferences::ReadCompteRefAt(int16_t position, UserCompte& record)
{
    if (position < 1 || position > GetCompteCount())
        return false;
    CPResourceSet& references = GetDizorodSet();
    references.ReadRecord(references.IdAt(position, true), &record, sizeof(record));
    return true;
}

void VRLUserPreferences::WriteCompteRefAt(int16_t position, const UserCompte& record)
{
    CPResourceSet& references = GetDizorodSet();
    references.WriteRecord(references.IdAt(position, true), &record, sizeof(record));
}

// Currencies.

PStr VRLUserPreferences::DeviseCodeToPString(int32_t code, PStr text)
{
    char characters[4];
    for (int i = 0; i < 4; ++i)
        characters[i] = char((uint32_t(code) >> (8 * i)) & 0xFF);
    int length = 4;
    while (length > 0 && (characters[length - 1] == ' ' || characters[length - 1] == 0))
        --length;
    return SetPString(text, std::string_view(characters, size_t(length)));
}

int32_t VRLUserPreferences::PStringToDeviseCode(ConstPStr text)
{
    uint32_t code = 0;
    for (int i = 0; i < 4; ++i) {
        const uint8_t character = i < PStringLength(text) ? text[i + 1] : uint8_t(' ');
        code |= uint32_t(character) << (8 * i);
    }
    return int32_t(code);
}

int16_t VRLUserPreferences::FindDeviseId(int32_t code)
{
    if (code == 0)
        return 0;
    uint8_t text[kPStringMax + 1];
    const Str255 name(DeviseCodeToPString(code, text));
    CPResourceSet& devises = GetDevisesSet();
    return devises.NameExists(name) ? devises.IdByName(name) : int16_t(0);
}

int32_t VRLUserPreferences::GetDeviseCode(int16_t id)
{
    CPResourceSet& devises = GetDevisesSet();
    if (id == 0 || !devises.Exists(id))
        return 0;
    Str255 name;
    devises.GetName(id, name);
    return PStringToDeviseCode(name.GetPtr());
}

int32_t VRLUserPreferences::GetReferenceDeviseCode()
{
    return GetDeviseCode(kReferenceDeviseId);
}

int16_t VRLUserPreferences::GetDevisePosition(int32_t code)
{
    CPResourceSet& devises = GetDevisesSet();
    if (code == 0)
        return devises.Exists(kReferenceDeviseId) ? devises.PositionOf(kReferenceDeviseId) : int16_t(0);
    const int16_t id = FindDeviseId(code);
    return id != 0 ? devises.PositionOf(id) : int16_t(0);
}

void VRLUserPreferences::SetCompteDocumentDevise(VRLCompte* document, int32_t code)
{
    if (code == 0) {
        SetCompteDocumentDeviseId(document, kReferenceDeviseId);
        return;
    }
    if (GetDevisePosition(code) != 0) {
        SetCompteDocumentDeviseId(document, FindDeviseId(code));
        return;
    }
    CPResourceSet& devises = GetDevisesSet();
    const int16_t id = devises.NewUniqueId();
    Devise devise;
    InitDevise(devise);
    uint8_t name[kPStringMax + 1];
    Str255 recordName(DeviseCodeToPString(code, name));
    devises.AddRecord(id, recordName, &devise, sizeof(devise), nullptr);
    SetCompteDocumentDeviseId(document, id);
}

void VRLUserPreferences::SetCompteDocumentDeviseId(VRLCompte* document, int16_t id)
{
    int16_t position = 0;
    if (document == nullptr || !FindCompteRefPosition(*document, position))
        return;
    UserCompte record;
    InitUserCompte(record);
    if (!ReadCompteRefAt(position, record))
        return;
    record.int86 = id;
    WriteCompteRefAt(position, record);
}

double VRLUserPreferences::GetDeviseRate(int32_t code)
{
    const int32_t reference = GetReferenceDeviseCode();
    if (code == reference || code == 0)
        return 1.0;
    constexpr int32_t kEuro = int32_t(FourCharLo("EUR "));
    double fixed = 0.0;
    if (reference == kEuro && GetEuroRate(FourCharCode(code), fixed) && fixed != 0.0)
        return 1.0 / fixed;
    if (code == kEuro && GetEuroRate(FourCharCode(reference), fixed))
        return fixed;
    const int16_t id = FindDeviseId(code);
    if (id == 0)
        return 1.0;
    Devise devise;
    InitDevise(devise);
    GetDevisesSet().ReadRecord(id, &devise, sizeof devise);
    return devise.base == 0.0 ? devise.rate : devise.rate / devise.base;
}

double VRLUserPreferences::ConvertToReference(int32_t code, double amount)
{
    return ConvertAtRate(amount, GetDeviseRate(code), true);
}

double VRLUserPreferences::ConvertFromReference(int32_t code, double amount)
{
    return ConvertAtRate(amount, GetDeviseRate(code), false);
}
