// The account's transfer text (".XMD"): the export of the whole account as one "COMPTE" block,
// the transfer file around it, and the entry points of the import.

#include "foundation/CPDialDialog.h"
#include "foundation/CPDialogServices.h"
#include "foundation/CPException.h"
#include "foundation/CPFileSpec.h"
#include "foundation/CPFileStream.h"
#include "foundation/CPHandleStream.h"
#include "foundation/CPResourceSet.h"
#include "foundation/CPResourceStructure.h"
#include "foundation/CPText.h"
#include "foundation/MemoryHandles.h"
#include "foundation/XmdTransferText.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/CompteChangeScope.h"
#include "model/account/CompteImportState.h"
#include "model/account/CompteTransferKeys.h"
#include "model/account/CompteTransferSets.h"
#include "model/account/SmallNoteRecords.h"
#include "model/account/TransferFieldNames.h"
#include "model/account/TransferTextSupport.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLOpDataStructure.h"
#include "model/account/VRLSousOpDataStructure.h"
#include "model/group/VRLUserPreferences.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::string_view kCreator = "VRL3";
constexpr std::string_view kContentType = "COMPTE";
constexpr std::string_view kContentVersion = "2";
constexpr FourCharCode kTransferFileType = FourCharLo(".XMD");

Str255 Key(std::string_view key)
{
    return Str255::FromBytes(key);
}

void RequireOpenGroup()
{
    if (CurrentGroupe == nullptr)
        throw CPException(kCompteTextList, kTextTransferNoGroup);
}

// A Pascal text field as stored, its length held within the field.
Str255 TransferFieldText(const uint8_t* field, uint8_t width)
{
    const size_t length = std::min<size_t>(field[0], size_t(width) - 1);
    return Str255::FromBytes({reinterpret_cast<const char*>(field + 1), length});
}

std::string HandleBytes(Handle handle)
{
    if (handle == nullptr)
        return {};
    const uint8_t* data = LockHandle(handle);
    std::string bytes(reinterpret_cast<const char*>(data), size_t(GetHandleSize(handle)));
    UnlockHandle(handle);
    return bytes;
}

class CompteTextWriter {
public:
    CompteTextWriter(VRLCompte& compte, CPStream& stream, int16_t depth, int8_t form)
        : mCompte(compte), mStream(stream), mLevel(depth), mForm(form)
    {
    }

    void Write()
    {
        CollectHistoryPart();
        WriteXmdOpenTag(mStream, mLevel, Key(kTransferTagCompte), mForm);
        WriteSettings();
        WriteRecordSets();
        WriteNotes();
        WriteOperations();
        WriteXmdCloseTag(mStream, mLevel, Key(kTransferTagCompte), mForm);
    }

private:
    void Element(std::string_view key, const Str255& value)
    {
        WriteXmdElement(mStream, mLevel, Key(key), value, mForm);
    }
    void Number(std::string_view key, int32_t value)
    {
        WriteXmdIntElement(mStream, mLevel, Key(key), value, mForm);
    }
    void Flag(std::string_view key, bool value)
    {
        WriteXmdBoolElement(mStream, mLevel, Key(key), value, mForm);
    }
    // Asked of the open group for each amount, as the group may change them.
    void Amount(std::string_view key, double value)
    {
        WriteXmdNumberElement(mStream, mLevel, Key(key), value, CurrentGroupe->GetAmountDecimals(), mForm);
    }

    void WriteSettings()
    {
        Str255 text;
        Element(kTransferKeyNom, mCompte.GetFileName(text));
        Number(kTransferKeyType, mCompte.GetCompteType());
        WritePasswordFlag();
        const FourCharCode devise = mCompte.GetDeviseCode();
        Element(kTransferKeyDevise, devise == 0 ? Str255() : Str255::FromFourCharCode(devise));

        // The opening balances carry the history part's operations, which the text carries as
        // operations: the opening written is the account's before them.
        MontantSet report;
        report.Clear();
        mCompte.GetReport(report);
        for (const HistoryOperation& kept : mHistory)
            report.AddAtState(kept.operation.state, -kept.operation.amount);
        const std::span<const std::string_view> reportKeys = GetTransferReportKeys();
        for (size_t state = 0; state < reportKeys.size(); ++state)
            Amount(reportKeys[state], report.AtState(uint8_t(state)));

        VRLOwnerAddress owner;
        BankInfo bank;
        RemiseSettings remise;
        mCompte.GetOwnerAddress(ClearAddressLines(owner));
        mCompte.GetBankInfo(InitBankInfo(bank));
        mCompte.GetRemiseSettings(InitRemiseSettings(remise));
        for (const TransferTextField& field : GetTransferTextFields())
            Element(field.key, TransferFieldText(TransferTextFieldIn(field, owner, bank, remise), field.width));
        const std::span<const std::string_view> flagKeys = GetTransferRemiseFlagKeys();
        for (size_t flag = 0; flag < flagKeys.size(); ++flag)
            Flag(flagKeys[flag], TransferRemiseFlag(remise, int(flag)) != 0);

        OperationDefaults defaults;
        mCompte.GetDefaultValues(defaults);
        for (const TransferDefaultField& field : GetTransferDefaultFields())
            Number(field.key, GetTransferDefault(defaults, field));

        EcheancierAlerts alerts;
        mCompte.GetEcheancierPrefs(InitEcheancierAlerts(alerts));
        const std::span<const std::string_view> thresholdKeys = GetTransferThresholdKeys();
        for (size_t entry = 0; entry < thresholdKeys.size(); ++entry) {
            const EcheancierAlert& alert = TransferThreshold(alerts, int(entry));
            if (alert.enabled != 0)
                Amount(thresholdKeys[entry], alert.amount);
        }

        Flag(kTransferKeyTVA, mCompte.IsSaisieTVA());
        Flag(kTransferKeyTitres, mCompte.IsCompteTitres());
        Flag(kTransferKeyGenererAuto, mCompte.GetGenererAuto());
    }

    // Only whether there is a password; the scratch copy is wiped at once.
    void WritePasswordFlag()
    {
        Str255 password;
        const bool hasPassword = mCompte.GetPassword(password);
        std::memset(password.GetPtr(), 0, sizeof(uint8_t) * (kPStringMax + 1));
        Flag(kTransferKeyPassword, hasPassword);
    }

    void WriteRecordSets()
    {
        for (const CompteTransferSet& set : GetCompteTransferSets()) {
            const std::unique_ptr<CPResourceStructure> descriptor = set.makeDescriptor(mCompte);
            WriteXmdResourceSet(mStream, mLevel, set.type, *descriptor, mForm);
        }
    }

    void WriteNotes()
    {
        CPResourceSet& notes = mCompte.GetNotesTextSet();
        const int16_t count = notes.Count();
        WriteXmdOpenTagWithCount(mStream, mLevel, Key(kTransferTagNotes), count, mForm);
        for (int16_t position = 1; position <= count; ++position) {
            const int16_t id = notes.IdAt(position, true);
            Str255 name;
            notes.GetName(id, name);
            std::string bytes(size_t(std::max<int32_t>(notes.GetSize(id), 0)), '\0');
            if (!bytes.empty())
                notes.ReadRecord(id, bytes.data(), int32_t(bytes.size()));
            WriteXmdOpenTag(mStream, mLevel, Key(kTransferTagResource), mForm);
            Number(kTransferTagId, id);
            Element(kTransferTagName, name);
            WriteXmdNoteBlock(mStream, mLevel, bytes, mForm);
            WriteXmdCloseTag(mStream, mLevel, Key(kTransferTagResource), mForm);
        }
        WriteXmdCloseTag(mStream, mLevel, Key(kTransferTagNotes), mForm);
    }

    void WriteOperations()
    {
        const VRLOpDataStructure operationDescriptor(mCompte);
        const VRLSousOpDataStructure sousOperationDescriptor(mCompte);
        const TransferFieldNames operationFields(operationDescriptor);
        const TransferFieldNames sousOperationFields(sousOperationDescriptor);
        // Every operation the file stores: the history part's (before the working history date,
        // not loaded) first, then the loaded ones.
        WriteXmdOpenTagWithCount(mStream, mLevel, Key(kTransferTagOperations),
                                 int32_t(mCompte.GetOperationCount()) + int32_t(mHistory.size()), mForm);
        for (const HistoryOperation& kept : mHistory) {
            std::vector<std::pair<const SousOperationRecord*, std::string>> lines;
            for (const SousOperationRecord& line : kept.lines)
                lines.emplace_back(&line, NoteBytesById(line.reserved162));
            WriteOperation(operationFields, sousOperationFields, kept.operation,
                           NoteBytesById(kept.operation.noteRef), lines);
        }
        OperationRecord operation;
        InitOperation(operation);
        int32_t position = 0;
        for (bool more = mCompte.GetFirstOperation(operation, position); more;
             more = mCompte.GetNextOperation(operation, position)) {
            const std::vector<SplitLine> splitLines = SplitLinesOf(operation, position);
            std::vector<std::pair<const SousOperationRecord*, std::string>> lines;
            for (const SplitLine& line : splitLines)
                lines.emplace_back(&line.record,
                                   NoteBytes(line.record.reserved162, kSmallNoteOwnerSousOperation, position,
                                             line.position));
            WriteOperation(operationFields, sousOperationFields, operation,
                           NoteBytes(operation.noteRef, kSmallNoteOwnerOperation, position, 0), lines);
        }
        WriteXmdCloseTag(mStream, mLevel, Key(kTransferTagOperations), mForm);
    }

    // One operation, its note and its split lines with theirs.
    void WriteOperation(const TransferFieldNames& operationFields,
                        const TransferFieldNames& sousOperationFields, const OperationRecord& operation,
                        const std::string& note,
                        const std::vector<std::pair<const SousOperationRecord*, std::string>>& lines)
    {
        WriteXmdOpenTag(mStream, mLevel, Key(kTransferTagOperation), mForm);
        operationFields.WriteData(mStream, mLevel, &operation, mForm);
        WriteXmdNoteBlock(mStream, mLevel, note, mForm);
        // The count written is that of the blocks that follow, so that the text reads back.
        WriteXmdOpenTagWithCount(mStream, mLevel, Key(kTransferTagSousOps), int32_t(lines.size()), mForm);
        for (const auto& [line, lineNote] : lines) {
            WriteXmdOpenTag(mStream, mLevel, Key(kTransferTagSousOp), mForm);
            sousOperationFields.WriteData(mStream, mLevel, line, mForm);
            WriteXmdNoteBlock(mStream, mLevel, lineNote, mForm);
            WriteXmdCloseTag(mStream, mLevel, Key(kTransferTagSousOp), mForm);
        }
        WriteXmdCloseTag(mStream, mLevel, Key(kTransferTagSousOps), mForm);
        WriteXmdCloseTag(mStream, mLevel, Key(kTransferTagOperation), mForm);
    }

    // The operations of the history part with their split lines, as the file stores them.
    struct HistoryOperation {
        OperationRecord operation;
        std::vector<SousOperationRecord> lines;
    };
    class HistoryCollector : public VRLCompte::HistoryPartVisitor {
    public:
        explicit HistoryCollector(std::vector<HistoryOperation>& kept) : mKept(kept) {}
        VRLCompte::HistoryVisit Operation(OperationRecord& operation) override
        {
            mKept.push_back({operation, {}});
            return VRLCompte::HistoryVisit::kGoOn;
        }
        VRLCompte::HistoryVisit SousOperation(const OperationRecord&, SousOperationRecord& line) override
        {
            mKept.back().lines.push_back(line);
            return VRLCompte::HistoryVisit::kGoOn;
        }

    private:
        std::vector<HistoryOperation>& mKept;
    };
    void CollectHistoryPart()
    {
        HistoryCollector collector(mHistory);
        mCompte.VisitHistoryPart(collector);
    }

    struct SplitLine {
        SousOperationRecord record;
        int32_t position;
    };

    // The split lines of an operation in storage order, as many as it counts. They are stored
    // after their operation, so the walk starts there and stops at the count; only a count that
    // this does not reach walks the whole storage.
    std::vector<SplitLine> SplitLinesOf(const OperationRecord& operation, int32_t position)
    {
        std::vector<SplitLine> lines;
        if (operation.splitCount <= 0)
            return lines;
        SplitLine line{};
        line.position = position;
        while (int32_t(lines.size()) < operation.splitCount &&
               mCompte.GetNextSousOperation(operation.header.number, line.record, line.position))
            lines.push_back(line);
        if (int32_t(lines.size()) == operation.splitCount)
            return lines;
        lines.clear();
        for (bool more = mCompte.GetFirstSousOperation(operation.header.number, line.record, line.position);
             more && int32_t(lines.size()) < operation.splitCount;
             more = mCompte.GetNextSousOperation(operation.header.number, line.record, line.position))
            lines.push_back(line);
        return lines;
    }

    std::string NoteBytes(int16_t noteId, FourCharCode owner, int32_t position, int32_t sousPosition)
    {
        CPText text;
        VRLSmallNoteInfos infos;
        InitSmallNoteInfos(infos);
        std::string bytes;
        if (noteId != 0 && mCompte.GetSmallNote(owner, position, sousPosition, text, infos))
            bytes = HandleBytes(text.GetCharacters());
        return bytes;
    }
    // A note of the history part, whose records the walks do not reach: read by its id.
    std::string NoteBytesById(int16_t noteId)
    {
        if (noteId == 0)
            return {};
        Handle handle = ReadSmallNoteHandle(mCompte.GetSmallNotesTextSet(), noteId);
        std::string bytes = HandleBytes(handle);
        if (handle != nullptr)
            DisposeHandle(handle);
        return bytes;
    }

    VRLCompte& mCompte;
    CPStream& mStream;
    int16_t mLevel;
    int8_t mForm;
    std::vector<HistoryOperation> mHistory;
};

// Whether the account holds an operation, loaded or in its history part.
bool HoldsOperations(VRLCompte& compte)
{
    if (compte.GetOperationCount() > 0)
        return true;
    class Finder : public VRLCompte::HistoryPartVisitor {
    public:
        VRLCompte::HistoryVisit Operation(OperationRecord&) override
        {
            found = true;
            return VRLCompte::HistoryVisit::kStop;
        }
        VRLCompte::HistoryVisit SousOperation(const OperationRecord&, SousOperationRecord&) override
        {
            return VRLCompte::HistoryVisit::kStop;
        }
        bool found = false;
    } finder;
    compte.VisitHistoryPart(finder);
    return finder.found;
}

} // namespace

void VRLCompte::ExportToText(CPStream& stream, int16_t depth, uint8_t form)
{
    RequireOpenGroup();
    XmdBufferedWriter buffered(stream);
    CompteTextWriter(*this, buffered, depth, int8_t(form)).Write();
    buffered.Flush();
}

void VRLCompte::ExportTransferFile()
{
    RequireOpenGroup();
    Str255 name;
    GetFileName(name);
    CPFileSpec chosen;
    bool exists = false;
    if (!AskSaveFileSpec(Str255(), name, nullptr, kTransferFileType, chosen, exists))
        return;

    // The whole text is made first and replaces the chosen file only when complete, so a
    // failure leaves the old file as it was.
    CPHandleStream text{true, true};
    WriteXmdHeader(text, Key(kCreator), Key(kContentType), Key(kContentVersion), kXmdFormWin);
    ExportToText(text, 1, uint8_t(kXmdFormWin));
    WriteXmdEnd(text, kXmdFormWin);

    ReplaceXmdFile(chosen, text);
}

bool VRLCompte::ImportTransferFile(const CPFileSpec& file)
{
    RequireOpenGroup();
    CPHandleStream stream{true, true};
    int8_t form = kXmdFormWin;
    if (!ReadXmdTransferFile(file, stream, kContentType, kContentVersion, kCompteMessageList,
                             kTextTransferRefused, form))
        return false;
    if (!ImportFromText(stream, uint8_t(form)))
        return false;
    return IsXmdSourceAccepted(stream, form);
}

bool VRLCompte::ImportFromText(CPStream& stream, uint8_t form)
{
    RequireOpenGroup();
    // One command: what it reads is stored at its end, its records with one journal rather than
    // each change of the ".RSC" with its own.
    const CompteCommandScope command(*this);
    CPDialDialog progress(kCompteTextList, kTextTransferImportProgress, 0, 0);
    CompteImportState state(*this, stream, int8_t(form));
    state.keepsAccount = HoldsOperations(*this);
    if (stream.GetLength() <= 0)
        return false;
    if (!state.ReadToken() || !state.IsOpening(kTransferTagCompte))
        return false;

    const std::span<const CompteImportRow> chain = GetCompteImportChain();
    for (;;) {
        if (state.atEnd || !state.ReadToken())
            return false;
        progress.SetProgress(int16_t(int64_t(stream.GetPos()) * 100 / stream.GetLength()));
        const auto row = std::find_if(chain.begin(), chain.end(), [&state](const CompteImportRow& candidate) {
            return state.Matches(candidate.kind, candidate.name);
        });
        if (row == chain.end())
            continue;
        switch (row->handler(state, row->argument)) {
        case ImportOutcome::kGoOn:
            break;
        case ImportOutcome::kFailed:
            return false;
        case ImportOutcome::kCompleted:
            return true;
        }
    }
}
