#include "modules/register/VRLListImportFileAction.h"

#include "foundation/CPActionHandler.h"
#include "foundation/CPException.h"
#include "foundation/CPFileStream.h"
#include "foundation/CPHandleStream.h"
#include "foundation/CPImExStructure.h"
#include "foundation/CPTabCrStream.h"
#include "foundation/ForeignText.h"
#include "foundation/Str255.h"
#include "model/account/AccountRecords.h"
#include "model/account/CompteIdentity.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLCompteHeader.h"
#include "model/account/VRLOpDataStructure.h"
#include "modules/statements/formats/QIFReader.h"
#include "platform/win/VRLWinCompteReader.h"
#include "port/sys/Files.h"
#include "ui/dialogs/CPImExDlgStructure.h"
#include "ui/dialogs/CPImportDialog.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int16_t kUndoTextList = 405;
constexpr int16_t kUndoImport = 7; // 40507 "Annuler Importer"
constexpr int16_t kRedoImport = 6; // 40506 "Refaire Importer"

constexpr int16_t kTransferTextList = 429;
constexpr int16_t kUnexpectedContent = 51; // 42951 "Le contenu ou la version de ce fichier ne…"
constexpr int16_t kNoBankTransaction = 54; // 42954 "Ce fichier QIF ne contient aucune opération bancaire…"
constexpr int16_t kNoBankSection = 56; // 42956 "… ses sections sont de type ^1 : seules les sections…"
constexpr int16_t kUnknownType = 57;   // 42957 "Ce fichier n'est pas d'un type que le registre importe…"
constexpr int16_t kNotQif = 58;        // 42958 "Ce fichier n'est pas un texte QIF…"
constexpr int16_t kEmptyFile = 59;     // 42959 "Ce fichier est vide : rien n'a été importé."
constexpr int16_t kImportOwnCompte = 65; // 42965 "Le fichier « ^1 » est celui de ce compte…"
constexpr int16_t kImportCompteHeld = 66; // 42966 "Le fichier « ^1 » n'est pas lu : son compte est ouvert…"
constexpr int16_t kImportCompteNotWhole = 67; // 42967 "Le fichier « ^1 » n'est pas lu : … mode texte…"

constexpr FourCharCode kTypeText = FourCharLo(".TXT");
constexpr FourCharCode kTypeQif = FourCharLo(".QIF");
constexpr FourCharCode kTypeCompte = FourCharLo(".CPT");
constexpr FourCharCode kTypeTransfer = FourCharLo(".XMD");

FourCharCode UpperType(const CPFileSpec& file)
{
    CPFileStream stream(file);
    return stream.GetFileType(true);
}

[[noreturn]] void RefuseContent()
{
    throw CPException(kExceptionMessage, kTransferTextList, kUnexpectedContent);
}

// Whether the file begins with an account's header block.
bool HasCompteHeader(const CPFileSpec& file)
{
    CPFileStream bytes(file);
    bytes.Open(kPermissionRead);
    CompteFileHeader header;
    int32_t count = int32_t(sizeof header);
    bytes.Seek(0, kSeekFromStart);
    bytes.Read(&header, count);
    return count == int32_t(sizeof header) && header.header.magic == kStoredRecordMagic &&
           header.header.kind == kBlockKindCompteHeader;
}

// Whether every block after the header, up to the end marker (what follows it is the totals'
// snapshot), is one an account stores, whole: a copy made in text mode (each line end turned into
// CR LF) or cut shifts them, and nothing of it would read.
bool HasWholeCompteBlocks(const CPFileSpec& file)
{
    CPFileStream bytes(file);
    bytes.Open(kPermissionRead);
    const int32_t length = bytes.GetLength();
    if (length < kCompteHeaderBlockSize)
        return false;
    std::vector<uint8_t> area(size_t(length - kCompteHeaderBlockSize));
    int32_t count = int32_t(area.size());
    bytes.Seek(kCompteHeaderBlockSize, kSeekFromStart);
    if (count > 0)
        bytes.Read(area.data(), count);
    if (count != int32_t(area.size()))
        return false;
    for (size_t at = 0; at < area.size(); at += kStoredBlockSize) {
        StoredRecordHeader block;
        if (area.size() - at < sizeof block)
            return false;
        std::memcpy(&block, area.data() + at, sizeof block);
        if (block.magic != kStoredRecordMagic)
            return false;
        if (block.kind == kBlockKindEnd)
            return true;
        if ((block.kind != kBlockKindOperation && block.kind != kBlockKindSousOperation) ||
            area.size() - at < size_t(kStoredBlockSize))
            return false;
    }
    return true;
}

// The whole file read once into memory, in Windows-1252 (UTF-8 when its bytes are): the text is
// then read field by field without a call to the system for each. An empty file is said so.
void ReadWholeText(const CPFileSpec& file, CPHandleStream& memory)
{
    CPFileStream bytes(file);
    bytes.Open(kPermissionRead);
    if (bytes.GetLength() <= 0)
        throw CPException(kExceptionMessage, kTransferTextList, kEmptyFile);
    ReadForeignStream(bytes, memory);
}

// The section types of a QIF text without bank transactions, joined for the message.
std::string JoinedTypes(const std::vector<std::string>& types)
{
    constexpr size_t kShown = 60;
    std::string joined;
    for (const std::string& type : types)
        joined += (joined.empty() ? "" : ", ") + type;
    if (joined.size() > kShown) {
        joined.resize(kShown);
        joined += "...";
    }
    return joined;
}

} // namespace

VRLListImportFileAction::VRLListImportFileAction(VRLCompteList& list, const CPFileSpec& file)
    : VRLCompteListImportAction(list, kUndoTextList, kUndoImport, kUndoTextList, kRedoImport), mFile(file)
{
}

bool VRLListImportFileAction::DoCommand()
{
    switch (UpperType(mFile)) {
    case kTypeTransfer:
        return ImportTransferFile(mFile);
    case kTypeQif:
        return ImportQifFile(mFile);
    case kTypeCompte:
        return ImportCompteFile(mFile);
    case kTypeText:
        return IsQifName(mFile) ? ImportQifFile(mFile) : ImportTextFile(mFile);
    default:
        // Neither QIF, text, account nor transfer text: the types read are said, nothing changed.
        throw CPException(kExceptionMessage, kTransferTextList, kUnknownType);
    }
}

bool VRLListImportFileAction::IsQifName(const CPFileSpec& file)
{
    const std::string_view name = PStringView(file.name);
    return name.size() > 4 && EqualWin1252NoCase(name.substr(name.size() - 4), ".qif");
}

bool VRLListImportFileAction::IsTransferFile(const CPFileSpec& file)
{
    return UpperType(file) == kTypeTransfer;
}

bool VRLListImportFileAction::ImportTextFile(const CPFileSpec& file)
{
    CPHandleStream bytes(true, true);
    ReadWholeText(file, bytes);
    CPTabCrStream text(bytes, false);
    const VRLOpDataStructure description(GetCompte());
    CPImportDialog dialog;
    const int32_t lines = text.CountLines(true);
    PrepareImportDialog(dialog, description, text);
    if (!RunTextDialog(dialog, int16_t(std::min<int32_t>(lines, INT16_MAX)), text))
        return false;
    const CPImExDlgStructure mapping(&dialog);
    CPTabCrStream rows(bytes, false);
    rows.Seek(0, kSeekFromStart);
    return ImportRows(mapping, rows, mapping.HasColumnNames());
}

bool VRLListImportFileAction::RunTextDialog(CPImportDialog& dialog, int16_t recordCount, CPTabCrStream& text)
{
    return dialog.RunWithStream(recordCount, &text);
}

bool VRLListImportFileAction::ImportQifFile(const CPFileSpec& file)
{
    CPHandleStream bytes(true, true);
    ReadWholeText(file, bytes);
    CPTabCrStream text(bytes, false);
    text.Seek(0, kSeekFromStart);
    // Other programs write their dates month first: the analysis of the whole text tells.
    uint8_t layout = kQIFLayoutStandard;
    uint8_t monthFirst = 0;
    const bool qif = IsQIFFile(text, &layout, &monthFirst);
    if (ImportQif(text, monthFirst != 0))
        return true;
    // Nothing to import: a text that is not QIF is said so, a QIF text to hold no bank
    // transactions.
    if (!qif)
        throw CPException(kExceptionMessage, kTransferTextList, kNotQif);
    const std::vector<std::string>& types = GetQifSectionTypes();
    if (types.empty())
        throw CPException(kExceptionMessage, kTransferTextList, kNoBankTransaction);
    // Its sections named, and that bank sections are the ones read.
    Str255 message = Str255::FromStringTable(kTransferTextList, kNoBankSection);
    ReplacePlaceholder(message.GetPtr(), 1, Str255::FromBytes(JoinedTypes(types)).GetPtr());
    throw CPException(message.GetPtr());
}

bool VRLListImportFileAction::ImportTransferFile(const CPFileSpec& file)
{
    // Not undoable: it ends what could be undone on the account, in every window.
    const CPActionHandler::NotUndoableScope notUndoable;
    GetCompte().ImportTransferFile(file);
    return false;
}

bool VRLListImportFileAction::ImportCompteFile(const CPFileSpec& file)
{
    // The account's own file, whatever path names it, is never read into it.
    if (GetCompte().IsFile(file))
        throw CPException(TextNamingFile(kTransferTextList, kImportOwnCompte, file).GetPtr());
    // The pair this very account kept aside (its identity, whatever its name): only what it lacks.
    const CompteIdentity identity = ReadCompteFileIdentity(file);
    const bool keptAside = identity != CompteIdentity{} && identity == GetCompte().GetIdentity();
    std::unique_ptr<VRLWinCompteReader> reader;
    try {
        // The pair is checked before its reader holds it: a file that is not an account adds nothing.
        if (!HasCompteHeader(file))
            RefuseContent();
        if (!HasWholeCompteBlocks(file))
            throw CPException(TextNamingFile(kTransferTextList, kImportCompteNotWhole, file).GetPtr());
        reader = std::make_unique<VRLWinCompteReader>(file);
    } catch (const CPException& failure) {
        // An account open here or in another program holds its files: said naming it.
        if (failure.GetCode() == int32_t(port::kErrorSharingViolation))
            throw CPException(TextNamingFile(kTransferTextList, kImportCompteHeld, file).GetPtr());
        throw;
    }
    return keptAside ? ImportKeptAside(*reader, file) : ImportCompte(*reader);
}
