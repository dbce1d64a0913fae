// The group's copies: into another open group, into a new group file, the backups (automatic at
// opening and on command) and the copies re-based on another reference currency.

#include "foundation/CPDialDialog.h"
#include "foundation/CPDialogServices.h"
#include "foundation/CPErrorCode.h"
#include "foundation/CPException.h"
#include "foundation/CPFileStream.h"
#include "foundation/CPViewServices.h"
#include "foundation/DateFunctions.h"
#include "foundation/FileFunctions.h"
#include "foundation/FilePairFunctions.h"
#include "foundation/NotStoredTexts.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"
#include "model/account/CompteCopyNames.h"
#include "model/account/CompteIdentity.h"
#include "model/account/PeriodArithmetic.h"
#include "model/account/VRLCompte.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLContainer.h"
#include "model/group/VRLConvertDeviseService.h"
#include "model/group/VRLUserPreferences.h"
#include "model/group/VRLUserPrefsCopyMaker.h"
#include "port/sys/Files.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr FourCharCode kGroupeFileType = FourCharLo(".GDC");
constexpr FourCharCode kEuroCode = FourCharLo("EUR ");
constexpr FourCharCode kStatementFileType = FourCharLo(".TEL");

constexpr int16_t kProgressTextList = 268;
constexpr int16_t kTextProgress = 10; // 26810 "Traitement en cours..."
constexpr int16_t kAccountMessagesList = 351;
constexpr int16_t kTextCompteNotFound = 32; // 35132 "Impossible de trouver le compte ^1 !"
constexpr int16_t kPromptsList = 353;
constexpr int16_t kTextBackupFolderPrompt = 77; // 35377
constexpr int16_t kTextConvertPrompt = 78;      // 35378
constexpr int16_t kBackupNamesList = 360;
constexpr int16_t kTextBackupName = 2; // 36002 "Sauvegarde du ^2"
constexpr int16_t kBackupTextsList = 424;
constexpr int16_t kTextEuroBracket = 11;       // 42411 " ["
constexpr int16_t kTextDeviseBracket = 12;     // 42412 " ["
constexpr int16_t kTextBackupsFolder = 70;     // 42470 "Sauvegardes"
constexpr int16_t kTextNoDocumentsFolder = 71; // 42471
constexpr int16_t kTextNoBackupsFolder = 72;   // 42472
constexpr int16_t kTextNoDayFolder = 73;       // 42473
constexpr int16_t kTextBackupExists = 74;      // 42474
constexpr int16_t kTextBackupFailed = 75;      // 42475
constexpr int16_t kTextCopiesFailed = 90;      // 42490: the accounts a backup could not copy

constexpr char kAutomaticBackupMessage[] = "Sauvegarde automatique";
// Beside the day's group copy while an earlier version's backup ran: a day folder holding it is
// not complete.
constexpr char kBackupRunningSuffix[] = "~en cours~";
// The folder a backup is made in, beside the folder asked, until it is whole.
constexpr char kBackupAsideSuffix[] = "~sauvegarde en cours~";
constexpr size_t kDayNameLength = 32;
constexpr int32_t kLongestBackupInterval = 90;

bool Exists(const CPFileSpec& file)
{
    return CPFileStream(file).Exists();
}

// The day folder's and the day's group copy's name: the date, a blank and the group's name, the
// first 32 characters; the date's '/' no file name may hold are left out.
std::string DayName(int32_t now, const Str255& groupName)
{
    uint8_t date[kPStringMax + 1];
    DateToPString(now, date);
    std::string name(PStringView(date));
    if (name.size() < size_t(kPStringMax))
        name.push_back(' ');
    AppendCut(name, groupName.View());
    name.resize(std::min(name.size(), kDayNameLength));
    std::erase(name, '/');
    return name;
}

CPFileSpec FileInFolder(const CPFileSpec& folder, std::string_view name, FourCharCode type)
{
    Str255 text = Str255::FromBytes(name);
    CPFileSpec spec;
    MakeFileSpecInFolder(folder, text.GetPtr(), spec, type);
    return spec;
}

// The file name whose folder is `folder` itself, as FileInFolder takes it.
CPFileSpec FolderContents(const CPFileSpec& folder)
{
    uint8_t path[kPStringMax + 1];
    FileSpecToPath(folder, path, true);
    CPFileSpec inside;
    SetPString(inside.folder, std::string(PStringView(path)) + "\\");
    return inside;
}

bool IsFolder(const CPFileSpec& spec)
{
    uint32_t attributes = port::kInvalidAttributes;
    return port::GetFileAttributes(Str255::FromFileSpec(spec).View(), attributes) == port::kErrorNone &&
           (attributes & port::kAttributeDirectory) != 0;
}

// Why the folder takes no write now (a file of it refused, worded naming that file): the system's
// error number a small file written there answers, 0 when it is taken.
int32_t PlaceRefusal(const CPFileSpec& folder)
{
    const CPFileSpec probe = FileInFolder(FolderContents(folder), "essai", 0);
    const uint32_t error = port::ReplaceFileContents(Str255::FromFileSpec(probe).View(), "");
    if (error == port::kErrorNone)
        DeleteFileSpec(probe);
    return int32_t(error);
}

// Copies one file of a closed account into the backup; raises the system's error number.
void CopyFileOrRaise(const CPFileSpec& source, const CPFileSpec& target)
{
    if (const uint32_t error = port::CopyFile(Str255::FromFileSpec(source).View(),
                                              Str255::FromFileSpec(target).View(), true))
        ThrowErrorCode(int32_t(error));
}

// The account's statement file (".TEL": the lines loaded and not yet taken, what the statement
// received) beside its copy `compteCopy`, when it has one: put back with the pair, the statement
// agrees with the register.
void CopyStatementFile(const CPFileSpec& statement, const CPFileSpec& compteCopy)
{
    if (!Exists(statement))
        return;
    CPFileSpec target = compteCopy;
    target.type = statement.type;
    CopyFileOrRaise(statement, target);
}

void ShowCompteNotFound(VRLUserPreferences& group, int16_t position)
{
    Str255 name;
    int16_t id = 0;
    if (group.GetNthCompteId(position, id))
        group.GetDizorodSet().GetName(id, name);
    Str255 message = Str255::FromStringTable(kAccountMessagesList, kTextCompteNotFound);
    ReplacePlaceholder(message.GetPtr(), 1, name.GetPtr());
    ShowAlert(message);
}

void ShowCopiesFailed(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    Str255 message = Str255::FromStringTable(kBackupTextsList, kTextCopiesFailed);
    Str255 list = Str255::FromBytes(text);
    ReplacePlaceholder(message.GetPtr(), 1, list.GetPtr());
    ShowAlert(message);
}

// The target of a converted copy, asked with the proposed name; false on cancel.
bool AskConvertedCopyTarget(const Str255& proposal, CPFileSpec& target)
{
    bool exists = false;
    return AskSaveFileSpec(Str255::FromStringTable(kPromptsList, kTextConvertPrompt), proposal, nullptr,
                           kGroupeFileType, target, exists);
}

// The converted copy `target` of `groupe` written whole, or its refusal raised as the one text a
// person reads: naming the copy as asked (never the name it is written under until whole) and the
// first cause its files answered, even when a step words it in its own terms.
void SaveConvertedCopy(VRLUserPreferences& groupe, CPFileSpec target, CPDialDialog& progress,
                       int32_t currency)
{
    target.type = kGroupeFileType;
    const FileFailureWatch watch;
    try {
        groupe.SaveCopy(target, progress, currency, 0);
    } catch (...) {
        RaiseNotStored(target, PairSwitchPending(target), watch);
    }
}

// Keeps the group's record changes in memory for the scope (see HoldPreferenceRecords).
class RecordsHeld {
public:
    explicit RecordsHeld(VRLUserPreferences& group) : mGroup(group) { mGroup.HoldPreferenceRecords(); }
    ~RecordsHeld() { mGroup.ReleasePreferenceRecords(); }
    RecordsHeld(const RecordsHeld&) = delete;
    RecordsHeld& operator=(const RecordsHeld&) = delete;

private:
    VRLUserPreferences& mGroup;
};

// Stores the backup settings with `active` set once the scope ends, however it ends.
class ActiveAgain {
public:
    explicit ActiveAgain(VRLUserPreferences& group) : mGroup(group) {}
    ~ActiveAgain()
    {
        BackupPrefs settings;
        mGroup.GetBackupPrefs(settings);
        settings.active = 1;
        mGroup.SetBackupPrefs(settings);
    }
    ActiveAgain(const ActiveAgain&) = delete;
    ActiveAgain& operator=(const ActiveAgain&) = delete;

private:
    VRLUserPreferences& mGroup;
};

// The next backup: now plus the interval in days, taken as 90 at most.
void ScheduleNextBackup(VRLUserPreferences& group)
{
    BackupPrefs settings;
    group.GetBackupPrefs(settings);
    // A copy: std::min takes references, and the packed record's field may be misaligned.
    const int32_t storedInterval = settings.interval;
    const int32_t interval = std::min(storedInterval, kLongestBackupInterval);
    settings.date = AddPeriods(GetCurrentDateTime(), int16_t(interval), kUnitDays);
    settings.active = 1;
    group.SetBackupPrefs(settings);
}

// Steps of the automatic backup that end the run without a failure.
enum class BackupOutcome { kDone, kSchedule, kRetryLater };

BackupOutcome AutomaticBackup(VRLUserPreferences& group, std::optional<CPDialDialog>& progress)
{
    CPFileSpec documents;
    if (!GetDocumentsFolder(documents)) {
        ShowAlertById(kBackupTextsList, kTextNoDocumentsFolder);
        return BackupOutcome::kSchedule;
    }
    CPFileSpec backups;
    const Str255 backupsName = Str255::FromStringTable(kBackupTextsList, kTextBackupsFolder);
    if (!CreateFolderSpec(documents, backupsName.GetPtr(), backups)) {
        ShowAlertById(kBackupTextsList, kTextNoBackupsFolder);
        return BackupOutcome::kSchedule;
    }
    progress.emplace(Str255::FromUtf8(kAutomaticBackupMessage), 0, 0);
    const std::string name = DayName(GetCurrentDateTime(), group.GetGroupeFileName());
    CPFileSpec day;
    if (!IsFolder(backups)) {
        ShowAlertById(kBackupTextsList, kTextNoDayFolder);
        return BackupOutcome::kRetryLater;
    }
    if (MakeSubfolderSpec(backups, Str255::FromBytes(name).GetPtr(), day)) {
        // The day's backup is there whole; a folder of an earlier version's run cut short (its
        // copy missing or marked running) is made again.
        const CPFileSpec inside = FolderContents(day);
        const CPFileSpec groupCopy = FileInFolder(inside, name, kGroupeFileType);
        CompletePairSwitch(groupCopy);
        if (Exists(groupCopy) && !Exists(FileInFolder(inside, name + kBackupRunningSuffix, 0))) {
            ShowAlertById(kBackupTextsList, kTextBackupExists);
            return BackupOutcome::kSchedule;
        }
        if (!DeleteFolderSpec(day)) {
            ShowAlertById(kBackupTextsList, kTextNoDayFolder);
            return BackupOutcome::kRetryLater;
        }
    }
    {
        // The copy carries the backup switched off, so opening it never backs it up. The group's
        // own file keeps it on throughout: a kill during the copy leaves the backup due.
        RecordsHeld held(group);
        BackupPrefs settings;
        group.GetBackupPrefs(settings);
        settings.active = 0;
        group.SetBackupPrefs(settings);
        ActiveAgain active(group);
        group.BackupInto(day, Str255::FromBytes(name), *progress, true);
    }
    return BackupOutcome::kSchedule;
}

} // namespace

void VRLUserPreferences::SaveCopy(const CPFileSpec& /*file*/, CPDialDialog& /*progress*/,
                                  int32_t /*currency*/, int32_t /*unused*/)
{
}

std::unique_ptr<VRLUserPrefsCopyMaker> VRLUserPreferences::MakeCopyMaker(CPDialDialog& progress)
{
    return std::make_unique<VRLUserPrefsCopyMaker>(*this, progress);
}

void VRLUserPreferences::CopyInto(VRLUserPreferences& destination, CPDialDialog& progress, int32_t currency,
                                  int32_t /*unused*/)
{
    CPWaitCursor cursor;
    std::unique_ptr<VRLUserPrefsCopyMaker> maker = MakeCopyMaker(progress);
    maker->Run(destination, currency);
}

Str255 VRLUserPreferences::GetGroupeFileName()
{
    CPFileSpec spec;
    GetFileSpec(spec);
    return Str255(spec.name);
}

void VRLUserPreferences::BackupInto(const CPFileSpec& folder, const Str255& groupName, CPDialDialog& progress,
                                    bool ask)
{
    if (FileSpecExists(folder))
        RaiseBackupExists(folder);
    // Made aside under a name of its own in the same folder, and renamed as asked once whole: a
    // stop leaves no folder under the name asked, and the next backup removes what it left aside.
    CPFileSpec aside = folder;
    std::string asideName(PStringView(folder.name));
    AppendCut(asideName, kBackupAsideSuffix);
    SetPString(aside.name, asideName);
    aside.type = 0;
    if (!DeleteFolderSpec(aside))
        RaiseBackupNotMade(folder, int32_t(port::kErrorAccessDenied));
    CPFileSpec made;
    // The first failure the backup's files answered: a step that words it in its own terms (a
    // copy's pair not made, named by its inner name) is said by that cause, naming the backup.
    const FileFailureWatch watch;
    try {
        CreateFolderOfSpec(aside, made);
        CopyBackup(FolderContents(aside), groupName, progress, ask);
        if (const uint32_t error = RenameFileSpec(aside, folder))
            ThrowErrorCode(int32_t(error));
    } catch (...) {
        int32_t code = CaughtWriteError();
        if (code == 0 && CaughtWorded())
            code = watch.First() != 0 ? watch.First() : PlaceRefusal(aside);
        DeleteFolderSpec(aside);
        if (code == 0)
            throw;
        RaiseBackupNotMade(folder, code);
    }
}

void VRLUserPreferences::CopyBackup(const CPFileSpec& folder, const Str255& groupName, CPDialDialog& progress,
                                    bool ask)
{
    const int16_t count = CountDizorodOfKind(kCompteKindBackup);
    progress.SetRange(0, int16_t(100 / (count + 1)));
    // The group's copy carries the figures each open account holds now (its sums and latent
    // gains among them), as its closing would have left them: in the copy it is a closed account.
    const int16_t references = GetCompteCount();
    for (int16_t position = 1; position <= references; ++position) {
        VRLCompte* open = nullptr;
        if (FindOpenCompteDocument(position, open, false))
            RefreshCompteRef(*open, position);
    }
    SaveCopy(FileInFolder(folder, groupName.View(), 0), progress, 0, 0);
    std::vector<std::string> failed;
    for (int16_t n = 1; n <= count; ++n) {
        int16_t position = 0;
        if (!FindNthCompteOfKind(n, kCompteKindBackup, position))
            continue;
        progress.SetRange(int16_t(n * 100 / (count + 1)), int16_t((n + 1) * 100 / (count + 1)));
        VRLCompte* document = nullptr;
        CPFileSpec file;
        if (FindOpenCompteDocument(position, document, ask)) {
            Str255 name;
            document->GetFileName(name);
            const CPFileSpec copy = FileInFolder(folder, name.View(), 0);
            document->SaveCopyTo(copy, &progress, 0, 0);
            // In the backup's group it is the account, as a closed account's copied files are.
            WriteCompteFileIdentity(copy, document->GetIdentity());
            CPFileSpec statement;
            CopyStatementFile(document->GetTelFileSpec(statement), copy);
        } else if (GetCompteRef(position, file, false)) {
            // A closed account's pair, copied as it is; an account missing one of its files is
            // named among those not copied, and the backup goes on.
            const CPFileSpec companion = PairFileOfType(file, kPairCompanionType);
            const CPFileSpec target = FileInFolder(folder, PStringView(file.name), file.type);
            if (!Exists(file) || !Exists(companion)) {
                failed.emplace_back(PStringView(file.name));
            } else if (!Exists(target)) {
                CopyFileOrRaise(file, target);
                CopyFileOrRaise(companion, PairFileOfType(target, kPairCompanionType));
                CPFileSpec statement = file;
                statement.type = kStatementFileType;
                CopyStatementFile(statement, target);
            }
            progress.SetProgress(100);
        } else {
            ShowCompteNotFound(*this, position);
        }
    }
    if (!failed.empty())
        ShowCopiesFailed(failed);
}

void VRLUserPreferences::RunAutomaticBackup()
{
    BackupPrefs settings;
    GetBackupPrefs(settings);
    if (settings.active == 0 || CompareDates(settings.date, GetCurrentDateTime()) > 0)
        return;
    std::optional<CPDialDialog> progress;
    try {
        const BackupOutcome outcome = AutomaticBackup(*this, progress);
        progress.reset();
        if (outcome != BackupOutcome::kRetryLater)
            ScheduleNextBackup(*this);
    } catch (const CPException& error) {
        // A backup not made is said in words (a message); it stays due for the next opening.
        progress.reset();
        ReportException(error);
    } catch (const CPErrorCode& error) {
        progress.reset();
        if (error.code != 0)
            ShowErrorById(error.code, kBackupTextsList, kTextBackupFailed);
    } catch (...) {
        progress.reset();
        ShowAlertById(kBackupTextsList, kTextBackupFailed);
    }
}

void VRLUserPreferences::BackupGroupe()
{
    Str255 proposal = Str255::FromStringTable(kBackupNamesList, kTextBackupName);
    const Str255 groupName = GetGroupeFileName();
    ReplacePlaceholder(proposal.GetPtr(), 1, groupName.GetPtr());
    const int32_t now = GetCurrentDateTime();
    char date[16];
    std::snprintf(date, sizeof date, "%02d%02d%02d", GetDayOfMonth(now), GetMonthOfDate(now),
                  GetYearOfDate(now) % 100);
    ReplacePlaceholder(proposal.GetPtr(), 2, Str255::FromBytes(date).GetPtr());
    CPFileSpec chosen;
    bool exists = false;
    if (!AskSaveFileSpec(Str255::FromStringTable(kPromptsList, kTextBackupFolderPrompt), proposal, nullptr,
                         kGroupeFileType, chosen, exists))
        return;
    CPDialDialog progress(kProgressTextList, kTextProgress, 0, 0);
    CPFileSpec folder = chosen;
    folder.type = 0;
    BackupInto(folder, groupName, progress, false);
}

Str255 VRLUserPreferences::ConvertedCopyName(const Str255& groupName, int32_t code, int16_t bracketText)
{
    std::string name = Trimmed(WithoutDeviseSuffix(groupName.View()));
    AppendDeviseSuffix(name, Str255::FromStringTable(kBackupTextsList, bracketText), FourCharCode(code));
    return Str255::FromBytes(name);
}

void VRLUserPreferences::ConvertGroupeToEuro()
{
    const Str255 proposal = ConvertedCopyName(GetGroupeFileName(), int32_t(kEuroCode), kTextEuroBracket);
    CPFileSpec target;
    if (!AskConvertedCopyTarget(proposal, target))
        return;
    CPDialDialog progress(kProgressTextList, kTextProgress, 0, 0);
    SaveConvertedCopy(*this, target, progress, int32_t(kEuroCode));
    // The copy takes this group's place: nothing of this object is used afterwards.
    if (TheContainer != nullptr)
        TheContainer->OpenGroupe(target, true);
}

void VRLUserPreferences::ChangeReferenceDevise()
{
    int32_t code = 0;
    bool useConverted = false;
    if (!AskConvertDevise(code, useConverted))
        return;
    const Str255 proposal = ConvertedCopyName(GetGroupeFileName(), code, kTextDeviseBracket);
    CPFileSpec target;
    if (!AskConvertedCopyTarget(proposal, target))
        return;
    CPDialDialog progress(kProgressTextList, kTextProgress, 0, 0);
    SaveConvertedCopy(*this, target, progress, code);
    if (useConverted && TheContainer != nullptr)
        TheContainer->OpenGroupe(target, true);
}
