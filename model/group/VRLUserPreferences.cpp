/*
 * Runs the open group: its settings, its references to account files, its currencies, its
 * preference records and the formulas of its budget cells. Nearly all of this is read from the
 * group's record sets on demand and written back by id, while loops walk positions counted from 1.
 * An account is reached by resolving the alias in its reference to a file, then matching the open
 * documents against that file. Beside the references, records of known files and identities tell
 * an account from its copies and from files it has left. Settings and references are stored first,
 * then broadcast to the listeners.
 */
#include "model/group/VRLUserPreferences.h"

#include "foundation/CPArray.h"
#include "foundation/CPDialogServices.h"
#include "foundation/CPException.h"
#include "foundation/CPFileSpec.h"
#include "foundation/CPLifeDependant.h"
#include "foundation/CPRGBColor.h"
#include "foundation/CPResourceStorage.h"
#include "foundation/FileAliases.h"
#include "foundation/NotStoredTexts.h"
#include "model/account/CompteIdentity.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLEditDialogServices.h"
#include "model/group/GroupListSets.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLContainer.h"
#include "model/group/VRLGlobalPreferences.h"
#include "model/group/VRLUserPostesSet.h"
#include "model/group/VRLUserRecordSets.h"
#include "model/group/VRLUserTitresSet.h"
#include "model/group/VRLUserTotaux.h"
#include "port/sys/Collation.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

// Null while no group is current, so users test it first. The destructor clears it when it still
// points at the group being destroyed.
VRLUserPreferences* CurrentGroupe = nullptr;

namespace {

constexpr FourCharCode kCompteFileType = FourCharLo(".CPT");
constexpr int16_t kRecordQuestionsList = 268;
constexpr int16_t kTextLocateCompte = 14; // 26814 "Indiquez où se trouve "^1""
constexpr int16_t kGroupQuestionsList = 353;
constexpr int16_t kTextCompteListed = 9; // 35309 "Le compte "^1" fait déjà partie du groupe…"
constexpr int16_t kGroupFilesList = 490;
constexpr int16_t kTextOtherCompteFile = 26; // 49026 "… c'est un autre fichier du compte « ^2 »…"
constexpr int16_t kTextDeviseRateNotGiven = 84; // 49084 "Le taux de la devise « ^1 »… un pour un…"

// The owner's address line of each group variable, in the order of texts 36823 to 36832.
constexpr int kVariableLines[] = {1, 3, 2, 4, 5, 6, 7, 8, 9, 10};

// A line of the owner's address, never read past its field whatever its length byte says.
Str255 AddressLine(const VRLOwnerAddress& address, int line)
{
    // Lines count from 1 and the array from 0. The cut at the field's size less one leaves out the
    // length byte, which takes the first place of the field.
    return Str255::FromBytes(PStringView(address.lines[line - 1]).substr(0, sizeof address.lines[0] - 1));
}

// The implicit conversion to a base class keeps a null pointer null and adjusts the address where
// the base is not the first one. A cast through void* or an integer would lose that adjustment.
CPFunctionsProvider* FunctionsOf(VRLGlobalPreferences* settings)
{
    return settings;
}

CPVariablesProvider* VariablesOf(VRLGlobalPreferences* settings)
{
    return settings;
}

// The account of that file as the open group names it, whatever letters or path the file was
// chosen by; its file name when the group names it not.
Str255 GroupNameOfCompte(const CPFileSpec& file)
{
    Str255 name(file.name);
    int16_t position = 0, id = 0;
    // Each step feeds the next: the file gives a position, the position an id, the id a name. When
    // one fails, the file name set above stays as the answer.
    if (CurrentGroupe != nullptr && CurrentGroupe->FindCompteRefOfFile(file, position) &&
        CurrentGroupe->GetNthCompteId(position, id))
        CurrentGroupe->GetDizorodSet().GetName(id, name);
    return name;
}

// Brings a value into 0 to maximum: with a maximum of 4, a stored 9 gives 4 and a stored -1 gives
// 0. It is applied on reading, so the stored value itself stays as it was.
int16_t Clamped(int16_t value, int16_t maximum)
{
    return std::clamp<int16_t>(value, 0, maximum);
}

} // namespace

// Static, so shared by all groups rather than kept for each. The index is that of
// kDialogPositionRecords, by which the positions are read and stored: the two arrays must keep the
// same order and length.
WindowPosition VRLUserPreferences::sDialogPositions[4] = {{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}};

// The two helpers receive a reference to a group still under construction. While they are being
// built they can rely only on its bases and on members declared before them.
VRLUserPreferences::VRLUserPreferences(VRLGlobalPreferences* settings)
    : VRLUserFunctionsProvider(FunctionsOf(settings), 0),
      CPVariablesProvider(VariablesOf(settings), kGroupeVariablesList, kFirstGroupeVariable,
                          kLastGroupeVariable),
      mTitresSet(std::make_unique<VRLUserTitresSet>(*this)), mTotaux(std::make_unique<VRLUserTotaux>(*this))
{
    InitColorTable(mSettings);
    // The container may be absent, here as in the other methods that use it, so each use is
    // preceded by a test for null.
    if (TheContainer != nullptr)
        TheContainer->AddListener(this, false);
}

// Tears the group down in a fixed order: notes and dependants first, then the announcement, then
// the modules one by one, and last the global pointer, so that code run by the earlier steps can
// still reach the group.
VRLUserPreferences::~VRLUserPreferences()
{
    // An exception leaving a destructor ends the program. A failure here is logged instead, and
    // the modules below are still deleted.
    try {
        if (TheContainer != nullptr)
            TheContainer->CloseSmallNotesOf(this);
        NotifyClosing();
    } catch (...) {
        std::fprintf(stderr, "Virelle: closing a group failed\n");
    }
    // The balance reports first, the accounts overview last.
    static constexpr GroupeModuleSlot kDeleteOrder[] = {
        GroupeModuleSlot::kBilan,        GroupeModuleSlot::kBilanDepenses, GroupeModuleSlot::kBilanRecettes,
        GroupeModuleSlot::kBilanEpargne, GroupeModuleSlot::kAffectations,  GroupeModuleSlot::kBilanCroise,
        GroupeModuleSlot::kSoldes,       GroupeModuleSlot::kFiltres,       GroupeModuleSlot::kTresor,
        GroupeModuleSlot::kTitres,       GroupeModuleSlot::kBudget,        GroupeModuleSlot::kEcheancier,
        GroupeModuleSlot::kDizorod};
    for (GroupeModuleSlot slot : kDeleteOrder) {
        // The slot is emptied before the delete, so that code run by the module's destructor finds
        // null there and not an object half destroyed. Deleting an empty slot does nothing.
        CPLifeDependant* module = mSlots[int(slot)];
        mSlots[int(slot)] = nullptr;
        delete module;
    }
    // Another group may have become the current one meanwhile; its pointer must survive the end of
    // this one.
    if (CurrentGroupe == this)
        CurrentGroupe = nullptr;
}

bool VRLUserPreferences::sReadingAgain = false;

// The positions outlast the group that read them. Without this call, a group lacking such records
// would show its dialogs where the former group left them.
void VRLUserPreferences::ResetDialogPositions()
{
    for (WindowPosition& position : sDialogPositions)
        position = {-1, -1};
}

// Can be called before the destructor, which calls it too: the second call then returns at once.
// The flag is set after both steps, so a pass cut short by an exception is made again in full by
// the next call.
void VRLUserPreferences::NotifyClosing()
{
    if (mClosing)
        return;
    DeleteAllDependants();
    Broadcast(kMsgClassGroupe, kMsgGroupeClosing, this);
    mClosing = true;
}

// Sets of the open group.

namespace {

// Turns the absence of open sets into an exception, which lets the getters below return plain
// references. Code that may run once the sets are gone must test GetRecordSets itself, as
// StorePreferenceRecord does.
VRLUserRecordSets& SetsOf(VRLUserPreferences& group)
{
    VRLUserRecordSets* sets = group.GetRecordSets();
    if (sets == nullptr)
        throw CPException(2, kErrorTextList, kTextGeneralError);
    return *sets;
}

} // namespace

VRLUserPreferencesSet& VRLUserPreferences::GetPreferencesSet()
{
    return *SetsOf(*this).preferences;
}

VRLUserCategoriesSet& VRLUserPreferences::GetCategoriesSet()
{
    return *SetsOf(*this).categories;
}

VRLUserAffectationsSet& VRLUserPreferences::GetAffectationsSet()
{
    return *SetsOf(*this).affectations;
}

VRLUserModesSet& VRLUserPreferences::GetModesSet()
{
    return *SetsOf(*this).modes;
}

VRLUserPostesSet& VRLUserPreferences::GetPostesSet()
{
    return *SetsOf(*this).postes;
}

VRLUserPostesExtraSet& VRLUserPreferences::GetPostesExtraSet()
{
    return *SetsOf(*this).postesExtra;
}

CPResourceSet& VRLUserPreferences::GetDialogPositionsSet()
{
    return *SetsOf(*this).dialogPositions;
}

// Answers the group's own variables from the owner's address and leaves other names to the base
// class. An empty address line still counts as found, so the base is not asked for it.
bool VRLUserPreferences::GetValue(ConstPStr name, bool ask, Str255& value)
{
    for (int16_t index = kFirstGroupeVariable; index <= kLastGroupeVariable; ++index) {
        if (MatchVariableName(name, kGroupeVariablesList, index)) {
            // The variables are not in the order of the address lines: the second variable takes
            // kVariableLines[1], which is 3, so it gives the third line. Adding a variable to the
            // range needs an entry in that table.
            value = AddressLine(mPrefs.adresse, kVariableLines[index - kFirstGroupeVariable]);
            return true;
        }
    }
    return CPVariablesProvider::GetValue(name, ask, value);
}

int16_t VRLUserPreferences::GetAmountDecimals() const
{
    return Clamped(mSettings.amountDecimals, kMaxAmountDecimals);
}

// The number is stored as given and limited by GetAmountDecimals. Listeners receive the whole
// settings record, with the raw number in it, so one that needs the limited value must call the
// getter.
void VRLUserPreferences::SetAmountDecimals(int16_t decimals)
{
    mSettings.amountDecimals = decimals;
    StoreSettings();
    Broadcast(kMsgClassGroupe, kMsgGroupeDecimalsChanged, &mSettings);
}

int16_t VRLUserPreferences::GetQuantityDecimals() const
{
    return Clamped(mSettings.quantityDecimals, kMaxQuantityDecimals);
}

// Shares its message with the amounts and the prices. A listener is not told which of the three
// numbers changed and has to refresh whatever depends on any of them.
void VRLUserPreferences::SetQuantityDecimals(int16_t decimals)
{
    mSettings.quantityDecimals = decimals;
    StoreSettings();
    Broadcast(kMsgClassGroupe, kMsgGroupeDecimalsChanged, &mSettings);
}

int16_t VRLUserPreferences::GetCoursDecimals() const
{
    return Clamped(mSettings.priceDecimals, kMaxCoursDecimals);
}

void VRLUserPreferences::SetCoursDecimals(int16_t decimals)
{
    mSettings.priceDecimals = decimals;
    StoreSettings();
    Broadcast(kMsgClassGroupe, kMsgGroupeDecimalsChanged, &mSettings);
}

void VRLUserPreferences::SetUseThousandsSeparator(bool on)
{
    mSettings.thousandsSeparator = on ? 1 : 0;
    StoreSettings();
    Broadcast(kMsgClassGroupe, kMsgGroupeThousandsChanged, &mSettings);
}

// Here and in the two setters below, the message carries a pointer to the one field changed, not
// to the whole settings record as for decimals and thousands. A listener must cast the parameter
// according to the message.
void VRLUserPreferences::SetNumberFieldOption1(bool on)
{
    mSettings.numberOption1 = on ? 1 : 0;
    StoreSettings();
    Broadcast(kMsgClassGroupe, kMsgGroupeOption1Changed, &mSettings.numberOption1);
}

void VRLUserPreferences::SetNumberFieldOption2(bool on)
{
    mSettings.numberOption2 = on ? 1 : 0;
    StoreSettings();
    Broadcast(kMsgClassGroupe, kMsgGroupeOption2Changed, &mSettings.numberOption2);
}

void VRLUserPreferences::SetNumberFieldOption3(bool on)
{
    mSettings.numberOption3 = on ? 1 : 0;
    StoreSettings();
    Broadcast(kMsgClassGroupe, kMsgGroupeOption3Changed, &mSettings.numberOption3);
}

// An index out of range leaves both the colour and the name as the caller passed them, so the
// caller should give them a default first.
CPRGBColor& VRLUserPreferences::GetColor(int16_t index, CPRGBColor& color, Str255* name) const
{
    if (index < 0 || index >= GroupSettingsRecord::kColorCount)
        return color;
    const ColorEntry& entry = mSettings.colors[index];
    color.red = entry.red;
    color.green = entry.green;
    color.blue = entry.blue;
    if (name != nullptr)
        *name = Str255(entry.name);
    return color;
}

// The kind is added to the first report slot, so the four slots from kBilan on must stay
// consecutive in the enumeration: kind 2 gives the slot two after kBilan. The result is null for a
// slot not filled as well as for a kind above 3.
CPLifeDependant* VRLUserPreferences::GetBilanModule(uint8_t kind) const
{
    if (kind > 3)
        return nullptr;
    return mSlots[int(GroupeModuleSlot::kBilan) + kind];
}

// The search goes through a local number, so the caller's index keeps its value when the object is
// not attached.
bool VRLUserPreferences::FindObject(void* object, int32_t& index) const
{
    int32_t found = 0;
    if (!mAttached.FindObject(object, &found))
        return false;
    index = found;
    return true;
}

Str255& VRLUserPreferences::GetLastPassword(Str255& password) const
{
    password = mLastPassword;
    return password;
}

VRLOwnerAddress& VRLUserPreferences::GetAdresse(VRLOwnerAddress& address) const
{
    address = mPrefs.adresse;
    return address;
}

// Account references.

int16_t VRLUserPreferences::GetCompteCount()
{
    return GetDizorodSet().Count();
}

// Adds an account file to the group and returns its position, from 1, or 0 when nothing was added.
// The alias is made before the reference, whose record holds its id, so a failure there leaves the
// list as it was.
int16_t VRLUserPreferences::AddCompteRef(const CPFileSpec& file)
{
    // One reference per account file: a second one would count the account twice in every
    // figure of the group and hand it twice to the handheld.
    int16_t listed = 0;
    // A file already listed is turned away without a word; a caller that wants the person told
    // uses RefuseCompteListed first. The refusal of another file of an account, below, shows its
    // own alert.
    if (FindCompteRefOfFile(file, listed))
        return 0;
    // Nor a second reference by another file of an account: its transfers would change the
    // account's counterparts, and the account's identity would leave the file the group holds.
    if (RefuseOtherCompteFile(file))
        return 0;
    CPResourceSet& references = GetDizorodSet();
    CPFileSpec groupFile;
    GetFileSpec(groupFile);
    UserCompte record;
    InitUserCompte(record);
    int16_t aliasId = 0;
    if (!AddFileAlias(&groupFile, file, GetStorage(), aliasId))
        return 0;
    record.int4 = aliasId;
    // A closed account gives its figures from its file, before the record is added. An open one
    // gives them from the document afterwards, because RefreshCompteRef needs the position of a
    // reference that exists.
    VRLCompte* open = FindOpenCompteDocumentOfFile(file);
    if (open == nullptr)
        ReadCompteRefFigures(file, record);
    Str255 name(file.name);
    int16_t position = 0;
    const int16_t id = references.NewUniqueId();
    references.AddRecord(id, name, &record, sizeof(record), &position);
    // The reference holds the account's identity beside its file name (its other files, kept
    // while it was out of the group, are its own again).
    if (open != nullptr)
        NoteCompteIdentity(id, open->GetIdentity());
    else
        NoteClosedCompteIdentity(position, file);
    if (open != nullptr) {
        // The account was opened before the group listed it: it joins the group's figures now,
        // as it would have at its opening.
        RefreshCompteRef(*open, position);
        // Attaching looks the document up among the references, so it would do nothing before
        // AddRecord.
        AttachCompteDocument(open);
    }
    AnnounceMembershipChange(id, GroupeMembershipKind::kAdded);
    return position;
}

// Brings the group's links with open documents into line with the references, then tells the
// listeners. The documents go first, so that no listener recomputes with an account that has left
// the group.
void VRLUserPreferences::AnnounceMembershipChange(int16_t referenceId, GroupeMembershipKind kind)
{
    if (TheContainer != nullptr) {
        // All open documents are checked, not just the one concerned: after a removal the id no
        // longer leads to a file, and after a move the document of the former file is the one to
        // let go.
        for (int16_t n = 1, count = TheContainer->CountDocuments(); n <= count; ++n) {
            VRLCompte* document = TheContainer->GetNthDocument(n);
            int16_t position = 0;
            if (document == nullptr || FindCompteRefPosition(*document, position))
                continue;
            document->RemoveListener(this);
            mTitresSet->ForgetCompte(document);
        }
    }
    // The change lives on the stack for the length of the broadcast; a listener that needs it
    // later must copy it, not keep the pointer.
    GroupeMembershipChange change{referenceId, kind};
    Broadcast(kMsgClassGroupe, kMsgGroupeMembershipChanged, &change);
}

// Finds the listed account of which this file is a copy or a replaced file. When the account has
// no file that can be reached, held has an empty name and the answer is false, so AddCompteRef
// then accepts the file as an account in its own right.
bool VRLUserPreferences::FindCompteOfOtherFile(const CPFileSpec& file, CPFileSpec& account)
{
    CPFileSpec held;
    const CompteFileStanding standing = FindCompteFileStanding(file, held);
    if ((standing != CompteFileStanding::kCopy && standing != CompteFileStanding::kReplaced) || held.name[0] == 0)
        return false;
    account = held;
    return true;
}

bool VRLUserPreferences::RefuseOtherCompteFile(const CPFileSpec& file)
{
    CPFileSpec account;
    if (!FindCompteOfOtherFile(file, account))
        return false;
    ShowOtherCompteFileAlert(file, account);
    return true;
}

// The first placeholder takes the name of the file refused, the second the name under which the
// group lists the account.
void VRLUserPreferences::ShowOtherCompteFileAlert(const CPFileSpec& file, const CPFileSpec& account)
{
    Str255 message = Str255::FromStringTable(kGroupFilesList, kTextOtherCompteFile);
    ReplacePlaceholder(message.GetPtr(), 1, file.name);
    ReplacePlaceholder(message.GetPtr(), 2, GroupNameOfCompte(account).GetPtr());
    ShowAlert(message);
}

// Resolves the alias of each reference in turn, without asking the person, and compares files, not
// names. A reference whose file cannot be found is passed over, and position is set only on a
// match.
bool VRLUserPreferences::FindCompteRefOfFile(const CPFileSpec& file, int16_t& position)
{
    const int16_t count = GetCompteCount();
    for (int16_t n = 1; n <= count; ++n) {
        CPFileSpec listed;
        if (GetCompteRef(n, listed, false) && IsSameFile(listed, file)) {
            position = n;
            return true;
        }
    }
    return false;
}

// Sets or clears the damage mark on the reference of that file. A file the group does not list
// changes nothing.
void VRLUserPreferences::SetCompteFileDamaged(const CPFileSpec& file, bool damaged)
{
    VRLUserDizorodSet& references = GetDizorodSet();
    const int16_t count = GetCompteCount();
    for (int16_t position = 1; position <= count; ++position) {
        const int16_t id = references.IdAt(position, true);
        UserCompte record;
        InitUserCompte(record);
        references.ReadRecord(id, &record, sizeof(record));
        // References already in the wanted state are passed over before their alias is resolved,
        // so the file lookup is made just for those that might need a write.
        if ((record.fileDamaged != 0) == damaged)
            continue;
        CPFileSpec listed;
        if (!GetCompteRef(position, listed, false) || !IsSameFile(listed, file))
            continue;
        record.fileDamaged = damaged ? 1 : 0;
        references.WriteRecord(id, &record, sizeof(record));
        // One reference per file is the group's rule, so the search ends at the first match.
        return;
    }
}

// Looks through all the container's documents, listed by the group or not: AddCompteRef relies on
// this to find an account opened before it was listed. Documents already closed but still in the
// container do not count.
VRLCompte* VRLUserPreferences::FindOpenCompteDocumentOfFile(const CPFileSpec& file)
{
    if (TheContainer == nullptr)
        return nullptr;
    const int16_t count = TheContainer->CountDocuments();
    for (int16_t n = 1; n <= count; ++n) {
        VRLCompte* candidate = TheContainer->GetNthDocument(n);
        if (candidate != nullptr && !candidate->IsClosed() && candidate->IsFile(file))
            return candidate;
    }
    return nullptr;
}

// Gives the file a reference leads to, for positions from 1 up; one past the end gives false. With
// ask, the person may be asked to locate a missing file. The caller's file is set only on success.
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

    CPFileSpec resolved;
    if (!ResolveCompteAlias(record.int4, name, ask, resolved))
        return false;

    // A file found under another name renames the reference, unless that name is taken.
    const Str255 fileName(resolved.name);
    // This makes a lookup able to write to the group: even a search without questions renames a
    // reference whose file was renamed on disk. When the new name is taken the reference keeps its
    // old one, and the file is still found through the alias.
    if (!port::EqualText(name.View(), fileName.View(), false) && !references.NameExists(fileName)) {
        Str255 newName = fileName;
        references.RenameRecord(id, newName);
    }
    file = resolved;
    return true;
}

// Tries the alias alone, then, if allowed, the person. The file is returned only once the alias
// has been changed to lead to it, so a location that could not be stored is not used as though it
// had been.
bool VRLUserPreferences::ResolveCompteAlias(int16_t aliasId, const Str255& name, bool ask, CPFileSpec& file)
{
    CPFileSpec groupFile;
    GetFileSpec(groupFile);
    if (ResolveFileAlias(GetStorage(), aliasId, false, nullptr, &kCompteFileType, 1, &groupFile, file))
        return true;
    // There must be an alias record to correct: without one, an answer from the person would have
    // nowhere to be kept, so the question is not put.
    if (!ask || !FileAliasExists(GetStorage(), aliasId))
        return false;
    // The person locates the moved file; one another reference names is refused, so that no
    // two references ever name one file.
    Str255 prompt = Str255::FromStringTable(kRecordQuestionsList, kTextLocateCompte);
    ReplacePlaceholder(prompt.GetPtr(), 1, name.GetPtr());
    CPFileSpec located;
    if (!AskOpenFileSpecForType(prompt, &groupFile, &kCompteFileType, 1, located))
        return false;
    // The check comes before the alias is changed. Done after it, the search would find this very
    // reference at the file and refuse each choice.
    if (RefuseCompteListed(located))
        return false;
    if (!ReplaceFileAliasTarget(GetStorage(), aliasId, &groupFile, located))
        return false;
    file = located;
    return true;
}

bool VRLUserPreferences::RefuseCompteListed(const CPFileSpec& file)
{
    int16_t listed = 0;
    if (!FindCompteRefOfFile(file, listed))
        return false;
    ShowCompteListedAlert(file);
    return true;
}

void VRLUserPreferences::ShowCompteListedAlert(const CPFileSpec& file)
{
    Str255 message = Str255::FromStringTable(kGroupQuestionsList, kTextCompteListed);
    ReplacePlaceholder(message.GetPtr(), 1, GroupNameOfCompte(file).GetPtr());
    ShowAlert(message);
}

// Shows the account's document if it is open, otherwise opens its file, asking for it when it has
// moved. Null means that no file was found or that it did not open.
VRLCompte* VRLUserPreferences::OpenCompte(int16_t position)
{
    CPResourceSet& references = GetDizorodSet();
    // The id is taken before any file is looked up, because that lookup can rename the reference;
    // the name and the record are then read by id.
    const int16_t id = references.IdAt(position, true);
    Str255 name;
    references.GetName(id, name);
    UserCompte record;
    InitUserCompte(record);
    references.ReadRecord(id, &record, sizeof(record));

    VRLCompte* document = nullptr;
    if (FindOpenCompteDocument(position, document, true)) {
        document->ShowRegister();
    } else {
        CPFileSpec file;
        if (ResolveCompteAlias(record.int4, name, true, file))
            document = OpenCompteFile(file);
    }
    if (document == nullptr)
        return nullptr;
    // The reference follows the file the container actually opened.
    if (FileAliasExists(GetStorage(), record.int4)) {
        // The document is asked for its file, since it may differ from the one resolved above. The
        // target is changed under the same alias id, so the reference's record needs no write.
        CPFileSpec groupFile;
        GetFileSpec(groupFile);
        CPFileSpec opened;
        document->GetFileSpec(opened);
        ReplaceFileAliasTarget(GetStorage(), record.int4, &groupFile, opened);
    }
    return document;
}

// False covers both an account that is not open and a file that cannot be found; the caller's
// pointer is left alone in both cases.
bool VRLUserPreferences::FindOpenCompteDocument(int16_t position, VRLCompte*& document, bool ask)
{
    if (TheContainer == nullptr)
        return false;
    CPFileSpec file;
    if (!GetCompteRef(position, file, ask))
        return false;
    VRLCompte* found = FindOpenCompteDocumentOfFile(file);
    if (found == nullptr)
        return false;
    document = found;
    return true;
}

// Matches by the document's file, not by its identity, so an open copy of a listed account is not
// taken for that account.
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

// Unlike FindOpenCompteDocumentOfFile, it considers only accounts the group lists, going through
// their references.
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

// Leads a reference to another file and announces it. Identities and the records of former files
// are not touched here: MoveCompteRefFile surrounds this call with that work.
bool VRLUserPreferences::SetCompteRefFile(int16_t position, const CPFileSpec& file)
{
    int16_t listed = 0;
    // The file may already be that of this same reference, which is no conflict; at another
    // position it would give two references to one file.
    if (FindCompteRefOfFile(file, listed) && listed != position)
        return false;
    CPResourceSet& references = GetDizorodSet();
    const int16_t id = references.IdAt(position, true);
    CPFileSpec groupFile;
    GetFileSpec(groupFile);
    UserCompte record;
    InitUserCompte(record);
    references.ReadRecord(id, &record, sizeof(record));
    // An alias id of 0 means the reference has none yet. One is then made and its id written in
    // the record; otherwise the target changes behind the id and the record stays as it is.
    if (record.int4 != 0) {
        if (!ReplaceFileAliasTarget(GetStorage(), record.int4, &groupFile, file))
            return false;
    } else {
        int16_t aliasId = 0;
        if (!AddFileAlias(&groupFile, file, GetStorage(), aliasId))
            return false;
        record.int4 = aliasId;
        references.WriteRecord(id, &record, sizeof(record));
    }
    AnnounceMembershipChange(id, GroupeMembershipKind::kFileMoved);
    return true;
}

// Moves an account to another file and keeps its history: the file left becomes a replaced file,
// and the identity of the new one becomes the account's. Everything about the former file is read
// before the reference changes, since it cannot be reached through the reference afterwards.
bool VRLUserPreferences::MoveCompteRefFile(int16_t position, const CPFileSpec& file)
{
    CPFileSpec former;
    const bool hadFile = GetCompteRef(position, former, false);
    int16_t referenceId = 0;
    if (!GetNthCompteId(position, referenceId))
        return false;
    CompteIdentity formerIdentity = HeldCompteIdentity(referenceId);
    // A reference may hold no identity yet; the former file is then asked for its own while the
    // reference still leads to it.
    if (formerIdentity.IsNone() && hadFile)
        formerIdentity = CompteFileIdentity(former);
    const CompteIdentity identity = CompteFileIdentity(file);
    // The file left is named as replaced before the reference leaves it, and keeps that record
    // through the rest, so that a stop at any write leaves every file named.
    const bool replaces = hadFile && !IsSameFile(former, file);
    if (replaces)
        NoteOtherCompteFile(kReplacedCompteFile, referenceId, former, formerIdentity, identity);
    if (!SetCompteRefFile(position, file)) {
        // The move failed, so the account is still in its former file and the record just made,
        // naming that file as replaced, is withdrawn.
        if (replaces)
            ForgetOtherCompteFile(former);
        return false;
    }
    // The file the account is in now is no other file of it.
    ForgetOtherCompteFile(file);
    // Comes last, with the former file already on record: NoteCompteIdentity finds the previous
    // identity named there and does not add a second record calling it a copy.
    NoteCompteIdentity(referenceId, identity);
    return true;
}

bool VRLUserPreferences::NoteCompteCopy(VRLCompte& document, const CPFileSpec& copy)
{
    return NoteCompteCopy(document, copy, copy);
}

// Serves a copy noted under its final place while its content was still in another file. Older
// records that name this place go, and the one with the identity now found there is kept. Without
// an identity the new record could not be told from the old ones, so nothing is removed.
void VRLUserPreferences::ForgetReplacedCompteCopies(const CPFileSpec& copy)
{
    const CompteIdentity identity = ReadCompteFileIdentity(copy);
    if (!identity.IsNone())
        ForgetOtherCompteFile(copy, identity);
}

// Records a copy of the document: copy is its place, written the file that holds its content at
// this moment and from which its identity is read. False means nothing was attempted, because the
// place is that of a listed account or because the document belongs to no account known to the
// group.
bool VRLUserPreferences::NoteCompteCopy(VRLCompte& document, const CPFileSpec& copy, const CPFileSpec& written)
{
    int16_t listed = 0;
    if (FindCompteRefOfFile(copy, listed))
        return false;
    CPFileSpec own;
    document.GetFileSpec(own);
    const CompteIdentity ownIdentity = document.GetIdentity();
    CPFileSpec held;
    CompteIdentity compteIdentity;
    int16_t referenceId = 0;
    // The document's own standing decides which account the copy is attached to: its own
    // reference, the account it is itself a copy of, or an account taken out of the group.
    switch (FindCompteFileStanding(own, ownIdentity, held)) {
    case CompteFileStanding::kAccount: {
        // The account itself: a group that holds no identity for it yet takes the document's.
        int16_t position = 0;
        // The standing can also be that of an account found away from its reference's place. No
        // reference leads to that file, so the copy is not recorded.
        if (!FindCompteRefOfFile(held, position) || !GetNthCompteId(position, referenceId))
            return false;
        NoteCompteIdentity(referenceId, ownIdentity);
        // Read back instead of reusing the document's identity: when the document has none,
        // nothing was noted, and the group may still hold one from before.
        compteIdentity = HeldCompteIdentity(referenceId);
        break;
    }
    case CompteFileStanding::kReplaced:
    case CompteFileStanding::kCopy: {
        // A copy of a copy, or of the file a conversion replaced, is a copy of that account.
        FormerCompteFile record;
        if (!FindOtherCompteFileRecord(own, ownIdentity, record))
            return false;
        referenceId = record.referenceId;
        compteIdentity = record.compteIdentity;
        break;
    }
    case CompteFileStanding::kUnknown: {
        // An account taken out of the group and kept at its place: its copy is still a copy, and
        // follows the account to its reference once it is added back.
        FormerCompteFile record;
        if (!FindOtherCompteFileRecord(own, ownIdentity, record) || record.kind != kApartCompteFile ||
            record.compteIdentity.IsNone())
            return false;
        // The reference id stays 0, for there is no reference now. NoteCompteIdentity fills it in
        // when an account with this identity is added again.
        compteIdentity = record.compteIdentity;
        break;
    }
    }
    // When the content is still in another file, older records of the place are left alone,
    // because the copy may yet fail to arrive there; ForgetReplacedCompteCopies removes them
    // later.
    NoteOtherCompteFile(kCopyCompteFile, referenceId, copy, ReadCompteFileIdentity(written), compteIdentity,
                        IsSameFile(copy, written));
    return true;
}

void VRLUserPreferences::NoteOtherCompteFile(uint8_t kind, int16_t referenceId, const CPFileSpec& file,
                                             const CompteIdentity& identity, const CompteIdentity& compteIdentity,
                                             bool forgetAtPlace)
{
    // A file is one account's other file: a copy made again over it names the account it copies now.
    if (forgetAtPlace)
        ForgetOtherCompteFile(file);
    CPFileSpec groupFile;
    GetFileSpec(groupFile);
    FormerCompteFile record;
    record.referenceId = referenceId;
    record.kind = kind;
    record.identity = identity;
    record.compteIdentity = compteIdentity;
    // Without an alias the record would not know its place, so none is added. Making the alias
    // first also means that a failure leaves no record to take back.
    if (!AddFileAlias(&groupFile, file, GetStorage(), record.aliasId))
        return;
    FormerCompteFilesSet formers(GetStorage());
    Str255 name(file.name);
    formers.AddRecord(formers.NewUniqueId(), name, record, nullptr);
}

// Removes the records that say this file is another file of some account, together with their
// aliases. Records with the identity kept are spared. The accounts' own identity records are
// passed over whatever the file.
void VRLUserPreferences::ForgetOtherCompteFile(const CPFileSpec& file, const CompteIdentity& kept)
{
    FormerCompteFilesSet formers(GetStorage());
    if (formers.Count() == 0)
        return;
    CPFileSpec groupFile;
    GetFileSpec(groupFile);
    const CompteIdentity identity = ReadCompteFileIdentity(file);
    // Goes from the last to the first, since removing a record shifts those after it and a forward
    // walk would skip one.
    for (int16_t n = formers.Count(); n >= 1; --n) {
        const int16_t id = formers.IdAt(n, false);
        FormerCompteFile record;
        CPFileSpec named;
        if (!formers.ReadRecordIfExists(id, record) || record.kind == kOwnCompteFile ||
            (!kept.IsNone() && record.identity == kept))
            continue;
        // By its name, there or gone; a copy's identity found at that place goes with it.
        const bool byName = record.aliasId != 0 &&
                            ReadFileAliasTarget(GetStorage(), record.aliasId, &groupFile, named) &&
                            IsSameFile(named, file);
        // Identity alone is enough only for a copy. A replaced file or an account taken out of the
        // group is tied to a place, so its record goes only when the name leads to this file.
        const bool byIdentity = record.kind == kCopyCompteFile && !identity.IsNone() && record.identity == identity;
        if (!byName && !byIdentity)
            continue;
        // The alias goes before its record, which holds the one link to it; otherwise it would
        // stay in the storage with nothing naming it.
        if (record.aliasId != 0)
            RemoveFileAlias(GetStorage(), record.aliasId);
        formers.RemoveRecord(id, formers.PositionOf(id));
    }
}

// Leads from a file to the account the group holds: a listed file gives itself, a replaced one the
// file that took its place. A copy is not accepted, whereas FindCompteOfOtherFile accepts it and
// refuses the account itself.
bool VRLUserPreferences::FindHeldCompteFile(const CPFileSpec& file, CPFileSpec& held)
{
    CPFileSpec found;
    const CompteFileStanding standing = FindCompteFileStanding(file, found);
    if (standing != CompteFileStanding::kAccount && standing != CompteFileStanding::kReplaced)
        return false;
    if (found.name[0] == 0)
        return false;
    held = found;
    return true;
}

CompteFileStanding VRLUserPreferences::FindCompteFileStanding(const CPFileSpec& file, CPFileSpec& held)
{
    // At its reference's place, the file is the account, whatever identity it carries.
    int16_t position = 0;
    if (FindCompteRefOfFile(file, position)) {
        held = file;
        return CompteFileStanding::kAccount;
    }
    // The identity is worked out only now, so a file found at its reference's place is not opened
    // for it.
    return OtherCompteFileStanding(file, CompteFileIdentity(file), held);
}

// For a caller that already knows the identity, such as that of an open document, which may differ
// from what its file holds.
CompteFileStanding VRLUserPreferences::FindCompteFileStanding(const CPFileSpec& file,
                                                              const CompteIdentity& identity, CPFileSpec& held)
{
    int16_t position = 0;
    if (FindCompteRefOfFile(file, position)) {
        held = file;
        return CompteFileStanding::kAccount;
    }
    return OtherCompteFileStanding(file, identity, held);
}

// Judges a file that is at no reference's place, from the record found for it. On an unknown file
// without a record, held keeps the caller's value; in the other cases it is the account's file, or
// empty when that cannot be reached.
CompteFileStanding VRLUserPreferences::OtherCompteFileStanding(const CPFileSpec& file,
                                                               const CompteIdentity& identity, CPFileSpec& held)
{
    FormerCompteFile record;
    if (!FindOtherCompteFileRecord(file, identity, record))
        return CompteFileStanding::kUnknown;
    held = CPFileSpec();
    CPFileSpec account;
    const bool accountHeld = AccountFileOf(record, account);
    if (accountHeld)
        held = account;
    switch (record.kind) {
    case kApartCompteFile: {
        // An account apart from the group is one at its place, and its copies are copies.
        CPFileSpec groupFile;
        GetFileSpec(groupFile);
        CPFileSpec place;
        // At its recorded place the file is the account itself, which the group no longer lists,
        // so it is unknown to the group and can be added again.
        if (ReadFileAliasTarget(GetStorage(), record.aliasId, &groupFile, place) && IsSameFile(place, file))
            return CompteFileStanding::kUnknown;
        return CompteFileStanding::kCopy;
    }
    case kOwnCompteFile:
        // The identity of one of the group's accounts elsewhere than at its reference's place: a
        // copy, unless that place is empty (the account, whatever it is called now).
        if (accountHeld)
            return CompteFileStanding::kCopy;
        // The reference leads nowhere and this file carries its identity, so the file itself is
        // returned as the account's, although no reference points to it yet.
        held = file;
        return CompteFileStanding::kAccount;
    case kCopyCompteFile:
        return CompteFileStanding::kCopy;
    default:
        return CompteFileStanding::kReplaced;
    }
}

// Finds the record that concerns a file, first by identity, then by name. Identity comes first
// because it holds when a file is renamed or moved, while a name may now belong to something else.
bool VRLUserPreferences::FindOtherCompteFileRecord(const CPFileSpec& file, const CompteIdentity& identity,
                                                   FormerCompteFile& found)
{
    FormerCompteFilesSet formers(GetStorage());
    if (formers.Count() == 0)
        return false;
    // Read once for both passes, which go over the same records several times.
    const auto records = formers.ReadRecordsInOrder(false);
    // By identity: the account's own first, so that a file put back at its place wins over the
    // copy it was.
    if (!identity.IsNone()) {
        // One identity can stand in several records, so the order of kinds decides: if both an
        // account's own record and a copy's record carry it, the account's own is returned.
        for (uint8_t kind : {kOwnCompteFile, kReplacedCompteFile, kCopyCompteFile, kApartCompteFile})
            for (const auto& each : records)
                if (each.found && each.record.kind == kind && each.record.identity == identity) {
                    found = each.record;
                    return true;
                }
    }
    // By name: records older than identities, files without one, a replaced file gone.
    CPFileSpec groupFile;
    GetFileSpec(groupFile);
    for (const auto& each : records) {
        const FormerCompteFile& record = each.record;
        // An account's own record is not tied to a name, and the place of an account apart from
        // the group is judged in OtherCompteFileStanding. A record with no alias has no name to
        // compare.
        if (!each.found || record.kind == kOwnCompteFile || record.kind == kApartCompteFile || record.aliasId == 0)
            continue;
        // Both identities are known and the first pass found no match, so this is a different file
        // that now bears the recorded name.
        if (!identity.IsNone() && !record.identity.IsNone())
            continue;
        CPFileSpec named;
        if (ReadFileAliasTarget(GetStorage(), record.aliasId, &groupFile, named) && IsSameFile(named, file)) {
            found = record;
            return true;
        }
    }
    return false;
}

// Finds the file of the account a record belongs to. False when no reference stands for the
// account or when its file cannot be found without asking.
bool VRLUserPreferences::AccountFileOf(const FormerCompteFile& record, CPFileSpec& file)
{
    int16_t referenceId = record.referenceId;
    if (!record.compteIdentity.IsNone()) {
        // The account's identity overrides the stored reference id, since an account taken out and
        // added back gets a new reference. If no own record carries the identity, the id stays 0
        // and the account counts as not held.
        referenceId = 0;
        FormerCompteFilesSet formers(GetStorage());
        for (const auto& each : formers.ReadRecordsInOrder(false))
            if (each.found && each.record.kind == kOwnCompteFile && each.record.compteIdentity == record.compteIdentity) {
                referenceId = each.record.referenceId;
                break;
            }
    }
    int16_t position = 0;
    return referenceId != 0 && GetCompteRefPosition(referenceId, position) && GetCompteRef(position, file, false);
}

// The identity noted for a reference, or none when the group has not learnt it yet; callers test
// IsNone.
CompteIdentity VRLUserPreferences::HeldCompteIdentity(int16_t referenceId)
{
    FormerCompteFilesSet formers(GetStorage());
    for (const auto& each : formers.ReadRecordsInOrder(false))
        if (each.found && each.record.kind == kOwnCompteFile && each.record.referenceId == referenceId)
            return each.record.identity;
    return {};
}

// The open document is asked first, because an identity it has received may not be in its file
// yet.
CompteIdentity VRLUserPreferences::CompteFileIdentity(const CPFileSpec& file)
{
    if (VRLCompte* open = FindOpenCompteDocumentOfFile(file))
        return open->GetIdentity();
    return ReadCompteFileIdentity(file);
}

// Makes this identity the one of the reference and brings the other records into line. A first
// pass clears records that contradict it; if the reference had another identity before, a second
// pass moves that identity's files to the new one. An empty identity or a reference id of 0
// changes nothing.
void VRLUserPreferences::NoteCompteIdentity(int16_t referenceId, const CompteIdentity& identity)
{
    if (identity.IsNone() || referenceId == 0)
        return;
    FormerCompteFilesSet formers(GetStorage());
    CompteIdentity previous;
    int16_t ownId = 0;
    // Runs backwards because records are removed on the way. It also finds the reference's present
    // own record, which is updated further down instead of being added twice.
    for (int16_t n = formers.Count(); n >= 1; --n) {
        const int16_t id = formers.IdAt(n, false);
        FormerCompteFile record;
        if (!formers.ReadRecordIfExists(id, record))
            continue;
        if (record.kind == kOwnCompteFile && record.referenceId == referenceId) {
            previous = record.identity;
            ownId = id;
        } else if (record.kind == kOwnCompteFile && record.identity == identity) {
            // One account per identity: the reference that held it last keeps it.
            formers.RemoveRecord(id, formers.PositionOf(id));
        } else if (record.kind != kOwnCompteFile && record.identity == identity) {
            // The copy now at the account's place is the account.
            if (record.aliasId != 0)
                RemoveFileAlias(GetStorage(), record.aliasId);
            formers.RemoveRecord(id, formers.PositionOf(id));
        } else if (record.compteIdentity == identity && record.referenceId != referenceId) {
            // The account's other files follow it to its reference (taken out and added back).
            record.referenceId = referenceId;
            formers.WriteRecord(id, record);
        }
    }
    // The usual case, since each attaching of an open account comes here: the identity is already
    // held and nothing is written.
    if (ownId != 0 && previous == identity)
        return;
    FormerCompteFile own;
    own.referenceId = referenceId;
    own.kind = kOwnCompteFile;
    own.identity = identity;
    own.compteIdentity = identity;
    // The first identity of this reference. There was none before it, so there are no files of a
    // former identity to carry over.
    if (ownId == 0) {
        Str255 name;
        GetDizorodSet().GetName(referenceId, name);
        formers.AddRecord(formers.NewUniqueId(), name, own, nullptr);
        return;
    }
    formers.WriteRecord(ownId, own);
    // The file that was the account before is a copy of it now, unless the group names it already
    // (the file a conversion replaced); its other files follow.
    bool previousNamed = false;
    for (int16_t n = formers.Count(); n >= 1; --n) {
        const int16_t id = formers.IdAt(n, false);
        FormerCompteFile record;
        if (!formers.ReadRecordIfExists(id, record) || record.kind == kOwnCompteFile)
            continue;
        // Suppose the account goes from identity A to B. Records whose account was A now say B,
        // and if one of them, or any other, is the record of file A itself, that file needs no new
        // one.
        previousNamed = previousNamed || record.identity == previous;
        if (!(record.compteIdentity == previous))
            continue;
        record.compteIdentity = identity;
        formers.WriteRecord(id, record);
    }
    if (previousNamed)
        return;
    // Following the same example, this record has A as its own identity and B as its account's. It
    // is given no alias, so that file will be recognised by its identity and not by a name.
    FormerCompteFile copy;
    copy.referenceId = referenceId;
    copy.kind = kCopyCompteFile;
    copy.identity = previous;
    copy.compteIdentity = identity;
    Str255 name;
    GetDizorodSet().GetName(referenceId, name);
    formers.AddRecord(formers.NewUniqueId(), name, copy, nullptr);
}

void VRLUserPreferences::NoteClosedCompteIdentity(int16_t position, const CPFileSpec& file)
{
    // A file without one (made before accounts carried identities) gets one at its next opening,
    // which the group then takes.
    int16_t referenceId = 0;
    // When the file has no identity, NoteCompteIdentity receives an empty one and does nothing.
    if (GetNthCompteId(position, referenceId))
        NoteCompteIdentity(referenceId, ReadCompteFileIdentity(file));
}

void VRLUserPreferences::RemoveCompteRef(int16_t position)
{
    // The reference, its aliases and the files known with it go together or not at all.
    CPResourceWholeChange whole(GetStorage());
    CPResourceSet& references = GetDizorodSet();
    const int16_t id = references.IdAt(position, true);
    CPFileSpec file;
    // The place is looked up while the reference still exists; the identity record kept below
    // needs it to make an alias of its own.
    const bool placed = GetCompteRef(position, file, false);
    CPFileSpec groupFile;
    GetFileSpec(groupFile);
    // The files known by name only go with it; those known by the account's identity stay, so
    // that the account added back finds them again; its own identity stays with its place, so
    // that its copies are still copies while it is apart.
    FormerCompteFilesSet formers(GetStorage());
    // Backwards, as records are removed on the way. Each record of this reference either stays
    // untouched, becomes that of an account apart from the group, or goes.
    for (int16_t n = formers.Count(); n >= 1; --n) {
        const int16_t formerId = formers.IdAt(n, false);
        FormerCompteFile former;
        if (!formers.ReadRecordIfExists(formerId, former) || former.referenceId != id ||
            (former.kind != kOwnCompteFile && !former.compteIdentity.IsNone()))
            continue;
        if (former.kind == kOwnCompteFile && placed &&
            AddFileAlias(&groupFile, file, GetStorage(), former.aliasId)) {
            // The own record now holds a place in its alias and no reference id, as that id is
            // about to disappear. If the file could not be found or the alias not made, the record
            // is removed below like the others.
            former.kind = kApartCompteFile;
            former.referenceId = 0;
            formers.WriteRecord(formerId, former);
            continue;
        }
        if (former.aliasId != 0)
            RemoveFileAlias(GetStorage(), former.aliasId);
        formers.RemoveRecord(formerId, formers.PositionOf(formerId));
    }
    UserCompte record;
    InitUserCompte(record);
    // Read before the removal, since the alias id it holds is needed just after it.
    references.ReadRecord(id, &record, sizeof(record));
    references.RemoveRecord(id, position);
    RemoveFileAlias(GetStorage(), record.int4);
    // The change is completed before the announcement, so that listeners read a group in which the
    // reference and its alias are both gone.
    whole.End();
    AnnounceMembershipChange(id, GroupeMembershipKind::kRemoved);
}

// Leads from positions, which shift as references come and go, to ids, which stay. Both ends are
// checked, so 0, the value for not found, gives false.
bool VRLUserPreferences::GetNthCompteId(int16_t position, int16_t& id)
{
    if (position < 1 || position > GetCompteCount())
        return false;
    id = GetDizorodSet().IdAt(position, true);
    return true;
}

bool VRLUserPreferences::GetCompteRefPosition(int16_t id, int16_t& position)
{
    CPResourceSet& references = GetDizorodSet();
    if (!references.Exists(id))
        return false;
    position = references.PositionOf(id);
    return true;
}

bool VRLUserPreferences::FindCompteRefId(VRLCompte& document, int16_t& id)
{
    int16_t position = 0;
    return FindCompteRefPosition(document, position) && GetNthCompteId(position, id);
}

bool VRLUserPreferences::FindOpenCompteDocumentOfId(int16_t id, VRLCompte*& document, bool ask)
{
    int16_t position = 0;
    return GetCompteRefPosition(id, position) && FindOpenCompteDocument(position, document, ask);
}

// A position out of range leaves the record as it was; callers initialise it beforehand and test
// the answer.
bool VRLUserPreferences::ReadCompteRefAt(int16_t position, UserCompte& record)
{
    if (position < 1 || position > GetCompteCount())
        return false;
    CPResourceSet& references = GetDizorodSet();
    references.ReadRecord(references.IdAt(position, true), &record, sizeof(record));
    return true;
}

bool VRLUserPreferences::WriteCompteRefAt(int16_t position, const UserCompte& record)
{
    if (position > GetCompteCount())
        return false;
    CPResourceSet& references = GetDizorodSet();
    references.WriteRecord(references.IdAt(position, true), &record, sizeof(record));
    return true;
}

// Currencies.

PStr VRLUserPreferences::DeviseCodeToPString(int32_t code, PStr text)
{
    // The first letter is in the lowest byte. 0x20525545 gives the bytes 0x45, 0x55, 0x52 and
    // 0x20, thus "EUR" and a space. The cast to unsigned keeps the shift free of the sign.
    char characters[4];
    for (int i = 0; i < 4; ++i)
        characters[i] = char((uint32_t(code) >> (8 * i)) & 0xFF);
    // Spaces and zero bytes are dropped at the end only, so "EUR " becomes "EUR" and a code of 0
    // becomes an empty text.
    int length = 4;
    while (length > 0 && (characters[length - 1] == ' ' || characters[length - 1] == 0))
        --length;
    return SetPString(text, std::string_view(characters, size_t(length)));
}

// The reverse of DeviseCodeToPString: text shorter than four letters is filled with spaces and
// longer text is cut. An empty text gives four spaces, 0x20202020, and not 0, so callers for whom
// 0 means no currency must test for emptiness themselves.
int32_t VRLUserPreferences::PStringToDeviseCode(ConstPStr text)
{
    uint32_t code = 0;
    for (int i = 0; i < 4; ++i) {
        const uint8_t character = i < PStringLength(text) ? text[i + 1] : uint8_t(' ');
        code |= uint32_t(character) << (8 * i);
    }
    return int32_t(code);
}

// Finds a currency's id by its code, 0 when the group has none. The answer is kept in the
// currencies' set, so the search by name is made once for a code.
int16_t VRLUserPreferences::FindDeviseId(int32_t code)
{
    if (code == 0)
        return 0;
    VRLUserDevisesSet& devises = GetDevisesSet();
    // An id of 0 is also a kept answer, meaning no such currency. hasId tells it from an entry
    // whose id was not looked up yet. Kept answers hold only as long as the names in the set do
    // not change.
    if (const VRLUserDevisesSet::KeptDevise* kept = devises.FindKept(code); kept != nullptr && kept->hasId)
        return kept->id;
    uint8_t text[kPStringMax + 1];
    const Str255 name(DeviseCodeToPString(code, text));
    const int16_t id = devises.NameExists(name) ? devises.IdByName(name) : int16_t(0);
    VRLUserDevisesSet::KeptDevise& kept = devises.Keep(code);
    kept.hasId = true;
    kept.id = id;
    return id;
}

// The code is the record's name, there is no separate field for it. 0 stands for no currency.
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

// 0 in the member means that no other currency was chosen, and the reference currency is then
// shown.
int32_t VRLUserPreferences::GetShownDevise()
{
    return mShownDevise != 0 ? mShownDevise : GetReferenceDeviseCode();
}

// Changes the shown currency for the life of the object and puts back the former one at its end,
// also when an exception passes. Scopes can be nested: an inner one returns to the outer one's
// currency. The group must outlive the scope.
VRLUserPreferences::ShownDeviseScope::ShownDeviseScope(VRLUserPreferences& groupe, int32_t devise)
    : mGroupe(groupe), mPrevious(groupe.mShownDevise)
{
    mGroupe.mShownDevise = devise;
}

VRLUserPreferences::ShownDeviseScope::~ShownDeviseScope()
{
    mGroupe.mShownDevise = mPrevious;
}

// A code of 0 stands for the reference currency. The result counts from 1, and 0 means the group
// does not have the currency.
int16_t VRLUserPreferences::GetDevisePosition(int32_t code)
{
    CPResourceSet& devises = GetDevisesSet();
    if (code == 0)
        return devises.Exists(kReferenceDeviseId) ? devises.PositionOf(kReferenceDeviseId) : int16_t(0);
    const int16_t id = FindDeviseId(code);
    return id != 0 ? devises.PositionOf(id) : int16_t(0);
}

// Gives the account's reference the currency of that code and adds the currency to the group when
// it is new. In that case the person is asked for its rate.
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
    // A rate nobody gave is never counted silently: the person gives it in the currency's own
    // dialog; the code stays the account's. Refused, the amounts count one for one, and that is said.
    Str255 asked = recordName;
    // The dialog works on a copy of the code, so whatever it does to the name, the record is added
    // under the account's own code.
    if (!GetEditDialogServices().EditDevise(asked, devise, GetUseThousandsSeparator())) {
        // The dialog may have changed the record before it was refused, so it starts again from
        // its initial values.
        InitDevise(devise);
        Str255 message = Str255::FromStringTable(kGroupFilesList, kTextDeviseRateNotGiven);
        Str255 compteName;
        if (document != nullptr)
            document->GetFileName(compteName);
        ReplacePlaceholder(message.GetPtr(), 1, recordName.GetPtr());
        ReplacePlaceholder(message.GetPtr(), 2, compteName.GetPtr());
        ShowAlert(message);
    }
    devises.AddRecord(id, recordName, &devise, sizeof(devise), nullptr);
    SetCompteDocumentDeviseId(document, id);
}

// The currency is kept in the group's reference, not in the document. A null document, or one the
// group does not list, changes nothing.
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

int16_t VRLUserPreferences::GetCompteDeviseId(int16_t position)
{
    UserCompte record;
    InitUserCompte(record);
    return ReadCompteRefAt(position, record) ? record.int86 : int16_t(0);
}

int32_t VRLUserPreferences::GetCompteDeviseCode(int16_t position)
{
    UserCompte record;
    InitUserCompte(record);
    return ReadCompteRefAt(position, record) ? GetDeviseCode(record.int86) : 0;
}

bool VRLUserPreferences::HasCompteDocumentDevise(VRLCompte& document)
{
    int16_t position = 0;
    return FindCompteRefPosition(document, position) && GetCompteDeviseId(position) != 0;
}

int32_t VRLUserPreferences::GetCompteDocumentDeviseCode(VRLCompte& document)
{
    return document.GetDeviseCode();
}

// Asks both places where a currency can be in use: the reference's id, and the code an open
// document gives for itself, which may differ from what the reference holds. When the id matches
// no currency the code is 0, and only the references count.
bool VRLUserPreferences::IsDeviseUsed(int16_t id)
{
    const int32_t code = GetDeviseCode(id);
    const int16_t count = GetCompteCount();
    for (int16_t position = 1; position <= count; ++position) {
        if (GetCompteDeviseId(position) == id)
            return true;
        VRLCompte* document = nullptr;
        if (code != 0 && FindOpenCompteDocument(position, document, false) && document != nullptr &&
            int32_t(document->GetDeviseCode()) == code)
            return true;
    }
    return false;
}

// Open accounts of the group.

void VRLUserPreferences::AttachCompteDocument(VRLCompte* document)
{
    int16_t position = 0;
    if (document == nullptr || !FindCompteRefPosition(*document, position))
        return;
    // The document's identity is noted at each attaching, which is how a file that received one at
    // its opening makes it known to the group.
    int16_t id = 0;
    if (GetNthCompteId(position, id))
        NoteCompteIdentity(id, document->GetIdentity());
    MergeCompteLists(*document);
    // The opening may have settled a command a kill stopped, writing the files of closed accounts
    // that held its counterparts: their figures follow their files before the group's views redraw.
    RefreshClosedCompteBalances();
    Broadcast(kMsgClassGroupe, kMsgGroupeCompteAttached, document);
    // Listening starts last, so that what the document broadcasts while its lists are merged does
    // not come back to the group through this link.
    document->AddListener(this);
}

void VRLUserPreferences::DetachCompteDocument(VRLCompte* document)
{
    // No security item may outlive its account, whatever became of its reference.
    mTitresSet->ForgetCompte(document);
    int16_t position = 0;
    if (document == nullptr || !FindCompteRefPosition(*document, position))
        return;
    // The reference takes its last figures from the document while that is still open; from then
    // on the group reads them from the reference. Listeners are told once they are up to date.
    RefreshCompteRef(*document, position);
    document->RemoveListener(this);
    Broadcast(kMsgClassGroupe, kMsgGroupeCompteDetached, document);
}

// Opening.

void VRLUserPreferences::Open(bool setUpCurrencies, bool /*recordAsLast*/)
{
    if (setUpCurrencies)
        SetUpCurrencies();
    PurgeUnnamedListEntries();
    RefreshClosedCompteBalances(true);
    mTotaux->AttachGroupe();
    MergeOpenDizorodLists();
    // Comes last, so that the backup holds the group as the steps above leave it.
    RunAutomaticBackup();
}

namespace {

struct DefaultDevise {
    Str255 code;
    Devise record;
};

// Default currency `index` of the text lists (1 the euro, 2 the franc), at `rate`.
DefaultDevise MakeDefaultDevise(int16_t index, double rate)
{
    // Builds the record from the parallel text lists of codes, names and symbols, in which one
    // index stands for the same currency. The name and symbol are cut to their fields less one
    // byte, which holds the length.
    DefaultDevise devise;
    devise.code = Str255::FromStringTable(kDeviseCodesList, index);
    InitDevise(devise.record);
    devise.record.rate = rate;
    devise.record.base = 1.0;
    const Str255 name = Str255::FromStringTable(kDeviseNamesList, index);
    const Str255 symbol = Str255::FromStringTable(kDeviseSymbolsList, index);
    SetPString(devise.record.name, name.View().substr(0, sizeof(devise.record.name) - 1));
    SetPString(devise.record.symbol, symbol.View().substr(0, sizeof(devise.record.symbol) - 1));
    return devise;
}

} // namespace

// Ensures that the reference currency exists with a rate and a base of 1, and that a second one
// stands beside it. It can run again on a group already set up, since each step first looks at
// what is there.
void VRLUserPreferences::SetUpCurrencies()
{
    CPResourceSet& devises = GetDevisesSet();
    const Str255 euroCode = Str255::FromStringTable(kDeviseCodesList, 1);
    const Str255 oldEuro = Str255::FromUtf8("XEU");
    // Done first, so that the searches for the euro's code below also find a currency that was
    // stored under the older one.
    if (devises.NameExists(oldEuro)) {
        Str255 newName = euroCode;
        devises.RenameRecord(devises.IdByName(oldEuro), newName);
    }

    if (!devises.Exists(kReferenceDeviseId)) {
        DefaultDevise reference = MakeDefaultDevise(1, 1.0);
        int16_t replacedId = 0;
        if (devises.NameExists(reference.code)) {
            // The euro is there under another id, while the reference currency must have the fixed
            // one. The record is removed and added again under that id, for the code is the name
            // by which currencies are looked up and must stand for one record.
            replacedId = devises.IdByName(reference.code);
            devises.RemoveRecord(replacedId, devises.PositionOf(replacedId));
        }
        devises.AddRecord(kReferenceDeviseId, reference.code, &reference.record, sizeof(reference.record),
                          nullptr);
        // The accounts that named the removed record now name the reference currency.
        if (replacedId != 0)
            RepointCompteDevises(replacedId, kReferenceDeviseId);
    } else {
        Devise reference;
        InitDevise(reference);
        devises.ReadRecord(kReferenceDeviseId, &reference, sizeof(reference));
        // Other rates are given in relation to the reference, so it must count one for one. A
        // write is made only when it does not.
        if (reference.rate != 1.0 || reference.base != 1.0) {
            reference.rate = 1.0;
            reference.base = 1.0;
            devises.WriteRecord(kReferenceDeviseId, &reference, sizeof(reference));
        }
    }

    Str255 referenceCode;
    devises.GetName(kReferenceDeviseId, referenceCode);
    const bool euroReference = port::EqualText(referenceCode.View(), euroCode.View(), false);
    // The second currency depends on the first: beside the euro it is the franc at its rate in
    // euros, beside any other reference it is the euro at its rate in francs.
    DefaultDevise second =
        euroReference ? MakeDefaultDevise(2, kFrancInEuros) : MakeDefaultDevise(1, kEuroInFrancs);
    // A currency already present keeps its record, with whatever rate was given to it.
    if (!devises.NameExists(second.code))
        devises.AddRecord(devises.NewUniqueId(), second.code, &second.record, sizeof(second.record), nullptr);
}

// If record 5 was replaced by record 1, for instance, the references that held 5 now hold 1. The
// others are not written.
void VRLUserPreferences::RepointCompteDevises(int16_t fromId, int16_t toId)
{
    const int16_t count = GetCompteCount();
    for (int16_t position = 1; position <= count; ++position) {
        UserCompte record;
        InitUserCompte(record);
        if (ReadCompteRefAt(position, record) && record.int86 == fromId) {
            record.int86 = toId;
            WriteCompteRefAt(position, record);
        }
    }
}

void VRLUserPreferences::PurgeUnnamedEntries(FourCharCode /*type*/, CPResourceSet& list)
{
    // The ids are collected first and removed afterwards: a removal shifts the positions, and a
    // walk by position would miss the entry after each one removed.
    std::vector<int16_t> unnamed;
    const int16_t count = list.Count();
    for (int16_t position = 1; position <= count; ++position) {
        const int16_t id = list.IdAt(position, true);
        Str255 name;
        list.GetName(id, name);
        if (name.GetLength() == 0)
            unnamed.push_back(id);
    }
    // A removal an open account announces may merge its lists again, purging from inside this loop.
    for (int16_t id : unnamed)
        if (list.Exists(id))
            list.RemoveRecordById(id);
}

void VRLUserPreferences::PurgeUnnamedListEntries()
{
    PurgeUnnamedEntries(Categorie::kResourceType, GetCategoriesSet());
    PurgeUnnamedEntries(Affectation::kResourceType, GetAffectationsSet());
    PurgeUnnamedEntries(Mode::kResourceType, GetModesSet());
}

// Module preference records and dialog positions.

namespace {

// Ties a stored record's id and name to the memory that holds it. The pointer leads into a
// GroupModulePrefs, which must outlive the slot.
struct PreferenceRecordSlot {
    int16_t id;
    const char* name; // as stored, Windows-1252 from this UTF-8 text
    void* record;
    int32_t size;
};

// Takes the size from the type of the field, so that it follows when the record's structure
// changes.
template <class X> PreferenceRecordSlot Slot(int16_t id, const char* name, X& record)
{
    return {id, name, &record, int32_t(sizeof(X))};
}

// The order is that of sDialogPositions, which is read and stored by the same index.
constexpr struct {
    int16_t id;
    const char* name;
} kDialogPositionRecords[] = {
    {kPositionEnumerations, "Position Enumérations"},
    {kPositionPreferences, "Position Préférences"},
    {kPositionOperations, "Position Opérations"},
    {kPositionSousOperations, "Position Sous)opérations"},
};

} // namespace

namespace {

// The one table behind the reading, storing and resetting of these records, so a new preference
// record needs just a line here. The order is the same for any GroupModulePrefs, which lets
// StorePreferenceRecord find a record's initial value by its index in another one.
std::vector<PreferenceRecordSlot> PreferenceSlotsOf(GroupModulePrefs& prefs)
{
    return {
        Slot(kPrefAdresse, "Identité", prefs.adresse),
        Slot(1042, "Dizorod", prefs.dizorod),
        Slot(1003, "Soldes globaux", prefs.soldes),
        Slot(1008, "Bilan global", prefs.bilan),
        Slot(1036, "Affectations globales", prefs.affectations),
        Slot(1037, "BilanCroise global", prefs.bilanCroise),
        Slot(1013, "Filtres globaux", prefs.filtres),
        Slot(1016, "Trésorerie globale", prefs.tresor),
        Slot(1017, "Portefeuille global", prefs.titres),
        Slot(1010, "Budget", prefs.budget),
        Slot(1025, "Convertisseur Euro", prefs.euroConverter),
        Slot(1035, "Envoi des soldes", prefs.envoiSoldes),
        Slot(1040, "Backup", prefs.backup),
        Slot(1045, "Echeancier", prefs.echeancier),
        Slot(1041, "GrophView", prefs.graph),
        Slot(1043, "Livre de comptes", prefs.livre),
    };
}

} // namespace

// A record the file does not have leaves its memory as it is, so the initial values serve as
// defaults.
void VRLUserPreferences::ReadPreferenceRecords()
{
    CPResourceSet& preferences = GetPreferencesSet();
    for (const PreferenceRecordSlot& slot : PreferenceSlotsOf(mPrefs))
        preferences.ReadRecordIfExists(slot.id, slot.record, slot.size);
    CPResourceSet& positions = GetDialogPositionsSet();
    for (size_t n = 0; n < std::size(kDialogPositionRecords); ++n)
        positions.ReadRecordIfExists(kDialogPositionRecords[n].id, &sDialogPositions[n],
                                     sizeof(WindowPosition));
    // Set once everything was read. If an exception stops the reading, StorePreferenceRecord still
    // refuses to write and the file's records are not covered by initial values.
    mPreferenceRecordsRead = true;
}

void VRLUserPreferences::SayWriteNotStored()
{
    // A group whose command was refused takes no write until read again: a later change is said
    // naming the group and why its files refused the command. Nothing is said when that is not
    // known (the command's refusal was), nor of what its close stores as it is read again.
    if (WritesRefused() &&
        (CaughtWriteError() == 0 || (TheContainer != nullptr && TheContainer->GetClosingGroupe() == this)))
        return;
    CPFileSpec file;
    GetFileSpec(file);
    SayNotStored(file);
}

void VRLUserPreferences::SayNoteNotStored(const Str255& note, bool keptOpen)
{
    CPFileSpec file;
    GetFileSpec(file);
    ::SayNoteNotStored(file, note, keptOpen);
}

// Stores the one record that lies at this address. The caller must pass the field of mPrefs
// itself: a copy of it matches no slot, and nothing is stored.
void VRLUserPreferences::StorePreferenceRecord(const void* record)
{
    // Not before the records are read (they would be stored over), nor once the sets are gone.
    if (!mPreferenceRecordsRead || mPreferenceRecordsHeld > 0 || GetRecordSets() == nullptr)
        return;
    const std::vector<PreferenceRecordSlot> slots = PreferenceSlotsOf(mPrefs);
    for (size_t n = 0; n < slots.size(); ++n) {
        const PreferenceRecordSlot& slot = slots[n];
        if (slot.record != record)
            continue;
        // Stored, or refused at once: the record goes back to what the file holds (its initial
        // value when the file has no such record yet, as an opening reads it), and the failure is
        // said naming the group and why.
        CPResourceSet& preferences = GetPreferencesSet();
        try {
            preferences.StoreRecordOrRaise(slot.id, Str255::FromUtf8(slot.name), slot.record, slot.size);
            StoredAgain();
        } catch (...) {
            // While a copy is written, its maker deals with the failure, so the exception goes on
            // and the record in memory keeps its value.
            if (mCopyBeingWritten)
                throw;
            SayWriteNotStored();
            GroupModulePrefs initial;
            // The initial value goes in first because reading a record the file does not have
            // changes nothing, and the refused value would otherwise stay. The copy by bytes
            // requires these records to be plain data.
            std::memcpy(slot.record, PreferenceSlotsOf(initial)[n].record, size_t(slot.size));
            // If this reading fails too, the record stays at its initial value; the failure has
            // been said already.
            try {
                preferences.ReadRecordIfExists(slot.id, slot.record, slot.size);
            } catch (...) {
            }
        }
        return;
    }
}

void VRLUserPreferences::WritePreferenceRecords()
{
    // A failed store does not stop the others. Refused, it is said once naming the group and why
    // as its settings not stored; into a copy being written, whose maker says the copy's failure,
    // it is logged.
    bool failed = false;
    const auto store = [&](CPResourceSet& set, int16_t id, const char* name, const void* record, int32_t size) {
        const Str255 text = Str255::FromUtf8(name);
        // Two ways to fail: into a copy, the result is noted and the next record is tried;
        // otherwise StoreOutsideCommand deals with a refusal. The |= evaluates its right side even
        // when failed is already true, so each record is stored whatever became of those before
        // it.
        if (mCopyBeingWritten)
            failed |= !set.StoreRecord(id, text, record, size);
        else
            StoreOutsideCommand(set, OutsideStore::kSettings, [&] { set.StoreRecordOrRaise(id, text, record, size); });
    };
    CPResourceSet& preferences = GetPreferencesSet();
    for (const PreferenceRecordSlot& slot : PreferenceSlotsOf(mPrefs))
        store(preferences, slot.id, slot.name, slot.record, slot.size);
    CPResourceSet& positions = GetDialogPositionsSet();
    for (size_t n = 0; n < std::size(kDialogPositionRecords); ++n)
        store(positions, kDialogPositionRecords[n].id, kDialogPositionRecords[n].name, &sDialogPositions[n],
              int32_t(sizeof(WindowPosition)));
    if (failed)
        std::fprintf(stderr, "Virelle: storing the group's settings records failed\n");
}

// The caller's value serves as the default: it is returned unchanged when the group has no such
// record.
int32_t& VRLUserPreferences::GetSynchroDazodoPrefs(int32_t& value)
{
    GetPreferencesSet().ReadRecordIfExists(kPrefGroupeSynchroDazodo, &value, sizeof(value));
    return value;
}

void VRLUserPreferences::SetSynchroDazodoPrefs(int32_t value)
{
    if (!GetPreferencesSet().StoreRecord(kPrefGroupeSynchroDazodo, Str255::FromUtf8("SynchroDazodo"), &value,
                                         sizeof(value)))
        std::fprintf(stderr, "Virelle: storing the handheld choice failed\n");
}

// Formulas of the budget cells.

PosteExtraItem MakePosteExtraItem(int16_t month, int16_t year, const Str255& formula)
{
    // Month and year lie in bytes 0 to 3, the formula from byte 20 on, a length byte followed by
    // at most 63 characters; one of 80 is cut to 63. The numbers are copied by bytes because the
    // array need not be aligned for them.
    PosteExtraItem item;
    std::memcpy(&item.bytes[0], &month, sizeof(month));
    std::memcpy(&item.bytes[2], &year, sizeof(year));
    SetPString(&item.bytes[20], formula.View().substr(0, 63));
    return item;
}

// Read without a sign though written from a signed number: -1 would come back as 65535 and sort
// after the real months.
uint16_t PosteExtraItemMonth(const PosteExtraItem& item)
{
    uint16_t month = 0;
    std::memcpy(&month, &item.bytes[0], sizeof(month));
    return month;
}

uint16_t PosteExtraItemYear(const PosteExtraItem& item)
{
    uint16_t year = 0;
    std::memcpy(&year, &item.bytes[2], sizeof(year));
    return year;
}

Str255 PosteExtraItemFormula(const PosteExtraItem& item)
{
    // The length comes from the file and is held to the 63 characters of the field, so a larger
    // one does not lead the reading past it.
    const uint8_t length = std::min<uint8_t>(item.bytes[20], 63);
    return Str255::FromBytes(std::string_view(reinterpret_cast<const char*>(&item.bytes[21]), length));
}

// Orders by year, then month: December 2023 against January 2024 gives -1, although 12 is greater
// than 1. The formula takes no part, so two items of one month are equal. The difference of two
// 16-bit numbers fits in 32 bits.
int32_t ComparePosteExtraItems(const PosteExtraItem& a, const PosteExtraItem& b)
{
    if (PosteExtraItemYear(a) != PosteExtraItemYear(b))
        return int32_t(PosteExtraItemYear(a)) - int32_t(PosteExtraItemYear(b));
    return int32_t(PosteExtraItemMonth(a)) - int32_t(PosteExtraItemMonth(b));
}

namespace {

int32_t CompareItems(const PosteExtraItem* key, const PosteExtraItem* item, int32_t, void*)
{
    return ComparePosteExtraItems(*key, *item);
}

// The index (from 1) of the item of that month and year; 0 when none.
int32_t FindPosteExtraItem(const CPArray_T<PosteExtraItem>& items, int16_t month, int16_t year)
{
    // An empty formula is enough for the key, as the comparison looks at the year and month only.
    const PosteExtraItem key = MakePosteExtraItem(month, year, Str255());
    int32_t index = 0;
    bool found = false;
    // The search may also give the place where a missing item would go, so the index counts only
    // when found is set.
    if (!items.FindSortedPosition(key, nullptr, &CompareItems, &index, &found) || !found)
        return 0;
    return index;
}

// Keeps the order by date that FindPosteExtraItem needs; items simply added at the end could be
// missed by its search.
void InsertPosteExtraItem(CPArray_T<PosteExtraItem>& items, const PosteExtraItem& item)
{
    items.InsertSorted(item, nullptr, &CompareItems);
}

} // namespace

// Reads the whole record of the budget line to find one month. False, with the caller's item
// unchanged, means the line has no extras or none for that month.
bool VRLUserPreferences::GetPosteExtraItem(int16_t posteId, int16_t month, int16_t year, PosteExtraItem& item)
{
    VRLUserPostesExtraSet& extras = GetPostesExtraSet();
    if (!extras.Exists(posteId))
        return false;
    PosteExtra header;
    CPArray_T<PosteExtraItem> items;
    extras.ReadRecordWithItems(posteId, header, items);
    const int32_t index = FindPosteExtraItem(items, month, year);
    if (index == 0)
        return false;
    item = items.GetItem(uint32_t(index));
    return true;
}

// Sets the formula item of one month, replacing the one already there. The item must carry the
// same month and year as the arguments: it takes the found place without being sorted again, so
// another date would break the order.
void VRLUserPreferences::SetPosteExtraItem(int16_t posteId, int16_t month, int16_t year,
                                           const PosteExtraItem& item)
{
    VRLUserPostesExtraSet& extras = GetPostesExtraSet();
    PosteExtra header;
    CPArray_T<PosteExtraItem> items;
    // The first formula of a budget line creates its record, empty, under the line's own id and
    // name, by which the extras follow the budget lines. The reading below then serves both cases.
    if (!extras.Exists(posteId)) {
        Str255 name;
        GetPostesSet().GetName(posteId, name);
        extras.AddRecordWithItems(posteId, name, header, items, nullptr);
    }
    extras.ReadRecordWithItems(posteId, header, items);
    const int32_t index = FindPosteExtraItem(items, month, year);
    if (index != 0)
        items.SetItemAt(uint32_t(index), item);
    else
        InsertPosteExtraItem(items, item);
    extras.WriteRecordWithItems(posteId, header, items);
}
