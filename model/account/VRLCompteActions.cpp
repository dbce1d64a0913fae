// The account's command actions that produce files: the backup copy, the converted copies, the
// change of the working history date, the letters made from templates and the adding of the
// account to the open group.

#include "model/account/VRLCompte.h"

#include "foundation/CPDialDialog.h"
#include "foundation/CPDialogServices.h"
#include "foundation/CPDocVariableObject.h"
#include "foundation/CPErrorCode.h"
#include "foundation/CPException.h"
#include "foundation/CPFileSpec.h"
#include "foundation/CPFileStream.h"
#include "foundation/DateFunctions.h"
#include "foundation/FileFunctions.h"
#include "foundation/FilePairFunctions.h"
#include "foundation/NotStoredTexts.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"
#include "model/account/CompteCopyNames.h"
#include "model/account/CompteIdentity.h"
#include "model/account/VRLAccountModuleServices.h"
#include "model/group/VRLContainer.h"
#include "model/group/VRLUserPreferences.h"
#include "port/sys/Files.h"

#include <algorithm>
#include <string>

namespace {

constexpr FourCharCode kCompteFileType = FourCharLo(".CPT");
constexpr FourCharCode kEuroCode = FourCharLo("EUR ");

constexpr int16_t kErrorsList = 351;
constexpr int16_t kTextHistoryFailed = 16; // 35116
constexpr int16_t kQuestionsList = 353;
constexpr int16_t kTextBackupPrompt = 64;        // 35364 "Nom de la sauvegarde :"
constexpr int16_t kTextHistoryFirstPrompt = 65;  // 35365
constexpr int16_t kTextHistoryChangePrompt = 66; // 35366 "... (^1) par :"
constexpr int16_t kTextHistoryChanged = 67;      // 35367 "... au ^1."
constexpr int16_t kTextHistoryRemoved = 68;      // 35368
constexpr int16_t kTextConvertPrompt = 78;       // 35378 "Convertir en devise :"
constexpr int16_t kCopyNamesList = 360;
constexpr int16_t kTextBackupName = 1;     // 36001 "^1 - Copie"
constexpr int16_t kTextEuroBracket = 41;   // 42941 " ["
constexpr int16_t kTextDeviseBracket = 42; // 42942 " ["
constexpr int16_t kProgressList = 268;
constexpr int16_t kTextProgress = 10; // 26810 "Traitement en cours..."
constexpr int16_t kCopyFilesList = 490;
constexpr int16_t kTextCopyOntoOpen = 11; // 49011

// A copy or conversion may not write over the account itself, an open account, nor an account of
// the open group, open or closed: the storage layer would refuse the first two after the user
// confirmed the name, and a group's account replaced by a copy would lose its operations.
bool RefusedCopyTarget(VRLCompte& compte, CPFileSpec target)
{
    target.type = kCompteFileType;
    VRLCompte* open = nullptr;
    int16_t position = 0;
    if (!compte.IsFile(target) && (TheContainer == nullptr || !TheContainer->FindDocument(target, open)) &&
        (CurrentGroupe == nullptr || !CurrentGroupe->FindCompteRefOfFile(target, position)))
        return false;
    ShowAlertById(kCopyFilesList, kTextCopyOntoOpen);
    return true;
}

bool AskCopyTarget(VRLCompte& compte, int16_t prompt, const Str255& proposal, CPFileSpec& target)
{
    bool exists = false;
    if (!AskSaveFileSpec(Str255::FromStringTable(kQuestionsList, prompt), proposal, nullptr, kCompteFileType,
                         target, exists))
        return false;
    return !RefusedCopyTarget(compte, target);
}

// The copy, written whole beside `target`, is named by the open group before it takes that place
// (and the group's records of a file it replaces go after): a stop leaves no copy, or a named one.
// With `useConverted`, the group's reference then follows it, and the answer says whether it did.
enum class CopyPlaced : uint8_t { kNone, kCopy, kReplacesCompte };
CopyPlaced PlaceCompteCopy(VRLCompte& compte, const CPFileSpec& target, FourCharCode devise, bool useConverted);

// The group's reference to the account at `position` follows its converted copy (true). Refused
// (the reference could not be moved), the converted file is a copy, so that it never reaches the
// group's accounts beside the account still held, and the person is told.
bool UseConvertedCopy(VRLCompte& compte, int16_t position, const CPFileSpec& target)
{
    if (CurrentGroupe->MoveCompteRefFile(position, target))
        return true;
    CurrentGroupe->NoteCompteCopy(compte, target);
    if (!CurrentGroupe->RefuseCompteListed(target))
        ShowAlertById(kCopyFilesList, kTextCopyOntoOpen);
    return false;
}

// The account a converted copy replaced in the group is closed with its windows: what it would
// take from now on reaches a file the group no longer names, counted nowhere. The converted
// account is then opened when asked. From the deletion on, only the file and the group are used.
void CloseReplacedCompte(VRLCompte& compte, const CPFileSpec& target, bool openConverted)
{
    delete &compte;
    if (openConverted && CurrentGroupe != nullptr)
        CurrentGroupe->OpenCompteFile(target);
}

// The failure being handled raised again as the one text a person reads: a system's error (the
// disk full, a file another program holds) names `file` and says whether its pair's switch waits
// for its next opening; a message, or the silent code, goes on as it is.
[[noreturn]] void RaiseNotWritten(const CPFileSpec& file)
{
    RaiseNotStored(file, PairSwitchPending(file));
}

// The same, said by the command that handles it.
void TellNotWritten(const CPFileSpec& file)
{
    try {
        RaiseNotWritten(file);
    } catch (const CPException& exception) {
        ReportException(exception);
    } catch (...) {
        ShowAlertById(kErrorsList, kTextHistoryFailed);
    }
}

// kNone when the account's files took no copy (said).
CopyPlaced PlaceCompteCopy(VRLCompte& compte, const CPFileSpec& target, FourCharCode devise, bool useConverted)
{
    if (!compte.FilesTakeWholeCopy())
        return CopyPlaced::kNone;
    CPDialDialog progress(kProgressList, kTextProgress, 0, 0);
    // Written under another name until whole: a refusal is said naming the copy as asked.
    const FileFailureWatch watch;
    try {
        WritePairInPlace(target, [&](const CPFileSpec& written) {
            compte.SaveCopyTo(written, &progress, devise, compte.GetHistoryDate());
            if (CurrentGroupe != nullptr)
                CurrentGroupe->NoteCompteCopy(compte, target, written);
        });
    } catch (...) {
        RaiseNotStored(target, PairSwitchPending(target), watch);
    }
    if (CurrentGroupe == nullptr)
        return CopyPlaced::kCopy;
    int16_t position = 0;
    if (useConverted && CurrentGroupe->FindCompteRefPosition(compte, position))
        return UseConvertedCopy(compte, position, target) ? CopyPlaced::kReplacesCompte : CopyPlaced::kCopy;
    CurrentGroupe->ForgetReplacedCompteCopies(target);
    return CopyPlaced::kCopy;
}

// The account's statement file (".TEL": the lines loaded and not yet taken, and what the
// statement received) put beside its copy `target`, as it is now; a copy's former one goes when the
// account has none. Put back with the pair, the statement then agrees with the register. A refusal
// is said naming the file.
void CarryStatementFile(VRLCompte& compte, const CPFileSpec& target)
{
    CPFileSpec own;
    compte.GetTelFileSpec(own);
    CPFileSpec copy = target;
    copy.type = own.type;
    const std::string from(Str255::FromFileSpec(own).View());
    const std::string to(Str255::FromFileSpec(copy).View());
    std::string contents;
    const bool held = port::ReadFileContents(from, contents) == port::kErrorNone;
    uint32_t error = port::kErrorNone;
    if (held)
        error = port::ReplaceFileContents(to, contents);
    else if (CPFileStream(copy).Exists())
        error = port::DeleteFile(to);
    if (error == port::kErrorNone)
        return;
    NoteFileFailure(int32_t(error), copy);
    TellNotWritten(copy);
}

// The letter or bank identity document of a template of `kind`, filled and opened.
void WriteFromModele(VRLCompte& compte, ModeleKind kind)
{
    CPFileSpec modele;
    if (TheContainer == nullptr || !TheContainer->ChooseModeleFile(kind, modele))
        return;
    CPFileSpec output;
    bool exists = false;
    if (!AskSaveFileSpec(Str255(), Str255(), nullptr, modele.type, output, exists))
        return;
    if (CPDocVariableObject::ExpandVariables(modele, output, &VRLCompte::ResolveLetterVariable, &compte))
        OpenWithShell(output);
}

} // namespace

void VRLCompte::Backup()
{
    Str255 name;
    GetFileName(name);
    Str255 proposal = Str255::FromStringTable(kCopyNamesList, kTextBackupName);
    ReplacePlaceholder(proposal.GetPtr(), 1, name.GetPtr());
    uint8_t today[kPStringMax + 1];
    ReplacePlaceholder(proposal.GetPtr(), 2, DateToShortText(GetCurrentDateTime(), today));
    CPFileSpec target;
    if (!AskCopyTarget(*this, kTextBackupPrompt, proposal, target))
        return;
    // The group knows the copy as this account's: opened by itself, it changes none of its accounts.
    if (PlaceCompteCopy(*this, target, 0, false) != CopyPlaced::kNone)
        CarryStatementFile(*this, target);
}

void VRLCompte::ConvertDevise()
{
    VRLConvertDeviseChoice choice;
    if (!GetAccountModuleServices().RunCompteConvertDeviseAssistant(*this, choice))
        return;
    Str255 name;
    GetFileName(name);
    CPFileSpec target;
    if (!AskCopyTarget(*this, kTextConvertPrompt,
                       ConvertedCompteName(name, choice.deviseCode, kTextDeviseBracket, true), target))
        return;
    const CopyPlaced placed = PlaceCompteCopy(*this, target, choice.deviseCode, choice.useConverted);
    if (placed == CopyPlaced::kReplacesCompte) {
        CloseReplacedCompte(*this, target, choice.openAfterwards);
        return;
    }
    if (placed != CopyPlaced::kNone && choice.openAfterwards && CurrentGroupe != nullptr)
        CurrentGroupe->OpenCompteFile(target);
}

void VRLCompte::ConvertToEuro()
{
    Str255 name;
    GetFileName(name);
    CPFileSpec target;
    if (!AskCopyTarget(*this, kTextConvertPrompt,
                       ConvertedCompteName(name, kEuroCode, kTextEuroBracket, false), target))
        return;
    const CopyPlaced placed = PlaceCompteCopy(*this, target, kEuroCode, true);
    if (placed == CopyPlaced::kReplacesCompte) {
        CloseReplacedCompte(*this, target, true);
        return;
    }
    if (placed != CopyPlaced::kNone && CurrentGroupe != nullptr)
        CurrentGroupe->OpenCompteFile(target);
}

// The rewritten pair is written whole beside the account and put in its place once the account is
// closed, marked first, so that a stop leaves the old pair (no mark yet) or a switch the account's
// next opening finishes: never one new file with one old. From the deletion of this document on,
// only the file reference, the container and the group are used. A failed placing reopens the
// account as it stands.
void VRLCompte::ChangeHistoryDate()
{
    VRLContainer* container = TheContainer;
    if (container == nullptr)
        return;
    const int32_t current = GetHistoryDate();
    if (!GetAccountModuleServices().RunHistoriqueAssistant())
        return;
    Str255 prompt = Str255::FromStringTable(kQuestionsList, current == 0 ? kTextHistoryFirstPrompt
                                                                         : kTextHistoryChangePrompt);
    uint8_t dateText[kPStringMax + 1];
    if (current != 0)
        ReplacePlaceholder(prompt.GetPtr(), 1, DateToPString(current, dateText));
    Str255 answer;
    if (!AskText(prompt, answer))
        return;
    // An empty answer is no history date; any other must be one whole date.
    int32_t date = 0;
    if (answer.GetLength() > 0 && !ReadAnsweredDate(answer, date))
        return;
    if (date == GetHistoryDate())
        return;

    if (!FilesTakeWholeCopy())
        return;
    CPFileSpec file;
    GetFileSpec(file);
    const CPFileSpec temporary = PairTemporarySpec(file);
    CPDialDialog progress(kProgressList, kTextProgress, 0, 0);
    try {
        DiscardTemporaryPair(file);
        SaveCopyTo(temporary, &progress, 0, date);
        // The copy takes the account's place: it is the account, with its identity.
        WriteCompteFileIdentity(temporary, GetIdentity());
    } catch (...) {
        // Not written whole: the account stays open as it is, and no copy is left beside it.
        DiscardTemporaryPair(file);
        TellNotWritten(file);
        return;
    }
    delete this;
    bool placed = true;
    try {
        container->PlaceDocumentFiles(file);
    } catch (...) {
        // The old pair, or a marked switch its opening below finishes.
        placed = false;
        TellNotWritten(file);
    }
    if (CurrentGroupe != nullptr)
        CurrentGroupe->OpenCompteFile(file);
    if (!placed)
        return;
    if (date == 0) {
        ShowMessageById(kQuestionsList, kTextHistoryRemoved);
        return;
    }
    Str255 message = Str255::FromStringTable(kQuestionsList, kTextHistoryChanged);
    ReplacePlaceholder(message.GetPtr(), 1, DateToPString(date, dateText));
    ShowMessage(message);
}

void VRLCompte::WriteLetter()
{
    if (!ChooseContact())
        return;
    WriteFromModele(*this, kModeleCourriers);
}

void VRLCompte::ShowBankIdentity()
{
    WriteFromModele(*this, kModeleRIBs);
}
