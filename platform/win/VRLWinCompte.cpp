#include "platform/win/VRLWinCompte.h"

#include "foundation/CPDialDialog.h"
#include "foundation/CPDialogServices.h"
#include "foundation/CPErrorCode.h"
#include "foundation/CPException.h"
#include "foundation/CPFileStream.h"
#include "foundation/CPHandleStream.h"
#include "foundation/CPHeldWritesStream.h"
#include "foundation/CPResourceSet_T.h"
#include "foundation/CPStreamResourceStorage.h"
#include "foundation/DateFunctions.h"
#include "foundation/FileAliases.h"
#include "foundation/FilePairFunctions.h"
#include "foundation/MemoryHandles.h"
#include "foundation/NotStoredTexts.h"
#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"
#include "foundation/SystemUtilities.h"
#include "model/account/AccountFilterSets.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/CompteChangeScope.h"
#include "model/account/CompteIdentity.h"
#include "model/account/OperationReader.h"
#include "model/account/PendingVirementEvents.h"
#include "model/account/ScrambleFunctions.h"
#include "model/account/VRLCompteOpAutosSet.h"
#include "model/account/VRLCompteTargetsSet.h"
#include "model/account/VRLCompteTotaux.h"
#include "model/group/VRLContainer.h"
#include "model/group/VRLUserPreferences.h"
#include "platform/win/ClosedCompteWrites.h"
#include "platform/win/CompteAreaRepair.h"
#include "platform/win/CompteCommandJournal.h"
#include "platform/win/VRLWinCompteReader.h"
#include "port/sys/Files.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <unordered_map>

namespace {

constexpr uint16_t kMaxCounter = 0xFFFF;
constexpr double kTotalsTolerance = 0.1;
constexpr double kFictiveThreshold = 0.0001;

void LogFailure(const char* step)
{
    std::fprintf(stderr, "VRLWinCompte: %s failed while closing\n", step);
}

// Runs one step of the closing sequence; a failure is logged and the sequence goes on. Answers the
// failure's error (0: none).
template <typename Step> int32_t CloseStep(const char* name, Step step)
{
    try {
        step();
        return 0;
    } catch (const CPException& failure) {
        LogFailure(name);
        return failure.GetCode() != 0 ? failure.GetCode() : int32_t(port::kErrorGeneralFailure);
    } catch (const CPErrorCode& failure) {
        LogFailure(name);
        return failure.code != 0 ? failure.code : int32_t(port::kErrorGeneralFailure);
    } catch (...) {
        LogFailure(name);
        return int32_t(port::kErrorGeneralFailure);
    }
}

CPException CompteReadProblem()
{
    return CPException(kWinCompteErrorsList, kTextCompteReadProblem);
}

// 49013: the file was cut under the open document, naming the account.
CPException CompteFileCutProblem(const CPFileSpec& spec)
{
    Str255 message = Str255::FromStringTable(kWinCompteFilesList, kTextCompteFileCut);
    ReplacePlaceholder(message.GetPtr(), 1, spec.name);
    return CPException(message.GetPtr());
}

constexpr int16_t kTextNotACompte = 4;              // 49004 "Le fichier « ^1 » n'est pas un compte…"
constexpr int16_t kTextCompteWithoutResources = 14; // 49014 "… son fichier ^1.RSC est absent…"
constexpr int16_t kTextCompteFileEmpty = 15;        // 49015 "Le fichier « ^1 » est vide…"

// An existing file that is no account (empty, another program's bytes) or an account without its
// ".RSC" is refused naming it, before either file is opened to be written; an account file whose
// header shows it is one goes on to the check of its blocks (and their repair).
void RefuseFileThatIsNoCompte(const CPFileSpec& file, const CPFileSpec& resources)
{
    CPFileStream bytes(file);
    bytes.Open(kPermissionRead);
    const int32_t length = bytes.GetLength();
    if (length <= 0)
        throw CPException(TextNamingFile(kWinCompteFilesList, kTextCompteFileEmpty, file).GetPtr());
    StoredRecordHeader header;
    int32_t count = int32_t(std::min<size_t>(sizeof header, size_t(length)));
    bytes.Seek(0, kSeekFromStart);
    bytes.Read(&header, count);
    const bool marked = count >= int32_t(offsetof(StoredRecordHeader, kind) + 1) &&
                        header.magic == kStoredRecordMagic && header.kind == kBlockKindCompteHeader;
    if (!marked)
        throw CPException(TextNamingFile(kWinCompteFilesList, kTextNotACompte, file).GetPtr());
    if (!CPFileStream(resources).Exists()) {
        Str255 message = TextNamingFile(kWinCompteFilesList, kTextCompteWithoutResources, file);
        ReplacePlaceholder(message.GetPtr(), 2, file.name);
        throw CPException(message.GetPtr());
    }
}

} // namespace

VRLWinCompte::VRLWinCompte(void* owner, const CPFileSpec& file, bool noSnapshot)
    : VRLCompte(owner), mSpec(file), mNoSnapshot(noSnapshot),
      mHeader([this](const uint8_t* block, int32_t size) { WriteHeaderBlock(block, size); })
{
}

VRLWinCompte::~VRLWinCompte()
{
    CloseSequence();
}

void VRLWinCompte::CloseWritten()
{
    if (const int32_t failure = CloseSequence())
        ThrowErrorCode(failure);
}

int32_t VRLWinCompte::CloseSequence()
{
    if (mSequenceRun)
        return 0;
    mSequenceRun = true;
    int32_t first = 0;
    const auto step = [&first](const char* name, auto run) {
        const int32_t failure = CloseStep(name, run);
        if (first == 0)
            first = failure;
    };
    step("the command's writes", [this] { LeaveCommand(); });
    step("the files' place", [this] { LookAtFilesAtClose(); });
    step("Close", [this] { Close(); });
    // A failed or cancelled opening leaves the files as they were: no snapshot, no settings.
    if (mOpened) {
        step("the totals snapshot", [this] { SaveTotalsSnapshot(); });
        step("the settings", [this] {
            if (!SaveSettings())
                ThrowErrorCode(int32_t(port::kErrorGeneralFailure));
        });
    }
    step("the record sets", [this] { DeleteSets(); });
    step("the storage", [this] { mStorage.reset(); });
    // What this run leaves of the files, for its next meeting of them.
    if (mOpened && !mCommandLost && !mPutBackUnsaid && mCompteStream != nullptr && mResourceStream != nullptr)
        NoteCompteFilesLeft(mSpec, *mCompteStream, *mResourceStream);
    // A file's close that fails is said by the stream's own close, which raises.
    step("the resource file", [this] {
        mResourceHeld.reset();
        if (mResourceStream != nullptr)
            mResourceStream->Close();
        mResourceStream.reset();
    });
    step("the account file", [this] {
        mCompteHeld.reset();
        if (mCompteStream != nullptr)
            mCompteStream->Close();
        mCompteStream.reset();
    });
    // Memory went ahead of the files (a command not stored): what the group shows of the account
    // is what its files hold, now that they are let go, whether or not it opens again from them.
    if (mCommandLost && CurrentGroupe != nullptr)
        step("the group's figures", [this] { CurrentGroupe->FollowCompteFiles(mSpec); });
    return first;
}

// Opening

void VRLWinCompte::Initialise(bool flag, bool useSavedTotals)
{
    // What the opening wrote (a repair, a header) is the program's own.
    const OwnWritesStamp stamp;
    const FileFailureWatch watch;
    try {
        OpenPair(flag, useSavedTotals);
    } catch (...) {
        if (mDamageFound)
            NoteFileDamaged(true);
        // A new account is made whole or not at all: what its making wrote goes, and the
        // failure is said naming the account and why.
        if (mMadeNow) {
            RemoveMadePair();
            RaiseNotMade(mSpec, watch);
        }
        throw;
    }
    NoteFileDamaged(false);
}

void VRLWinCompte::OpenPair(bool flag, bool useSavedTotals)
{
    // A copy switched into place only in part is finished (or dropped) before the pair is read.
    CompletePairSwitch(mSpec);
    // Events the command in progress posted while the account was closed.
    StoreClosedPartOf(mSpec);
    CPFileSpec resourceSpec = mSpec;
    resourceSpec.type = kCompteResourceType;
    mCompteStream = std::make_unique<CPFileStream>(mSpec);
    mResourceStream = std::make_unique<CPFileStream>(resourceSpec);

    const bool isNew = !mCompteStream->Exists();
    if (isNew)
        CreatePair(resourceSpec);
    else
        RefuseFileThatIsNoCompte(mSpec, resourceSpec);
    bool writable = true;
    const FileFailureWatch opening;
    try {
        mCompteStream->Open(kPermissionReadWrite);
        mResourceStream->Open(kPermissionReadWrite);
    } catch (...) {
        // Read again with its group after a group command their files refused (they became
        // read-only, the group reading its own as they are): read as they are, the account taking
        // no write, until it is opened again. An account read again alone is said not open.
        if (isNew || !VRLUserPreferences::sReadingAgain ||
            opening.First() != int32_t(port::kErrorAccessDenied) || CurrentGroupe == nullptr ||
            !static_cast<const VRLSmallNoteHandler&>(*CurrentGroupe).WritesRefused())
            throw;
        mCompteStream->Open(kPermissionRead);
        mResourceStream->Open(kPermissionRead);
        writable = false;
    }
    // The ".CPT" as the opening and the history part read it: the file, or the file with the
    // writes of a command that waits beside it held over it.
    mCompteHeld = std::make_unique<CPHeldWritesStream>(*mCompteStream, [] { return false; });
    // A command's record changes wait with its other writes (VRLWinCompteCommandWrites.cpp).
    mResourceHeld = std::make_unique<CPHeldWritesStream>(*mResourceStream, [this] {
        if (mCommandLost)
            RefuseWriteIntoLostFiles({mResourceStream.get(), mCompteStream.get()});
        if (DeferWrites())
            return true;
        RefuseWriteOutsideCommand();
        return false;
    });
    // An existing file is checked whole, and its repair asked, before anything is written or
    // the record sets (which store their orders when they go) exist: a refused or declined
    // opening leaves both files as they were.
    // Whether the group last knew these files as another version (put back from a backup,
    // replaced while the program looked elsewhere): a transfer whose other side they no longer
    // hold is then said once the opening completes.
    bool filesChangedUnseen = false;
    if (!isNew) {
        filesChangedUnseen = CompteFilesChangedSinceLeft(mSpec, *mCompteStream, *mResourceStream);
        // A command set aside over files put back may leave transfers of earlier days alone as
        // well: said like files found changed.
        if (SettleCommandJournal(writable)) {
            filesChangedUnseen = true;
            NoteCompteFilesPutBack();
        }
        ReadHeader();
        VerifyOperationArea(useSavedTotals);
    }
    mStorage = std::make_unique<CPStreamResourceStorage>(
        *mResourceHeld, isNew ? CPResourceOpening::kMayBeNew : CPResourceOpening::kExisting);
    BuildSets();
    LoadSettings();
    if (isNew) {
        InitNewHeader();
    } else {
        MarkRepairForSync(false);
        StoreVerifiedArea();
        MarkRepairForSync(true);
        // A file made before accounts carried an identity, or whose header older code wrote.
        if (mHeader.Image().identity.IsNone())
            ApplyOpeningHeader([](CompteFileHeader& image) { image.identity = NewCompteIdentity(); });
    }
    VRLCompte::Initialise(flag);

    // A saved snapshot is not trusted whose cash-flow curves disagree with the operations the
    // file holds (their count and sums, checked against the blocks above), or whose securities
    // totals differ from their rebuild: it is rebuilt as a missing one is.
    const auto trusted = [this] {
        VRLCompteTotaux* totaux = GetTotaux();
        return totaux == nullptr ||
               (totaux->CurvesAgreeWith(mHeader.Image().liveCount, mHeader.Image().sommes) &&
                totaux->TitresAgreeWithRebuild());
    };
    const bool rebuild =
        !useSavedTotals || mHeader.Image().rebuildTotals != 0 || !LoadTotalsSnapshot() || !trusted();
    if (rebuild)
        RebuildTotals();
    mSnapshot.clear();
    mSnapshot.shrink_to_fit();
    mOpened = true;
    SetInitialised();
    mPutBackUnsaid = filesChangedUnseen && mRepairWithoutAsking;
    if ((mRepaired && !mRepairWithoutAsking && mRepairFound.Lost()) ||
        (filesChangedUnseen && !mRepairWithoutAsking))
        TellLinksLeftAlone(filesChangedUnseen);
    // Open, the files are the program's to write: no version of them is known until they are let
    // go. The group's closed accounts put back meanwhile are said now, before this one's transfers
    // into them are shown.
    if (writable)
        NoteCompteFilesTaken(mSpec);
    if (!mRepairWithoutAsking)
        TellClosedComptesPutBack(mSpec);
    OpenListModule(0);
}

namespace {

// The operation a stored block holds, when it is a live one.
void VisitLiveOperation(const uint8_t* block, const std::function<void(const OperationRecord&)>& visit)
{
    OperationRecord operation;
    std::memcpy(&operation, block, sizeof operation);
    if (operation.header.kind == kBlockKindOperation && operation.header.flag == kBlockLive &&
        operation.header.number != 0)
        visit(operation);
}

// Each live operation block of an account's file, the part before a history date included: an
// open document's from memory, a closed account's read from its file, through the files the
// command in progress holds when it posted an event into it (one that cannot be read gives
// nothing).
void VisitStoredOperations(VRLUserPreferences& groupe, const CPFileSpec& file,
                           const std::function<void(const OperationRecord&)>& visit)
{
    if (auto* open = dynamic_cast<VRLWinCompte*>(groupe.FindOpenCompteDocumentOfFile(file))) {
        open->VisitStoredBlocks([&visit](const uint8_t* block) { VisitLiveOperation(block, visit); });
        return;
    }
    try {
        if (ClosedCompteWrites* held = VRLWinCompte::HeldClosedCompte(file)) {
            VisitStoredOperationsOf(held->CompteFile(), visit);
            return;
        }
        CPFileStream stream(file);
        stream.Open(kPermissionRead);
        VisitStoredOperationsOf(stream, visit);
    } catch (...) {
    }
}

// An account's records: an open document's, a closed account's read from its ".RSC" (through
// the files the command in progress holds when it posted an event into it); one that cannot be
// read gives nothing.
void VisitCompteRecords(VRLUserPreferences& groupe, const CPFileSpec& file,
                        const std::function<void(CPResourceStorage&)>& visit)
{
    if (VRLCompte* open = groupe.FindOpenCompteDocumentOfFile(file)) {
        visit(open->GetStorage());
        return;
    }
    try {
        if (ClosedCompteWrites* held = VRLWinCompte::HeldClosedCompte(file)) {
            visit(held->Storage());
            return;
        }
        CPFileSpec resourceSpec = file;
        resourceSpec.type = kCompteResourceType;
        CPFileStream stream(resourceSpec);
        stream.Open(kPermissionRead);
        CPStreamResourceStorage storage(stream, CPResourceOpening::kExisting);
        visit(storage);
    } catch (...) {
    }
}

// The links of the transfers whose counterparts wait as events in an account's ".RSC" (named by
// their letter and the transfer's link), to be made at its opening.
void VisitPendingEventLinks(VRLUserPreferences& groupe, const CPFileSpec& file,
                            const std::function<void(int32_t)>& visit)
{
    VisitCompteRecords(groupe, file, [&visit](CPResourceStorage& storage) {
        const uint32_t key = storage.MapType(kEventsType);
        for (int16_t n = 1; n <= storage.Count(key); ++n) {
            Str255 name;
            const std::string_view named = storage.GetName(key, storage.IdAt(key, n), name).View();
            if (named.size() > 1)
                visit(int32_t(std::strtol(std::string(named.substr(1)).c_str(), nullptr, 10)));
        }
    });
}

// The files an account's destinations name (its 'DEST' records' aliases), there or not.
void VisitDestinationFiles(VRLUserPreferences& groupe, const CPFileSpec& file,
                           const std::function<void(const CPFileSpec&)>& visit)
{
    VisitCompteRecords(groupe, file, [&](CPResourceStorage& storage) {
        CPResourceSet_T<CompteTarget> targets(storage);
        for (const auto& target : targets.ReadRecordsInOrder(false)) {
            CPFileSpec named;
            if (target.found && ReadFileAliasTarget(storage, target.record.value, &file, named))
                visit(named);
        }
    });
}

} // namespace

// Each live operation block of a closed account's ".CPT", open in `stream`.
void VisitStoredOperationsOf(CPFileStream& stream, const std::function<void(const OperationRecord&)>& visit)
{
    CompteBlockArea area;
    ReadCompteBlocks(stream, area);
    const uint8_t* data = area.GetData();
    for (int32_t offset = 0; offset + kStoredBlockSize <= area.GetSize(); offset += kStoredBlockSize) {
        const uint8_t kind = data[offset + offsetof(StoredRecordHeader, kind)];
        if (kind != kBlockKindOperation && kind != kBlockKindSousOperation)
            break;
        VisitLiveOperation(data + offset, visit);
    }
}

bool CompteFileSoundAsItStands(const CPFileSpec& file)
{
    try {
        CPFileStream stream(file);
        CompteFileHeader header;
        if (!ReadCompteFileHeader(stream, kPermissionRead, header) || header.workingAreaOffset < 0)
            return false;
        const int64_t start = int64_t(kCompteHeaderBlockSize) + header.workingAreaOffset;
        const int64_t length = stream.GetLength();
        if (start > length)
            return false;
        std::vector<uint8_t> bytes(size_t(length - start));
        stream.Seek(int32_t(start), kSeekFromStart);
        int32_t count = int32_t(bytes.size());
        stream.Read(bytes.data(), count);
        if (count != int32_t(bytes.size()))
            return false;
        // The blocks run to the end marker, which the totals' snapshot follows (of its own
        // length), or to the file's end.
        int32_t end = -1;
        for (int32_t offset = 0; offset + int32_t(sizeof(StoredRecordHeader)) <= count; offset += kStoredBlockSize) {
            StoredRecordHeader block;
            std::memcpy(&block, bytes.data() + offset, sizeof block);
            if (block.magic != kStoredRecordMagic)
                return false;
            if (block.kind == kBlockKindEnd) {
                end = offset;
                break;
            }
            if (offset + kStoredBlockSize > count)
                return false;
        }
        if (end < 0) {
            if (count % kStoredBlockSize != 0)
                return false;
            end = count;
        }
        const CompteAreaRepair repair = PlanCompteAreaRepair(bytes.data(), end, header.numberCounter);
        const MontantSet sums = header.sommes;
        const auto near = [](double a, double b) { return std::fabs(a - b) <= kTotalsTolerance; };
        return repair.count == header.liveCount && repair.blocks.empty() &&
               near(repair.sums.prevu, sums.prevu) && near(repair.sums.engage, sums.engage) &&
               near(repair.sums.pointe, sums.pointe);
    } catch (...) {
        return false;
    }
}

void TellClosedComptesPutBack(const CPFileSpec& opened)
{
    VRLUserPreferences* groupe = CurrentGroupe;
    int16_t own = 0;
    if (groupe == nullptr || !groupe->FindCompteRefOfFile(opened, own))
        return;
    for (int16_t position = 1; position <= groupe->GetCompteCount(); ++position) {
        // A file known damaged (its repair declined or failed) is said by its own opening.
        UserCompte reference;
        InitUserCompte(reference);
        CPFileSpec file;
        if (!groupe->ReadCompteRefAt(position, reference) || reference.fileDamaged != 0 ||
            !groupe->GetCompteRef(position, file, false) || IsSameFile(file, opened) ||
            groupe->FindOpenCompteDocumentOfFile(file) != nullptr ||
            !ClosedCompteFilesChangedSinceLeft(*groupe, file) || !CompteFileSoundAsItStands(file))
            continue;
        try {
            groupe->FollowCompteFiles(file);
            groupe->TellCompteFilesChanged(file);
        } catch (...) {
            std::fprintf(stderr, "VRLWinCompte: a closed account put back could not be told\n");
        }
    }
}

void VRLWinCompte::TellLinksLeftAlone(bool ownToo)
{
    int16_t own = 0;
    if (CurrentGroupe == nullptr || !CurrentGroupe->FindCompteRefPosition(*this, own))
        return;
    ::TellLinksLeftAlone(mSpec, ownToo);
}

namespace {

// "« label » (account)" items joined, about a hundred characters a chunk, each chunk one 41909
// alert naming `compte`.
void SayLinksLeft(const CPFileSpec& compte, const std::vector<std::string>& items)
{
    std::vector<std::string> chunks(1);
    for (const std::string& one : items) {
        if (!chunks.back().empty() && chunks.back().size() + one.size() + 2 > 100)
            chunks.emplace_back();
        chunks.back() += (chunks.back().empty() ? "" : ", ") + one;
    }
    const Str255 name(compte.name);
    for (const std::string& chunk : chunks) {
        if (chunk.empty())
            continue;
        Str255 alert = Str255::FromStringTable(kLinksLeftList, kTextLinksLeftAlone);
        const Str255 list = Str255::FromBytes(chunk.substr(0, 200));
        ReplacePlaceholder(alert.GetPtr(), 1, name.GetPtr());
        ReplacePlaceholder(alert.GetPtr(), 2, list.GetPtr());
        ShowAlert(alert);
    }
}

std::string LinkItem(std::string_view label, std::string_view compte)
{
    return "\xAB\xA0" + std::string(label) + "\xA0\xBB (" + std::string(compte) + ")";
}

} // namespace

void VRLWinCompte::PostedTransfersHeld(std::span<PostedCreation> creations)
{
    VRLUserPreferences* groupe = CurrentGroupe;
    int16_t own = 0;
    if (groupe == nullptr || !groupe->FindCompteRefPosition(*this, own))
        return;
    // The group's other accounts, each with its identity and, once asked, the links of the
    // transfers it holds and of those whose deletion waits in its events (each read once for
    // every event of this opening).
    struct Other {
        CPFileSpec file;
        CompteIdentity identity;
        bool found = true;
        bool read = false;
        std::set<int32_t> links;
        bool readGoing = false;
        std::set<int32_t> going;
    };
    std::vector<Other> others;
    for (int16_t position = 1; position <= groupe->GetCompteCount(); ++position) {
        Other other;
        if (!groupe->GetCompteRef(position, other.file, false) || IsSameFile(other.file, mSpec))
            continue;
        VRLCompte* open = groupe->FindOpenCompteDocumentOfFile(other.file);
        other.found = open != nullptr || CPFileStream(other.file).Exists();
        other.identity = open != nullptr ? open->GetIdentity() : ReadCompteFileIdentity(other.file);
        others.push_back(std::move(other));
    }
    const auto linksOf = [groupe](Other& other) -> const std::set<int32_t>& {
        if (other.read)
            return other.links;
        other.read = true;
        const auto holds = [&other](const OperationRecord& operation) {
            if (operation.targetId != 0 && operation.transferLink != 0)
                other.links.insert(operation.transferLink);
        };
        VRLCompte* open = groupe->FindOpenCompteDocumentOfFile(other.file);
        if (open != nullptr && dynamic_cast<VRLWinCompte*>(open) == nullptr) {
            // An account of memory only: its operations as it walks them.
            OperationRecord operation;
            int32_t walk = 0;
            for (bool more = open->GetFirstOperation(operation, walk); more;
                 more = open->GetNextOperation(operation, walk))
                holds(operation);
        } else {
            VisitStoredOperations(*groupe, other.file, holds);
        }
        return other.links;
    };
    const auto goingOf = [groupe](Other& other) -> const std::set<int32_t>& {
        if (other.readGoing)
            return other.going;
        other.readGoing = true;
        VisitCompteRecords(*groupe, other.file, [&other](CPResourceStorage& storage) {
            const uint32_t key = storage.MapType(kEventsType);
            for (int16_t n = 1; n <= storage.Count(key); ++n) {
                Str255 name;
                uint8_t kind = 0;
                int32_t link = 0;
                storage.GetName(key, storage.IdAt(key, n), name);
                if (ParseVirementEventName(name, kind, link) && kind == kTransferEventDeletion)
                    other.going.insert(link);
            }
        });
        return other.going;
    };
    // Held where the counterpart's own deletion waits: it goes at that account's opening.
    const auto goes = [&](Other& other, int32_t link) {
        return linksOf(other).count(link) != 0 && goingOf(other).count(link) != 0;
    };
    std::vector<std::string> named;
    for (PostedCreation& creation : creations) {
        if (creation.source.IsNone()) {
            // Posted by older code, the event names no account: looked for in every account of
            // the group, and only once files were found put back, since before that its transfer's
            // account may lie outside the group.
            for (Other& other : others)
                creation.going = creation.going || (other.found && goes(other, creation.link));
            if (!groupe->FilesPutBackSeen())
                continue;
            bool held = false;
            for (Other& other : others)
                held = held || !other.found || linksOf(other).count(creation.link) != 0;
            creation.held = held;
        } else {
            // In the account that posted it; one outside the group, or not found, decides nothing.
            const auto from = std::find_if(others.begin(), others.end(), [&](const Other& other) {
                return other.identity == creation.source;
            });
            if (from == others.end() || !from->found)
                continue;
            creation.held = linksOf(*from).count(creation.link) != 0;
            creation.going = creation.held && goes(*from, creation.link);
        }
        if (!creation.held)
            named.push_back(LinkItem(PStringView(creation.counterpart.label), PStringView(mSpec.name)));
    }
    SayLinksLeft(mSpec, named);
}

// The transfers of one closed account by link, as a command read them, and the version of its
// ".CPT" read (length and last write; -1 before the first read).
struct ClosedTransfers {
    CPFileSpec file;
    int64_t size = -1;
    int64_t modified = -1;
    bool readHeld = false; // read through the files the command holds
    std::unordered_map<int32_t, OperationRecord> byLink;

    const OperationRecord* Find(int32_t link) const;
};

bool VRLWinCompte::FindClosedTransferOf(int32_t link, CPFileSpec& found, OperationRecord& transfer)
{
    VRLUserPreferences* groupe = CurrentGroupe;
    if (groupe == nullptr || link == 0)
        return false;
    // The group's accounts, then those this account's destinations name (one outside the group).
    std::vector<CPFileSpec> files;
    for (int16_t position = 1; position <= groupe->GetCompteCount(); ++position) {
        CPFileSpec file;
        if (groupe->GetCompteRef(position, file, false))
            files.push_back(file);
    }
    VRLCompteTargetsSet& targets = GetTargetsSet();
    for (int16_t position = 1; position <= targets.Count(); ++position) {
        CPFileSpec file;
        if (LocateDestination(targets.IdAt(position, false), file, false))
            files.push_back(file);
    }
    std::vector<CPFileSpec> looked;
    for (const CPFileSpec& file : files) {
        VRLCompte* open = nullptr;
        if (IsSameFile(file, mSpec) || groupe->FindOpenCompteDocumentOfFile(file) != nullptr ||
            (TheContainer != nullptr && TheContainer->FindDocument(file, open)) ||
            std::any_of(looked.begin(), looked.end(),
                        [&](const CPFileSpec& seen) { return IsSameFile(seen, file); }))
            continue;
        looked.push_back(file);
        if (const OperationRecord* held = ClosedTransfersOf(file).Find(link)) {
            transfer = *held;
            found = file;
            return true;
        }
    }
    return false;
}

const OperationRecord* ClosedTransfers::Find(int32_t link) const
{
    const auto found = byLink.find(link);
    return found != byLink.end() ? &found->second : nullptr;
}

namespace {

// The transfers a command has read of each closed account, kept while it runs so that a command
// over many counterparts of one closed account reads its file once.
struct ClosedTransfersSeen {
    uint64_t command = 0;
    std::vector<ClosedTransfers> files;
};

ClosedTransfersSeen& SeenClosedTransfers()
{
    static ClosedTransfersSeen seen;
    return seen;
}

void IndexTransfers(CPFileStream& stream, ClosedTransfers& index)
{
    index.byLink.clear();
    VisitStoredOperationsOf(stream, [&index](const OperationRecord& operation) {
        if (operation.targetId != 0 && operation.transferLink != 0)
            index.byLink.emplace(operation.transferLink, operation);
    });
}

} // namespace

const ClosedTransfers& VRLWinCompte::ClosedTransfersOf(const CPFileSpec& file)
{
    ClosedTransfersSeen& seen = SeenClosedTransfers();
    const uint64_t command = CommandInProgressNumber();
    if (seen.command != command || command == 0) {
        seen.command = command;
        seen.files.clear();
    }
    auto known = std::find_if(seen.files.begin(), seen.files.end(),
                              [&](const ClosedTransfers& each) { return IsSameFile(each.file, file); });
    if (known == seen.files.end()) {
        seen.files.push_back({file, -1, -1, false, {}});
        known = seen.files.end() - 1;
    }
    ClosedTransfers& index = *known;
    try {
        // The files the command holds change only through it, and only an undo that opens the
        // account for its step writes an operation there (which forgets this reading): what was
        // read of them stands. Another file is looked at again (its
        // length and last write) and read again only when another program changed it.
        if (ClosedCompteWrites* held = HeldClosedCompte(file)) {
            // Read once more when first held: it may have changed between a read and the hold.
            if (!index.readHeld)
                IndexTransfers(held->CompteFile(), index);
            index.readHeld = true;
            index.size = index.modified = -1;
            return index;
        }
        index.readHeld = false;
        CPFileStream stream(file);
        stream.Open(kPermissionRead);
        int64_t size = 0;
        int64_t modified = 0;
        if (port::GetOpenFileStamp(stream.GetOSHandle(), size, modified) != port::kErrorNone)
            size = modified = -1;
        if (size < 0 || size != index.size || modified != index.modified) {
            IndexTransfers(stream, index);
            index.size = size;
            index.modified = modified;
        }
    } catch (...) {
        // One that cannot be read holds nothing to find.
        index.byLink.clear();
        index.size = index.modified = -1;
    }
    return index;
}

bool VRLWinCompte::WithClosedCompteOpened(const CPFileSpec& file, const std::function<void(VRLCompte&)>& step)
{
    // Opened as the group opens an account, without a window; its writes join the command in
    // progress and its close stores them (LeaveCommand). What the command read of its transfers
    // is read again at the next look: the step may have put one back.
    const struct Forget {
        const CPFileSpec& file;
        ~Forget()
        {
            std::erase_if(SeenClosedTransfers().files,
                          [this](const ClosedTransfers& each) { return IsSameFile(each.file, file); });
        }
    } forget{file};
    VRLWinCompte opened(CurrentGroupe, file, false);
    opened.Initialise(false, true);
    step(opened);
    opened.CloseWritten();
    return true;
}

void TellLinksLeftAlone(const CPFileSpec& compte, bool ownToo)
{
    if (CurrentGroupe != nullptr)
        TellLinksLeftAlone(*CurrentGroupe, compte, ownToo);
}

void TellLinksLeftAlone(VRLUserPreferences& group, const CPFileSpec& compte, bool ownToo)
{
    VRLUserPreferences* groupe = &group;
    struct End {
        Str255 compte;
        Str255 label;
        bool transfer;
        int32_t link;
    };
    std::set<int32_t> transfers;
    std::set<int32_t> counterparts;
    std::vector<End> ends;
    // The group's accounts, whose lone sides are named, then the accounts outside the group
    // their destinations name (one taken out of the group), whose sides count as held.
    std::vector<CPFileSpec> files;
    for (int16_t position = 1; position <= groupe->GetCompteCount(); ++position) {
        CPFileSpec file;
        if (groupe->GetCompteRef(position, file, false))
            files.push_back(file);
    }
    const size_t members = files.size();
    for (size_t n = 0; n < members; ++n) {
        const CPFileSpec member = files[n]; // not a reference: the list grows
        VisitDestinationFiles(*groupe, member, [&files](const CPFileSpec& named) {
            if (std::none_of(files.begin(), files.end(),
                             [&](const CPFileSpec& known) { return IsSameFile(known, named); }))
                files.push_back(named);
        });
    }
    for (size_t n = 0; n < files.size(); ++n) {
        const CPFileSpec& file = files[n];
        const bool other = n < members && (ownToo || !IsSameFile(file, compte));
        VisitStoredOperations(*groupe, file, [&](const OperationRecord& operation) {
            if (operation.targetId != 0 && operation.transferLink != 0) {
                transfers.insert(operation.transferLink);
                if (other)
                    ends.push_back(
                        {Str255(file.name), Str255(operation.label), true, operation.transferLink});
            }
            if (operation.counterpartNumber != 0) {
                counterparts.insert(operation.counterpartNumber);
                if (other)
                    ends.push_back(
                        {Str255(file.name), Str255(operation.label), false, operation.counterpartNumber});
            }
        });
        // A side still to be made, changed or taken away by its event is no side gone.
        VisitPendingEventLinks(*groupe, file, [&](int32_t link) {
            counterparts.insert(link);
            transfers.insert(link);
        });
    }
    // Alerts of about a hundred characters of the list each, as the sync's notice has them.
    std::vector<std::string> items;
    for (const End& end : ends) {
        if (end.transfer ? counterparts.count(end.link) != 0 : transfers.count(end.link) != 0)
            continue;
        items.push_back(LinkItem(end.label.View(), end.compte.View()));
    }
    SayLinksLeft(compte, items);
}

void VRLWinCompte::MarkRepairForSync(bool stored)
{
    if (!mRepaired)
        return;
    VRLSynchroDazodoState state;
    GetSynchroDazodoState(state);
    uint8_t marks = state.desktopRepairLost;
    // Before the repaired area is stored: a kill between the two leaves the damage, found and
    // marked again at the next opening, never a repaired history part without its mark. Only a
    // file whose header does not keep the history part's sums needs it (AddWrittenBackOperation).
    if (!stored && mRepairFound.Lost() && (marks & kRepairLostHistory) != 0)
        marks |= kRepairHistoryUnplaced;
    if (!stored && mRepairFound.historyBytes > 0 && mHeader.Image().historySumsKept == 0)
        marks |= kRepairLostHistory;
    // A person's repair that found entries gone: the next sync names what the lost part left
    // without the other side of its transfer (the sync's own repair names it then and there).
    if (stored && !mRepairWithoutAsking && mRepairFound.Lost())
        marks |= kRepairLostToTell;
    if (marks == state.desktopRepairLost)
        return;
    state.desktopRepairLost = marks;
    SetSynchroDazodoState(state);
}

CPException VRLWinCompte::DamageFound()
{
    mDamageFound = true;
    return CompteReadProblem();
}

void VRLWinCompte::NoteFileDamaged(bool damaged)
{
    if (CurrentGroupe == nullptr)
        return;
    try {
        CurrentGroupe->SetCompteFileDamaged(mSpec, damaged);
    } catch (...) {
        std::fprintf(stderr, "VRLWinCompte: the group's damaged-file mark could not be %s\n",
                     damaged ? "set" : "cleared");
    }
}

void VRLWinCompte::CreatePair(const CPFileSpec& resourceSpec)
{
    if (mResourceStream->Exists()) {
        Str255 message = Str255::FromStringTable(kWinCompteFilesList, kTextResourceFileExists);
        ReplacePlaceholder(message.GetPtr(), 1, mSpec.name);
        throw CPException(message.GetPtr());
    }
    // From here the pair is this opening's making (removed whole if it fails).
    mMadeNow = true;
    mCompteStream->Create(kVirelleCreator, kCompteFileType, false);
    // A journal left by an account of the same name that is gone names none of this one's bytes.
    RemoveCompteJournal(mSpec);
    mResourceStream->Create(kVirelleCreator, kCompteResourceType, false);
}

void VRLWinCompte::RemoveMadePair() noexcept
{
    CloseSequence();
    CPFileSpec resourceSpec = mSpec;
    resourceSpec.type = kCompteResourceType;
    for (const CPFileSpec& file : {mSpec, resourceSpec}) {
        try {
            CPFileStream stream(file);
            if (stream.Exists())
                stream.Delete();
        } catch (...) {
            std::fprintf(stderr, "Virelle: a file of an account not made could not be removed\n");
        }
    }
    try {
        RemoveCompteJournal(mSpec);
    } catch (...) {
    }
}

void VRLWinCompte::BuildSets()
{
    CPResourceStorage& storage = *mStorage;
    VRLRecordReferences* references = &GetRecordReferences();
    mResIndexes = std::make_unique<VRLCompteResIndexesSet>(storage);
    VRLCompteResIndexesSet& orders = *mResIndexes;
    mPreferences = std::make_unique<VRLComptePreferencesSet>(storage);
    mCategories = std::make_unique<VRLCompteCategoriesSet>(*this, storage, orders, references);
    mAffectations = std::make_unique<VRLCompteAffectationsSet>(*this, storage, orders, references);
    mTargets = std::make_unique<VRLCompteTargetsSet>(*this, storage, orders, references);
    mTauxTVA = std::make_unique<VRLCompteTauxTVASet>(*this, storage, orders);
    mModes = std::make_unique<VRLCompteModesSet>(*this, storage, orders, references);
    mChequiers = std::make_unique<VRLCompteChequiersSet>(*this, storage, orders, references);
    // The automatic operations and the simulations keep the loans set: it comes before them.
    mPlacements = std::make_unique<VRLPlacementEmpruntSet>(storage);
    mAutosSsOps = std::make_unique<VRLCompteAutosSsOpsSet>(storage);
    mOpAutos = std::make_unique<VRLCompteOpAutosSet>(*this, storage, orders, *mAutosSsOps, *mPlacements);
    mOpGenerates = std::make_unique<VRLCompteOpGeneratesSet>(storage);
    mPredSsOps = std::make_unique<VRLComptePredSsOpsSet>(storage);
    mOpPreds = std::make_unique<VRLCompteOpPredsSet>(*this, storage, orders, *mPredSsOps);
    mSsOpPreds = std::make_unique<VRLDizoroDsOpPredsSet>(*this, storage, orders);
    mDico = std::make_unique<VRLCompteDicoSet>(storage, orders);
    mTitres = std::make_unique<VRLCompteTitresSet>(*this, storage, orders, references);
    mLibelles = std::make_unique<VRLCompteLibellesSet>(*this, storage, orders);
    mFilters = std::make_unique<VRLCompteFiltersSet>(*this, storage);
    mFilterSheets = std::make_unique<VRLCompteFiltersSetsSet>(*this, storage, orders, *mFilters);
    mSelections = std::make_unique<VRLDizoroDelectionsSet>(*this, storage, orders);
    mListColumns = std::make_unique<VRLCompteListColumnsSet>(storage);
    mEvents = std::make_unique<VRLCompteEventsSet>(storage);
    mSimulations = std::make_unique<VRLDizoroDimulationsSet>(*this, storage, orders, *mPlacements);
    mTablePrefs = std::make_unique<VRLTablePrefsSet>(storage);
    mWindowPositions = std::make_unique<VRLWindowPositionsSet>(storage, kWindowPositionsType);
    mPageSetups = std::make_unique<VRLPageSetupSet>(storage);
    mNotesText = std::make_unique<VRLCompteNotesTextSet>(storage);
    mNotesStyle = std::make_unique<VRLCompteNotesStyleSet>(storage);
    mSmallNotesText = std::make_unique<VRLSmallNotesTextSet>(storage);
    mSmallNotesStyle = std::make_unique<VRLSmallNotesStyleSet>(storage);
    mSmallNotesInfos = std::make_unique<VRLSmallNotesInfosSet>(storage);
}

void VRLWinCompte::DeleteSets()
{
    // Ordered sets write their order into HIER while they go: HIER goes last. Sets that keep
    // another set go before it.
    mPreferences.reset();
    mCategories.reset();
    mAffectations.reset();
    mTargets.reset();
    mChequiers.reset();
    mModes.reset();
    mTauxTVA.reset();
    mOpAutos.reset();
    mOpGenerates.reset();
    mAutosSsOps.reset();
    mOpPreds.reset();
    mPredSsOps.reset();
    mSsOpPreds.reset();
    mDico.reset();
    mTitres.reset();
    mLibelles.reset();
    mFilterSheets.reset();
    mFilters.reset();
    mSelections.reset();
    mListColumns.reset();
    mEvents.reset();
    mTablePrefs.reset();
    mWindowPositions.reset();
    mPageSetups.reset();
    mSimulations.reset();
    mPlacements.reset();
    mNotesText.reset();
    mNotesStyle.reset();
    mSmallNotesText.reset();
    mSmallNotesStyle.reset();
    mSmallNotesInfos.reset();
    mResIndexes.reset();
}

void VRLWinCompte::LoadSettings()
{
    ReadPrefsRecords(*mPreferences);
}

bool VRLWinCompte::SaveSettings()
{
    return mPreferences == nullptr || StorePrefsRecords(*mPreferences);
}

void VRLWinCompte::InitNewHeader()
{
    mHeader.Apply([](CompteFileHeader& image) {
        image.deviseCode = CurrentGroupe != nullptr ? uint32_t(CurrentGroupe->GetReferenceDeviseCode()) : 0;
        image.rebuildTotals = 1;
        image.identity = NewCompteIdentity();
        image.historySumsKept = 1;
    });
    mArea.Reset(kCompteHeaderBlockSize, {});
}

void VRLWinCompte::ReadHeader()
{
    const int32_t length = mCompteHeld->GetLength();
    CompteFileHeader read;
    if (length < int32_t(sizeof read))
        throw DamageFound();
    mCompteHeld->Seek(0, kSeekFromStart);
    int32_t count = int32_t(sizeof read);
    mCompteHeld->Read(&read, count);
    if (count != int32_t(sizeof read))
        throw DamageFound();
    mHeader.Load(std::string_view(reinterpret_cast<const char*>(&read), sizeof read));
    const CompteFileHeader& image = mHeader.Image();
    int64_t areaStart = int64_t(kCompteHeaderBlockSize) + image.workingAreaOffset;
    if (image.header.magic != kStoredRecordMagic || image.header.kind != kBlockKindCompteHeader ||
        image.workingAreaOffset < 0)
        throw DamageFound();
    // Cut inside the history part (a full disk, a crash, a partial copy): its whole blocks stay
    // history, and the working area, every block of which went, starts after the last of them.
    mHistoryCutFrom = 0;
    if (areaStart > length) {
        mHistoryCutFrom = int32_t(areaStart);
        areaStart =
            kCompteHeaderBlockSize + (length - kCompteHeaderBlockSize) / kStoredBlockSize * kStoredBlockSize;
    }
    // The whole block as it is on disk: header writes compare with it and write what differs.
    mCompteHeld->Seek(0, kSeekFromStart);
    count = kCompteHeaderBlockSize;
    mCompteHeld->Read(mLastHeaderBlock, count);
    if (count != kCompteHeaderBlockSize)
        throw DamageFound();
    mHeaderOnDisk = true;
    if (!AskPassword())
        ThrowErrorCode(0);

    CompteAreaBytes bytes(size_t(length - areaStart));
    mCompteHeld->Seek(int32_t(areaStart), kSeekFromStart);
    count = int32_t(bytes.size());
    mCompteHeld->Read(bytes.data(), count);
    if (count != int32_t(bytes.size()))
        throw DamageFound();
    mArea.Reset(int32_t(areaStart), std::move(bytes));
    ReadHistoryPart(int32_t(areaStart));
}

void VRLWinCompte::ReadHistoryPart(int32_t areaStart)
{
    mHistoryCounterparts.clear();
    mHistoryTransfers.clear();
    mHistoryKept = false;
    mHistoryNumbers.clear();
    mHistoryReadSums = MontantSet();
    const int32_t size = areaStart - kCompteHeaderBlockSize;
    if (size < kStoredBlockSize)
        return;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    int32_t count = size;
    mCompteHeld->ReadAt(kCompteHeaderBlockSize, bytes.data(), count);
    std::unordered_map<int32_t, size_t> byNumber;
    std::vector<std::pair<int32_t, int32_t>> lines; // parent number, position
    for (int32_t offset = 0; offset + kStoredBlockSize <= count; offset += kStoredBlockSize) {
        const uint8_t* block = bytes.data() + offset;
        const int32_t position = kCompteHeaderBlockSize + offset;
        StoredRecordHeader header;
        std::memcpy(&header, block, sizeof header);
        if (header.magic == kStoredRecordMagic)
            HoldHistoryNumber(block);
        if (header.magic != kStoredRecordMagic || header.flag != kBlockLive)
            continue;
        if (header.kind == kBlockKindOperation) {
            OperationRecord operation;
            std::memcpy(&operation, block, sizeof operation);
            // Packed fields: by value.
            const int32_t number = operation.header.number;
            const int32_t link = operation.counterpartNumber;
            const int32_t transferLink = operation.transferLink;
            if (transferLink != 0 && operation.targetId != 0)
                mHistoryTransfers.emplace_back(transferLink, position);
            if (number != 0)
                mHistoryReadSums.AddAtState(operation.state, +operation.amount);
            if (link == 0)
                continue;
            byNumber[number] = mHistoryCounterparts.size();
            mHistoryCounterparts.push_back({link, position, {}});
        } else if (header.kind == kBlockKindSousOperation) {
            SousOperationRecord line;
            std::memcpy(&line, block, sizeof line);
            lines.emplace_back(uint16_t(line.parentNumber), position);
        }
    }
    for (const auto& [parent, position] : lines) {
        const auto found = byNumber.find(parent);
        if (found != byNumber.end())
            mHistoryCounterparts[found->second].lines.push_back(position);
    }
    std::stable_sort(
        mHistoryCounterparts.begin(), mHistoryCounterparts.end(),
        [](const HistoryCounterpart& a, const HistoryCounterpart& b) { return a.link < b.link; });
    std::sort(mHistoryTransfers.begin(), mHistoryTransfers.end());
}

bool VRLWinCompte::FindHistoryTransfer(int32_t link, OperationRecord& record)
{
    const auto found = std::lower_bound(mHistoryTransfers.begin(), mHistoryTransfers.end(),
                                        std::pair<int32_t, int32_t>(link, 0));
    if (link == 0 || found == mHistoryTransfers.end() || found->first != link)
        return false;
    // Read back and checked: a block moved out of the part since is no longer its transfer.
    const CompteBlockArea& history = GetHistoryArea();
    if (!history.HoldsBlockAt(found->second))
        return false;
    history.Read(found->second, &record, int32_t(sizeof record));
    return record.header.magic == kStoredRecordMagic && record.header.kind == kBlockKindOperation &&
           record.header.flag == kBlockLive && record.transferLink == link;
}

bool VRLWinCompte::TakeCounterpartFromHistory(int32_t link, OperationRecord& record, int32_t& position)
{
    const auto found =
        std::lower_bound(mHistoryCounterparts.begin(), mHistoryCounterparts.end(), link,
                         [](const HistoryCounterpart& each, int32_t value) { return each.link < value; });
    if (found == mHistoryCounterparts.end() || found->link != link)
        return false;
    const HistoryCounterpart held = *found;
    if (MoveFromHistory(held.position, held.lines, record, position))
        return true;
    mHistoryCounterparts.erase(
        std::find_if(mHistoryCounterparts.begin(), mHistoryCounterparts.end(),
                     [&](const HistoryCounterpart& each) { return each.position == held.position; }));
    return false;
}

const CompteBlockArea& VRLWinCompte::GetHistoryArea()
{
    if (mHistoryKept)
        return mHistoryArea;
    mHistoryOperations.clear();
    const int32_t end = mArea.GetFirstPosition();
    int32_t size = end - kCompteHeaderBlockSize;
    size =
        mCompteHeld != nullptr && size >= kStoredBlockSize ? size / kStoredBlockSize * kStoredBlockSize : 0;
    CompteAreaBytes bytes(static_cast<size_t>(size));
    int32_t count = size;
    if (size > 0)
        mCompteHeld->ReadAt(kCompteHeaderBlockSize, bytes.data(), count);
    bytes.resize(static_cast<size_t>(std::max(count, 0) / kStoredBlockSize * kStoredBlockSize));
    mHistoryArea.Reset(kCompteHeaderBlockSize, std::move(bytes));
    OperationRecord operation;
    int32_t at = 0;
    for (bool more = mHistoryArea.FirstOperation(operation, at); more;
         more = mHistoryArea.NextOperation(operation, at))
        mHistoryOperations.emplace_back(int32_t(operation.header.number), at);
    std::sort(mHistoryOperations.begin(), mHistoryOperations.end());
    mHistoryKept = true;
    return mHistoryArea;
}

namespace {

// A visitor's rewrite of a history block changes references only: the block stays live under its
// number, and its amount and state stay those the opening balances carry.
template <typename Record> void KeepBookkeeping(const Record& before, Record& after)
{
    after.header = before.header;
    after.amount = before.amount;
}

} // namespace

void VRLWinCompte::VisitHistoryPart(HistoryPartVisitor& visitor)
{
    const CompteBlockArea& history = GetHistoryArea();
    // Written once the walk is over: the cursor reads the area in place.
    std::vector<std::pair<int32_t, std::vector<uint8_t>>> rewrites;
    auto rewrite = [&rewrites](int32_t at, const void* record, size_t size) {
        const auto* bytes = static_cast<const uint8_t*>(record);
        rewrites.emplace_back(at, std::vector<uint8_t>(bytes, bytes + size));
    };
    CompteBlockArea::Cursor cursor(history);
    bool stopped = false;
    for (const OperationRecord* stored = cursor.NextOperation(); stored != nullptr && !stopped;
         stored = cursor.NextOperation()) {
        OperationRecord operation = *stored;
        const HistoryVisit answer = visitor.Operation(operation);
        if (answer == HistoryVisit::kStop)
            break;
        if (answer == HistoryVisit::kRewrite) {
            KeepBookkeeping(*stored, operation);
            operation.state = stored->state;
            rewrite(cursor.OperationPosition(), &operation, sizeof operation);
        }
        if (stored->splitCount < 1)
            continue;
        for (const SousOperationRecord* line = cursor.NextSousOperation(); line != nullptr;
             line = cursor.NextSousOperation()) {
            SousOperationRecord changed = *line;
            const HistoryVisit lineAnswer = visitor.SousOperation(*stored, changed);
            if (lineAnswer == HistoryVisit::kStop) {
                stopped = true;
                break;
            }
            if (lineAnswer == HistoryVisit::kRewrite) {
                KeepBookkeeping(*line, changed);
                rewrite(cursor.SousOperationPosition(), &changed, sizeof changed);
            }
        }
    }
    if (rewrites.empty())
        return;
    const CompteCommandScope command(*this);
    for (const auto& [at, bytes] : rewrites) {
        WriteCompteBytes(at, bytes.data(), int32_t(bytes.size()));
        mHistoryArea.Write(at, bytes.data(), int32_t(bytes.size()));
    }
    HistoryPartChanged();
}

bool VRLWinCompte::FindHistoryOperation(int32_t number, OperationRecord& record)
{
    const CompteBlockArea& history = GetHistoryArea();
    const auto found = std::lower_bound(mHistoryOperations.begin(), mHistoryOperations.end(),
                                        std::pair<int32_t, int32_t>(number, 0));
    if (number == 0 || found == mHistoryOperations.end() || found->first != number ||
        !history.HoldsBlockAt(found->second))
        return false;
    history.Read(found->second, &record, int32_t(sizeof record));
    return record.header.magic == kStoredRecordMagic && record.header.kind == kBlockKindOperation &&
           record.header.flag == kBlockLive && record.header.number == number;
}

bool VRLWinCompte::TakeOperationFromHistory(int32_t number, OperationRecord& record, int32_t& position)
{
    const CompteBlockArea& history = GetHistoryArea();
    const auto found = std::lower_bound(mHistoryOperations.begin(), mHistoryOperations.end(),
                                        std::pair<int32_t, int32_t>(number, 0));
    if (number == 0 || found == mHistoryOperations.end() || found->first != number)
        return false;
    const int32_t at = found->second;
    std::vector<int32_t> lines;
    SousOperationRecord line;
    int32_t linePosition = 0;
    for (bool more = history.FirstSousOperation(number, line, linePosition); more;
         more = history.NextSousOperation(number, line, linePosition))
        lines.push_back(linePosition);
    return MoveFromHistory(at, lines, record, position);
}

// Into the working area first (the operation under its number, then its lines), then out of the
// opening balances, then out of the history part: the balance never counts it twice on disk. One
// command: a kill leaves it in the history part or in the working area, never in both.
bool VRLWinCompte::MoveFromHistory(int32_t at, const std::vector<int32_t>& linePositions,
                                   OperationRecord& record, int32_t& position)
{
    if (mCompteStream == nullptr)
        return false;
    // Read from the part in memory, which every change of the part keeps (a command holds its
    // writes until it ends: the file may not show them yet).
    const CompteBlockArea& history = GetHistoryArea();
    if (!history.HoldsBlockAt(at))
        return false;
    OperationRecord old;
    history.Read(at, &old, int32_t(sizeof old));
    if (old.header.magic != kStoredRecordMagic || old.header.kind != kBlockKindOperation ||
        old.header.flag != kBlockLive)
        return false;
    std::vector<std::pair<int32_t, SousOperationRecord>> lines;
    for (const int32_t lineAt : linePositions) {
        SousOperationRecord line;
        history.Read(lineAt, &line, int32_t(sizeof line));
        if (history.HoldsBlockAt(lineAt) && line.header.kind == kBlockKindSousOperation &&
            line.header.flag == kBlockLive && uint16_t(line.parentNumber) == uint16_t(old.header.number))
            lines.emplace_back(lineAt, line);
    }
    const CompteCommandScope command(*this);
    OperationRecord moved = old;
    int32_t added = 0;
    AddOperation(moved, added, true);
    for (auto& [lineAt, line] : lines) {
        SousOperationRecord copy = line;
        int32_t linePosition = 0;
        AddSousOperation(added, copy, linePosition, true);
    }
    MoveOutOfOpening(old.state, old.amount, true);
    const int32_t link = old.counterpartNumber;
    mHistoryCounterparts.erase(std::remove_if(mHistoryCounterparts.begin(), mHistoryCounterparts.end(),
                                              [&](const HistoryCounterpart& each) {
                                                  return each.position == at ||
                                                         (link != 0 && each.link == link);
                                              }),
                               mHistoryCounterparts.end());
    mHistoryOperations.erase(std::remove_if(mHistoryOperations.begin(), mHistoryOperations.end(),
                                            [at](const auto& each) { return each.second == at; }),
                             mHistoryOperations.end());
    // Freed, not deleted: the number lives on in the working area alone, so a cut that takes the
    // working area finds it lost (the handheld's copy comes back), never deleted.
    for (auto& [lineAt, line] : lines) {
        line.header.flag = kBlockFreed;
        WriteCompteBytes(lineAt, &line, int32_t(sizeof line));
        mHistoryArea.Write(lineAt, &line, int32_t(sizeof line));
    }
    old.header.flag = kBlockFreed;
    WriteCompteBytes(at, &old, int32_t(sizeof old));
    mHistoryArea.Write(at, &old, int32_t(sizeof old));
    HistoryPartChanged();
    GetOperationAt(added, record);
    position = added;
    return true;
}

bool VRLWinCompte::HistoryWriteBackPending()
{
    VRLSynchroDazodoState state;
    return (GetSynchroDazodoState(state).desktopRepairLost & kRepairLostHistory) != 0;
}

void VRLWinCompte::AddWrittenBackOperation(OperationRecord& record, int32_t& position, int32_t storedNumber)
{
    // The history part holds operations dated before the history date, numbered below the counter
    // of the moment the date moved; what the working area held (written back after an earlier
    // repair, or entered since with an earlier date) is numbered above it.
    int32_t historyDate = 0;
    int32_t historyCounter = 0;
    LostHistoryPart(historyDate, historyCounter);
    const bool fromHistory = historyDate != 0 && CompareDateTimes(record.date.Stored(), historyDate) < 0 &&
                             storedNumber > 0 && storedNumber < historyCounter && HistoryWriteBackPending();
    // Under the number the handheld holds it by while no block of the file holds that number: every
    // other handheld holds it by that number too, and finds it stored rather than lost again.
    const bool keepNumber = storedNumber > 0 && storedNumber <= kLastOperationNumber &&
                            !mArea.HoldsNumber(storedNumber) && !mHistoryArea.HoldsNumber(storedNumber) &&
                            !NumberOutsideArea(storedNumber);
    if (keepNumber)
        record.header.number = storedNumber;
    if (!fromHistory) {
        AddOperation(record, position, keepNumber);
        return;
    }
    // Lost again since: whether the opening balances still carry it is not known.
    VRLSynchroDazodoState state;
    if ((GetSynchroDazodoState(state).desktopRepairLost & kRepairHistoryUnplaced) != 0)
        throw CPException(int32_t(kWriteBackUnplaced));
    // Whole or absent at a kill: added without leaving the opening balances, it would count twice.
    CompteCommandScope command(*this);
    AddOperation(record, position, keepNumber);
    MoveOutOfOpening(record.state, record.amount, false);
}

namespace {

void RoundSums(MontantSet& sums)
{
    const int16_t decimals = CurrentGroupe != nullptr ? CurrentGroupe->GetAmountDecimals() : 2;
    sums.prevu = RoundDecimal(sums.prevu, decimals);
    sums.engage = RoundDecimal(sums.engage, decimals);
    sums.pointe = RoundDecimal(sums.pointe, decimals);
}

} // namespace

void VRLWinCompte::MoveOutOfOpening(uint8_t state, double amount, bool ofHistoryPart)
{
    const MontantSet previous = mHeader.Image().report;
    MontantSet report = previous;
    report.AddAtState(state, -amount);
    RoundSums(report);
    mHeader.Apply([&](CompteFileHeader& image) {
        image.report = report;
        if (!ofHistoryPart || image.historySumsKept == 0)
            return;
        MontantSet history = image.historySums;
        history.AddAtState(state, -amount);
        RoundSums(history);
        image.historySums = history;
    });
    ReportChanged(previous, report);
}

void VRLWinCompte::LostHistoryPart(int32_t& limit, int32_t& counter) const
{
    const CompteFileHeader& header = mHeader.Image();
    const bool kept = header.lostHistoryLimit != 0;
    limit = kept ? header.lostHistoryLimit.Stored() : header.historyLimit.Stored();
    counter = kept ? header.lostHistoryCounter : header.historyCounter;
}

void VRLWinCompte::CarryRepairInto(VRLWinCompte& copy)
{
    VRLSynchroDazodoState state;
    const uint8_t marks = GetSynchroDazodoState(state).desktopRepairLost;
    if (marks == 0)
        return;
    VRLSynchroDazodoState copied;
    copy.GetSynchroDazodoState(copied);
    copied.desktopRepairLost = marks;
    copy.SetSynchroDazodoState(copied);
    if ((marks & kRepairLostHistory) == 0)
        return;
    int32_t limit = 0;
    int32_t counter = 0;
    LostHistoryPart(limit, counter);
    const uint16_t numberCounter = mHeader.Image().numberCounter;
    copy.mHeader.Apply([limit, counter, numberCounter](CompteFileHeader& header) {
        header.lostHistoryLimit = StoredDate(limit);
        header.lostHistoryCounter = counter;
        header.numberCounter = std::max(header.numberCounter, numberCounter);
    });
}

void VRLWinCompte::EndWriteBack()
{
    VRLSynchroDazodoState state;
    GetSynchroDazodoState(state);
    if ((state.desktopRepairLost & kRepairLostHistory) == 0)
        return;
    state.desktopRepairLost =
        uint8_t(state.desktopRepairLost & ~(kRepairLostHistory | kRepairHistoryUnplaced));
    SetSynchroDazodoState(state);
    mHeader.Apply([](CompteFileHeader& header) {
        header.lostHistoryLimit = StoredDate();
        header.lostHistoryCounter = 0;
    });
}

void VRLWinCompte::VerifyOperationArea(bool keepSnapshot)
{
    CPDialDialog progress(kWinCompteQuestionsList, kTextCompteOpening, 0, 1);
    const uint8_t* data = mArea.GetData();
    const int32_t size = mArea.GetSize();
    constexpr int32_t kHeaderSize = int32_t(sizeof(StoredRecordHeader));
    int32_t end = size;
    bool cutTail = false;
    for (int32_t offset = 0; offset < size; offset += kStoredBlockSize) {
        if (size - offset < kHeaderSize) {
            cutTail = true;
            end = offset;
            break;
        }
        StoredRecordHeader header;
        std::memcpy(&header, data + offset, sizeof header);
        if (header.magic != kStoredRecordMagic)
            throw DamageFound();
        if (header.kind == kBlockKindEnd) {
            end = offset;
            break;
        }
        if (header.kind != kBlockKindOperation && header.kind != kBlockKindSousOperation)
            throw DamageFound();
        if (size - offset < kStoredBlockSize) {
            // A block cut short by an append that did not finish.
            cutTail = true;
            end = offset;
            break;
        }
        progress.SetProgress(int16_t(int64_t(offset) * 100 / size));
    }
    progress.SetProgress(100);
    const CompteFileHeader& image = mHeader.Image();
    CompteAreaRepair repair = PlanCompteAreaRepair(data, end, image.numberCounter);
    if (repair.count > kMaxCounter)
        throw DamageFound();

    // A sum that is not a number differs from every other.
    const auto differs = [](double a, double b) { return !(std::fabs(a - b) <= kTotalsTolerance); };
    const MontantSet& sums = repair.sums;
    const bool damaged =
        differs(sums.prevu, image.sommes.prevu) || differs(sums.engage, image.sommes.engage) ||
        differs(sums.pointe, image.sommes.pointe) || repair.count != image.liveCount || cutTail ||
        !repair.blocks.empty() || repair.RaisesCounter(image.numberCounter) || mHistoryCutFrom != 0;
    mDamageFound = mDamageFound || damaged;
    // Declining leaves the file exactly as it was.
    if (damaged && !mRepairWithoutAsking && !AskYesNoById(kWinCompteQuestionsList, kTextCompteDamaged))
        ThrowErrorCode(0);
    mRepaired = mRepaired || damaged;
    mRepairFound = {image.liveCount, repair.count, cutTail ? size - end : 0, uint32_t(repair.blocks.size()),
                    mHistoryCutFrom != 0 ? mHistoryCutFrom - mArea.GetFirstPosition() : 0};

    // Totals saved beside blocks that the repair mends may hold what it mends: they are rebuilt.
    if (keepSnapshot && end < size && !cutTail && repair.blocks.empty())
        mSnapshot.assign(data + end, data + size);
    mVerified = {end, std::move(repair)};
}

void VRLWinCompte::StoreVerifiedArea()
{
    if (mVerified.end < mArea.GetSize()) {
        // Files behind a waiting command keep their length: the snapshot goes from memory only.
        if (!mCommandLost)
            mCompteStream->SetLength(mArea.GetFirstPosition() + mVerified.end);
        mArea.Truncate(mVerified.end);
    }
    // The mended blocks, then the header that counts them and, for a cut history part, the
    // opening balances without what the cut took of that part.
    const CompteAreaRepair& repair = mVerified.repair;
    for (const auto& [offset, block] : repair.blocks)
        RewriteBlock(mArea.GetFirstPosition() + offset, block.bytes, kStoredBlockSize);
    const int32_t areaOffset = mArea.GetFirstPosition() - kCompteHeaderBlockSize;
    const bool historyCut = mHistoryCutFrom != 0;
    const bool sumsKept = mHeader.Image().historySumsKept != 0;
    const MontantSet held = mHistoryReadSums;
    const MontantSet previousReport = mHeader.Image().report;
    MontantSet report = previousReport;
    if (sumsKept && historyCut) {
        // What the cut took of the history part leaves the opening balances: the file then says
        // by its own blocks what the balance holds, and whatever comes back counts as it comes,
        // wherever in the file it had been.
        const MontantSet kept = mHeader.Image().historySums;
        report.prevu -= kept.prevu - held.prevu;
        report.engage -= kept.engage - held.engage;
        report.pointe -= kept.pointe - held.pointe;
        RoundSums(report);
    }
    const auto change = [&repair, areaOffset, historyCut, sumsKept, held, report](CompteFileHeader& header) {
        // The part as the file holds it now: kept at every opening, so that a file made before
        // the sums were kept has them once it was opened whole.
        if (sumsKept || !historyCut) {
            MontantSet sums = held;
            RoundSums(sums);
            header.historySums = sums;
            header.historySumsKept = 1;
            header.report = report;
        }
        // A file cut before its history part's sums were kept keeps its opening balances, and the
        // write-back decides by the date and counter that part ended at. One whose history date
        // moved before the counter was kept: every number the cut took is below the counter now,
        // and everything written back takes one above it.
        if (historyCut && !sumsKept && header.historyCounter == 0)
            header.historyCounter = header.numberCounter;
        // Kept for the write-back whatever the history date becomes; a part cut again before the
        // sync wrote the first back reaches the later of the two.
        if (historyCut && !sumsKept &&
            (header.lostHistoryLimit == 0 ||
             CompareDateTimes(header.historyLimit.Stored(), header.lostHistoryLimit.Stored()) > 0))
            header.lostHistoryLimit = header.historyLimit;
        if (historyCut && !sumsKept)
            header.lostHistoryCounter = std::max(header.lostHistoryCounter, header.historyCounter);
        header.sommes = repair.sums;
        header.liveCount = uint16_t(repair.count);
        header.numberCounter = repair.counter;
        header.workingAreaOffset = areaOffset;
    };
    ApplyOpeningHeader(change);
    mHistoryCutFrom = 0;
    mVerified.repair.blocks.clear();
}

void VRLWinCompte::CountLiveOperations(uint16_t& count, MontantSet& sums) const
{
    count = 0;
    sums = MontantSet();
    OperationRecord record;
    int32_t position = mArea.GetStartPosition();
    while (mArea.NextOperation(record, position)) {
        ++count;
        sums.AddAtState(record.state, record.amount);
    }
}

void VRLWinCompte::RepairOperations()
{
    // The live split lines of every operation number, gathered in one pass in block order (the
    // sums come out as a walk of each operation's lines would give them).
    struct LineSums {
        int16_t count = 0;
        double sum = 0.0;
        double tvaSum = 0.0;
    };
    std::unordered_map<uint16_t, LineSums> lines;
    const uint8_t* data = mArea.GetData();
    for (int32_t offset = 0; offset + kStoredBlockSize <= mArea.GetSize(); offset += kStoredBlockSize) {
        const uint8_t kind = data[offset + offsetof(StoredRecordHeader, kind)];
        if (kind != kBlockKindOperation && kind != kBlockKindSousOperation)
            break;
        SousOperationRecord line;
        std::memcpy(&line, data + offset, sizeof line);
        if (kind != kBlockKindSousOperation || line.header.flag != kBlockLive)
            continue;
        LineSums& sums = lines[uint16_t(line.parentNumber)];
        ++sums.count;
        sums.sum += line.amount;
        sums.tvaSum += line.tvaAmount;
    }

    OperationRecord record;
    int32_t position = mArea.GetStartPosition();
    while (mArea.NextOperation(record, position)) {
        bool changed = false;
        if (record.fictive != 0 && std::fabs(record.amount) >= kFictiveThreshold) {
            record.amount = 0.0;
            record.entryAmount = 0.0;
            record.entryCurrency = 0;
            changed = true;
        }
        if (record.isTitre != 0 && record.titreId == 0) {
            record.isTitre = 0;
            changed = true;
        }
        LineSums sums;
        if (record.header.number >= 0 && record.header.number <= 0xFFFF) {
            const auto found = lines.find(uint16_t(record.header.number));
            if (found != lines.end())
                sums = found->second;
        }
        if (sums.count != record.splitCount || sums.sum != record.splitSum ||
            sums.tvaSum != record.splitTvaSum) {
            record.splitCount = sums.count;
            record.splitSum = sums.sum;
            record.splitTvaSum = sums.tvaSum;
            changed = true;
        }
        if (changed) {
            RewriteBlock(position, &record, int32_t(sizeof record));
            mRepaired = true;
        }
    }
}

template <typename Change> void VRLWinCompte::ApplyOpeningHeader(Change change)
{
    // An account read again after a refused command writes nothing as it opens (a disk that
    // filled meanwhile still lets it be read), nor one read over a command that waits beside its
    // files: what its header says of the blocks is written with its next store.
    if (VRLUserPreferences::sReadingAgain || mCommandLost)
        mHeader.ApplyUnwritten(change);
    else
        mHeader.Apply(change);
}

void VRLWinCompte::RebuildTotals()
{
    RepairOperations();
    ForgetOperationIndex();
    // The repair may have cleared fictive amounts: the header's sums follow the blocks.
    uint16_t count = 0;
    MontantSet sums;
    CountLiveOperations(count, sums);
    if (VRLCompteTotaux* totaux = GetTotaux()) {
        totaux->ResetAll();
        totaux->RebuildAll();
    }
    ApplyOpeningHeader([count, &sums](CompteFileHeader& image) {
        image.rebuildTotals = 0;
        image.lastRebuild = GetCurrentDateTime();
        image.liveCount = count;
        image.sommes = sums;
    });
}

bool VRLWinCompte::LoadTotalsSnapshot()
{
    VRLCompteTotaux* totaux = GetTotaux();
    if (mSnapshot.size() <= sizeof(StoredRecordHeader) || totaux == nullptr)
        return false;
    try {
        CPHandleStream stream(NewHandleFromData(mSnapshot.data() + sizeof(StoredRecordHeader),
                                                uint32_t(mSnapshot.size() - sizeof(StoredRecordHeader))),
                              true);
        stream.Seek(0, kSeekFromStart);
        totaux->ReadFrom(stream);
        return true;
    } catch (...) {
        return false;
    }
}

void VRLWinCompte::SaveTotalsSnapshot()
{
    // After a command that was not stored the area in memory is not the file's: no snapshot of
    // it, and the file is no shorter than it should be.
    if (mNoSnapshot || mCompteStream == nullptr || mCommandLost)
        return;
    CPHandleStream stream(true, true);
    StoredRecordHeader marker;
    marker.magic = kStoredRecordMagic;
    marker.kind = kBlockKindEnd;
    marker.flag = kBlockLive;
    marker.created = GetCurrentDateTime();
    marker.modified = marker.created;
    int32_t count = int32_t(sizeof marker);
    stream.Write(&marker, count);
    if (VRLCompteTotaux* totaux = GetTotaux())
        totaux->WriteTo(stream);
    const int32_t length = stream.GetLength();
    // A file cut under the open document is left as it is, with a word: a snapshot written at
    // the end of the blocks in memory would leave a gap of zeros that no opening can read, where
    // the cut alone is repaired when the account is next opened.
    const bool known = mFileCut;
    if (CompteFileCut()) {
        if (!known)
            ShowAlert(Str255(CompteFileCutProblem(mSpec).GetMessage()));
        return;
    }
    HandleLock lock(stream.GetHandle());
    try {
        WriteCompteBytes(mArea.GetEndPosition(), LockHandle(stream.GetHandle()), length);
    } catch (...) {
        // Half a snapshot would be read as damage: the next opening rebuilds instead.
        CutCompteFileTo(mArea.GetEndPosition());
        throw;
    }
}

// The file

Str255& VRLWinCompte::GetFileName(Str255& name)
{
    name = Str255(mSpec.name);
    return name;
}

CPFileSpec& VRLWinCompte::GetFileSpec(CPFileSpec& spec)
{
    spec = mSpec;
    return spec;
}

bool VRLWinCompte::IsFile(const CPFileSpec& spec)
{
    return IsSameFile(mSpec, spec);
}

CPResourceStorage& VRLWinCompte::GetStorage()
{
    return *mStorage;
}

void VRLWinCompte::WriteCompteBytes(int32_t position, const void* bytes, int32_t size)
{
    if (mWaitingStore)
        throw WaitingStoreProblem();
    if (mCommandLost)
        throw CPException(kExceptionMessage, kErrorTextList, kTextFileError);
    if (DeferWrites()) {
        NoteDeferredWrite(position, bytes, size);
        return;
    }
    RefuseWriteOutsideCommand();
    if (CompteFileCut())
        throw CompteFileCutProblem(mSpec);
    int32_t count = size;
    mCompteStream->WriteAt(position, bytes, count);
    if (count != size)
        throw CPException(kExceptionMessage, kErrorTextList, kTextFileError);
}

bool VRLWinCompte::DeferWrites()
{
    if (mInCommand)
        return true;
    if (!CommandInProgress() || !mOpened || mNoCommand || mCompteStream == nullptr || !mHeaderOnDisk)
        return false;
    if (CompteFileCut())
        throw CompteFileCutProblem(mSpec);
    mInCommand = true;
    mCommittedEnd = mArea.GetEndPosition();
    JoinCommand(this);
    return true;
}

// The writes of one change of the operation store (an add: its block, then the header with the
// new sums): the file's length is checked at the first of them only.
class VRLWinCompte::OneChange {
public:
    explicit OneChange(VRLWinCompte& compte) : mCompte(compte) { ++mCompte.mChangeDepth; }
    ~OneChange()
    {
        if (--mCompte.mChangeDepth == 0)
            mCompte.mFoundWhole = false;
    }
    OneChange(const OneChange&) = delete;
    OneChange& operator=(const OneChange&) = delete;

private:
    VRLWinCompte& mCompte;
};

bool VRLWinCompte::CompteFileCut()
{
    // Inside a command the area in memory runs past the file's end by right until its store.
    if (mFileCut || mFoundWhole || mInCommand)
        return mFileCut;
    // Until its header is on disk a new file is shorter than its area by right.
    if (mHeaderOnDisk && mCompteHeld != nullptr && mCompteHeld->GetLength() < mArea.GetEndPosition()) {
        mFileCut = true;
        NoteFileDamaged(true);
    }
    mFoundWhole = !mFileCut && mChangeDepth > 0;
    return mFileCut;
}

void VRLWinCompte::CutCompteFileTo(int32_t position)
{
    // A command's appends never reached the file.
    if (mInCommand)
        return;
    try {
        if (mCompteStream->GetLength() > position)
            mCompteStream->SetLength(position);
    } catch (...) {
    }
}

namespace {

// Where two blocks of `size` bytes first differ (`size` when they do not), eight bytes at a time.
int32_t FirstDifference(const uint8_t* a, const uint8_t* b, int32_t size)
{
    int32_t i = 0;
    for (uint64_t x, y; i + 8 <= size; i += 8) {
        std::memcpy(&x, a + i, 8);
        std::memcpy(&y, b + i, 8);
        if (x != y)
            break;
    }
    while (i < size && a[i] == b[i])
        ++i;
    return i;
}

// Just past where two blocks that differ somewhere last differ, eight bytes at a time.
int32_t EndOfLastDifference(const uint8_t* a, const uint8_t* b, int32_t size)
{
    int32_t end = size;
    for (uint64_t x, y; end >= 8; end -= 8) {
        std::memcpy(&x, a + end - 8, 8);
        std::memcpy(&y, b + end - 8, 8);
        if (x != y)
            break;
    }
    while (a[end - 1] == b[end - 1])
        --end;
    return end;
}

} // namespace

void VRLWinCompte::WriteHeaderBlock(const uint8_t* block, int32_t size)
{
    if (mWaitingStore)
        throw WaitingStoreProblem();
    if (mCompteStream == nullptr || mCommandLost)
        throw CPException(kExceptionMessage, kErrorTextList, kTextFileError);
    if (mHeaderOnDisk && DeferWrites()) {
        std::memcpy(mPendingHeader, block, size_t(size));
        mHeaderPending = true;
        return;
    }
    // Once a block is on disk, only the run of bytes from the first to the last that differ
    // from it is written: one write, as small as the change.
    int32_t first = 0;
    int32_t last = size;
    if (mHeaderOnDisk) {
        first = FirstDifference(block, mLastHeaderBlock, size);
        if (first == size)
            return;
        last = EndOfLastDifference(block, mLastHeaderBlock, size);
    }
    try {
        WriteCompteBytes(first, block + first, last - first);
    } catch (...) {
        // A short write must not leave half a header: put back the last block written.
        if (mHeaderOnDisk) {
            try {
                WriteCompteBytes(first, mLastHeaderBlock + first, last - first);
            } catch (...) {
            }
        }
        throw;
    }
    std::memcpy(mLastHeaderBlock, block, size_t(size));
    mHeaderOnDisk = true;
}

void VRLWinCompte::RewriteBlock(int32_t position, const void* record, int32_t size)
{
    if (!mArea.HoldsBlockAt(position))
        throw CompteReadProblem();
    uint8_t previous[kStoredBlockSize];
    mArea.Read(position, previous, size);
    try {
        WriteCompteBytes(position, record, size);
    } catch (...) {
        try {
            WriteCompteBytes(position, previous, size);
        } catch (...) {
        }
        throw;
    }
    mArea.Write(position, record, size);
}

int32_t VRLWinCompte::AppendBlock(const void* record, int32_t size)
{
    StoredBlock block;
    std::memcpy(block.bytes, record, size_t(size));
    const int32_t position = mArea.GetEndPosition();
    try {
        WriteCompteBytes(position, block.bytes, kStoredBlockSize);
    } catch (...) {
        CutCompteFileTo(position);
        throw;
    }
    mArea.Append(block.bytes, kStoredBlockSize);
    return position;
}

void VRLWinCompte::AppendDeletedBlock(const uint8_t* block)
{
    StoredRecordHeader header;
    std::memcpy(&header, block, sizeof header);
    if (header.flag == kBlockLive ||
        (header.kind != kBlockKindOperation && header.kind != kBlockKindSousOperation))
        return;
    AppendBlock(block, kStoredBlockSize);
    if (header.kind != kBlockKindOperation || header.number <= 0 || header.number > kLastOperationNumber)
        return;
    const uint16_t counter = CounterAfterNumber(mHeader.Image().numberCounter, header.number);
    if (counter != mHeader.Image().numberCounter)
        mHeader.Apply([counter](CompteFileHeader& image) { image.numberCounter = counter; });
}

void VRLWinCompte::UndoAppend(int32_t position)
{
    mArea.RemoveLast();
    CutCompteFileTo(position);
}

// Header settings

void VRLWinCompte::MarkModifiedAndSave()
{
    mHeader.Apply([](CompteFileHeader&) {});
}

void VRLWinCompte::SetWorkingArea(int32_t historyLimit, int32_t areaOffset, uint16_t liveCount,
                                  const MontantSet& sommes)
{
    // The blocks that leave the area still hold their numbers; their live operations are the
    // history part's sums.
    const int32_t dropped = kCompteHeaderBlockSize + areaOffset - mArea.GetFirstPosition();
    MontantSet history;
    for (int32_t offset = 0; offset + kStoredBlockSize <= std::min(dropped, mArea.GetSize());
         offset += kStoredBlockSize) {
        const uint8_t* block = mArea.GetData() + offset;
        HoldHistoryNumber(block);
        OperationRecord operation;
        std::memcpy(&operation, block, sizeof operation);
        if (operation.header.kind == kBlockKindOperation && operation.header.flag == kBlockLive &&
            operation.header.number != 0)
            history.AddAtState(operation.state, +operation.amount);
    }
    RoundSums(history);
    mHeader.Apply([&](CompteFileHeader& image) {
        image.historyLimit = StoredDate(historyLimit);
        image.historyCounter = historyLimit != 0 ? image.numberCounter : 0;
        image.workingAreaOffset = areaOffset;
        image.liveCount = liveCount;
        image.sommes = sommes;
        image.historySums = history;
        image.historySumsKept = 1;
    });
    mArea.DropFront(dropped);
    mHistoryCounterparts.clear();
    mHistoryKept = false;
    ForgetOperationIndex();
}

void VRLWinCompte::SetCompteType(uint8_t type)
{
    mHeader.Apply([type](CompteFileHeader& image) { image.compteType = type; });
    VRLCompte::SetCompteType(type);
}

void VRLWinCompte::SetDeviseCode(FourCharCode code)
{
    mHeader.Apply([code](CompteFileHeader& image) { image.deviseCode = code; });
    VRLCompte::SetDeviseCode(code);
}

bool VRLWinCompte::GetPassword(Str255& password)
{
    uint8_t plain[kPStringMax + 1];
    UnscramblePString(mHeader.Image().password, kScrambleMode, plain);
    password = Str255(plain);
    return password.GetLength() > 0;
}

void VRLWinCompte::SetPassword(bool on, const Str255& password)
{
    const Str255 stored = on ? password : Str255();
    mHeader.Apply([&stored](CompteFileHeader& image) {
        ScramblePString(stored.GetPtr(), kScrambleMode, image.password);
    });
}

RemiseSettings& VRLWinCompte::GetRemiseSettings(RemiseSettings& settings)
{
    VRLCompteListPrefs prefs;
    settings = GetListPrefs(prefs).remise;
    return settings;
}

void VRLWinCompte::SetRemiseSettings(const RemiseSettings& settings)
{
    VRLCompteListPrefs prefs;
    GetListPrefs(prefs).remise = settings;
    SetListPrefs(prefs);
    VRLCompte::SetRemiseSettings(settings);
}

bool VRLWinCompte::SetSaisieTVA(bool on)
{
    mHeader.Apply([on](CompteFileHeader& image) { image.saisieTVA = on ? 1 : 0; });
    return on;
}

bool VRLWinCompte::SetCompteTitres(bool on)
{
    mHeader.Apply([on](CompteFileHeader& image) { image.compteTitres = on ? 1 : 0; });
    return VRLCompte::SetCompteTitres(on);
}

void VRLWinCompte::SetGenererAuto(bool on)
{
    mHeader.Apply([on](CompteFileHeader& image) { image.genererAuto = on ? 1 : 0; });
}

MontantSet& VRLWinCompte::GetReport(MontantSet& report)
{
    report = mHeader.Image().report;
    return report;
}

void VRLWinCompte::SetReport(const MontantSet& report)
{
    const MontantSet previous = mHeader.Image().report;
    mHeader.Apply([&report](CompteFileHeader& image) { image.report = report; });
    ReportChanged(previous, report);
}

MontantSet& VRLWinCompte::GetSommes(MontantSet& sommes)
{
    sommes = mHeader.Image().sommes;
    return sommes;
}

void VRLWinCompte::SetSommes(const MontantSet& sommes)
{
    mHeader.Apply([this, &sommes](CompteFileHeader& image) {
        image.sommes = sommes;
        if (mCountersPending) {
            image.numberCounter = mPendingCounter;
            ++image.liveCount;
        }
    });
    mCountersPending = false;
}

bool VRLWinCompte::LocatePreviousYearAccount(CPFileSpec& spec)
{
    return mHeader.LocatePreviousYearAccount(*mStorage, mSpec, spec);
}

void VRLWinCompte::SetPreviousYearLink(bool link, const CPFileSpec& target)
{
    mHeader.SetPreviousYearLink(link, target, *mStorage, mSpec);
}

// Operation store

void VRLWinCompte::AddOperation(OperationRecord& record, int32_t& position, bool keepNumber)
{
    const OneChange change(*this);
    const CompteFileHeader& image = mHeader.Image();
    int32_t number = record.header.number;
    int32_t freedAt = 0;
    if (!keepNumber) {
        number = NumberFromCounter(image.numberCounter);
        // A counter at its end: a block that may be taken with its number, else the lowest
        // number no block holds, live or deleted, here or before the working area.
        if (number == 0 && !TakeFreedBlock(freedAt, number))
            number = mArea.LowestFreeNumber(kLastOperationNumber, mHistoryNumbers);
    } else if (number > 0 && number <= kLastOperationNumber) {
        // A number taken again (a redo) that a freed block gave to another operation since.
        OperationRecord holder;
        int32_t at = 0;
        if (FindOperation(number, holder, at))
            throw CPException(Str255::FromStringTable(kWinCompteFilesList, kTextCompteFull).GetPtr());
        // An Annuler or a Refaire brings it back into the block its deletion left.
        freedAt = OwnDeletedBlock(number);
    }
    if (number <= 0 || number > kLastOperationNumber || image.liveCount == kMaxCounter)
        throw CPException(Str255::FromStringTable(kWinCompteFilesList, kTextCompteFull).GetPtr());
    const uint16_t counter = CounterAfterNumber(image.numberCounter, number);
    if (!keepNumber) {
        if (mMadeHere.empty())
            mMadeHere.assign(size_t(kLastOperationNumber) + 1, false);
        mMadeHere[size_t(number)] = true;
    }

    OperationRecord stored = record;
    stored.header.magic = kStoredRecordMagic;
    stored.header.kind = kBlockKindOperation;
    stored.header.flag = kBlockLive;
    stored.header.created = GetCurrentDateTime();
    stored.header.modified = stored.header.created;
    stored.header.number = number;
    stored.splitCount = 0;
    stored.splitSum = 0.0;
    stored.splitTvaSum = 0.0;
    StoredBlock freed;
    const StoredBlock block = MarkedBlock(&stored, int32_t(sizeof stored));
    const int32_t added = PlaceBlock(freedAt, block.bytes, kStoredBlockSize, freed, keepNumber);
    // The counters go into the header with the new sums: one header write per add.
    mPendingCounter = counter;
    mCountersPending = true;
    try {
        VRLCompte::OperationAdded(added, stored);
    } catch (...) {
        if (mCountersPending) {
            mCountersPending = false;
            TakeBackPlacedBlock(freedAt, added, freed);
        }
        throw;
    }
    if (mCountersPending)
        SetSommes(mHeader.Image().sommes);
    position = added;
    record = stored;
}

StoredBlock VRLWinCompte::MarkedBlock(const void* record, int32_t size)
{
    StoredBlock block;
    std::memcpy(block.bytes, record, size_t(size));
    std::memcpy(block.bytes + kBlockAddMarkOffset, &mAddMark, sizeof mAddMark);
    mAddMark = 0;
    return block;
}

uint64_t AddMarkOf(const uint8_t* block)
{
    uint64_t mark = 0;
    std::memcpy(&mark, block + kBlockAddMarkOffset, sizeof mark);
    return mark;
}

void VRLWinCompte::ModifyOperation(int32_t position, OperationRecord& record)
{
    const OneChange change(*this);
    OperationRecord old;
    GetOperationAt(position, old);
    OperationRecord stored = record;
    stored.header.magic = kStoredRecordMagic;
    stored.header.kind = kBlockKindOperation;
    stored.header.modified = GetCurrentDateTime();
    const int delta = (stored.header.flag == kBlockLive ? 1 : 0) - (old.header.flag == kBlockLive ? 1 : 0);
    if (delta > 0 && mHeader.Image().liveCount == kMaxCounter)
        throw CPException(Str255::FromStringTable(kWinCompteFilesList, kTextCompteFull).GetPtr());
    RewriteBlock(position, &stored, int32_t(sizeof stored));
    if (delta != 0) {
        try {
            mHeader.Apply(
                [delta](CompteFileHeader& header) { header.liveCount = uint16_t(header.liveCount + delta); });
        } catch (...) {
            RewriteBlock(position, &old, int32_t(sizeof old));
            throw;
        }
    }
    record = stored;
    UpdateOperationTotals(position, old, record);
}

void VRLWinCompte::DeleteOperation(int32_t position)
{
    const OneChange change(*this);
    OperationRecord old;
    GetOperationAt(position, old);
    if (old.header.kind != kBlockKindOperation || old.header.flag != kBlockLive)
        return;
    RemoveFileLink(old.documentRef, position);
    RemoveSmallNote(old.noteRef, kSmallNoteOwnerOperation, position, 0);
    // Made and deleted in this session: nothing outside it (a sync, another program) knew it,
    // nor its split lines.
    const bool freed = MadeInThisSession(old.header.number);
    SousOperationRecord line;
    int32_t linePosition = 0;
    for (bool more = GetFirstSousOperation(old.header.number, line, linePosition); more;
         more = GetNextSousOperation(old.header.number, line, linePosition))
        DeleteSousOperationAs(position, linePosition, freed ? kBlockFreed : kBlockDeleted);
    GetOperationAt(position, old);
    OperationRecord deleted = old;
    deleted.header.flag = freed ? kBlockFreed : kBlockDeleted;
    deleted.header.modified = GetCurrentDateTime();
    RewriteBlock(position, &deleted, int32_t(sizeof deleted));
    try {
        mHeader.Apply([](CompteFileHeader& header) { header.liveCount = uint16_t(header.liveCount - 1); });
    } catch (...) {
        RewriteBlock(position, &old, int32_t(sizeof old));
        throw;
    }
    NoteFreedBlock(position);
    NoteDeletedHere(position, reinterpret_cast<const uint8_t*>(&deleted));
    VRLCompte::OperationDeleted(position, old);
}

void VRLWinCompte::AddSousOperation(int32_t operationPosition, SousOperationRecord& sousOperation,
                                    int32_t& position, bool keepNumber)
{
    const OneChange change(*this);
    OperationRecord parent;
    GetOperationAt(operationPosition, parent);
    SousOperationRecord stored = sousOperation;
    stored.header.magic = kStoredRecordMagic;
    stored.header.kind = kBlockKindSousOperation;
    stored.header.flag = kBlockLive;
    if (!keepNumber || stored.header.number <= 0)
        stored.header.number = mArea.NextSousOperationNumber(parent.header.number);
    stored.header.created = GetCurrentDateTime();
    stored.header.modified = stored.header.created;
    stored.parentNumber = int16_t(parent.header.number);
    // A line brought back under its number (Annuler, Refaire) goes into the block its deletion
    // left; with the counter at its end, a new one into a freed line block: the file does not grow.
    int32_t freedAt = keepNumber ? OwnDeletedLineBlock(parent.header.number, stored.header.number) : 0;
    const bool ownBlock = freedAt != 0;
    if (freedAt == 0 && NumbersRunOut())
        freedAt = TakeFreedLineBlock();
    StoredBlock freed;
    const StoredBlock block = MarkedBlock(&stored, int32_t(sizeof stored));
    const int32_t added = PlaceBlock(freedAt, block.bytes, kStoredBlockSize, freed, ownBlock);
    OperationRecord updated = parent;
    updated.header.kind = kBlockKindOperation;
    updated.header.modified = stored.header.created;
    CountSousOperation(updated, stored, 1);
    try {
        RewriteBlock(operationPosition, &updated, int32_t(sizeof updated));
    } catch (...) {
        TakeBackPlacedBlock(freedAt, added, freed);
        throw;
    }
    position = added;
    sousOperation = stored;
    VRLCompte::SousOperationAdded(operationPosition, updated, position, sousOperation);
}

void VRLWinCompte::ModifySousOperation(int32_t operationPosition, SousOperationRecord& sousOperation,
                                       int32_t position)
{
    const OneChange change(*this);
    OperationRecord oldParent;
    GetOperationAt(operationPosition, oldParent);
    SousOperationRecord old;
    GetSousOperationAt(position, old);
    SousOperationRecord stored = sousOperation;
    stored.header.magic = kStoredRecordMagic;
    stored.header.kind = kBlockKindSousOperation;
    stored.header.modified = GetCurrentDateTime();
    OperationRecord parent = oldParent;
    parent.header.kind = kBlockKindOperation;
    parent.header.modified = stored.header.modified;
    if (old.header.flag == kBlockLive)
        CountSousOperation(parent, old, -1);
    if (stored.header.flag == kBlockLive)
        CountSousOperation(parent, stored, 1);
    RewriteBlock(position, &stored, int32_t(sizeof stored));
    try {
        RewriteBlock(operationPosition, &parent, int32_t(sizeof parent));
    } catch (...) {
        RewriteBlock(position, &old, int32_t(sizeof old));
        throw;
    }
    sousOperation = stored;
    VRLCompte::SousOperationModified(operationPosition, oldParent, position, old, sousOperation);
}

void VRLWinCompte::DeleteSousOperation(int32_t operationPosition, int32_t position)
{
    DeleteSousOperationAs(operationPosition, position, kBlockDeleted);
}

void VRLWinCompte::DeleteSousOperationAs(int32_t operationPosition, int32_t position, uint8_t flag)
{
    const OneChange change(*this);
    OperationRecord parent;
    GetOperationAt(operationPosition, parent);
    SousOperationRecord old;
    GetSousOperationAt(position, old);
    if (old.header.kind != kBlockKindSousOperation || old.header.flag != kBlockLive)
        return;
    RemoveFileLink(old.reserved164, position);
    RemoveSmallNote(old.reserved162, kSmallNoteOwnerSousOperation, operationPosition, position);
    SousOperationRecord deleted = old;
    deleted.header.flag = flag;
    deleted.header.modified = GetCurrentDateTime();
    RewriteBlock(position, &deleted, int32_t(sizeof deleted));
    parent.header.modified = deleted.header.modified;
    CountSousOperation(parent, old, -1);
    try {
        RewriteBlock(operationPosition, &parent, int32_t(sizeof parent));
    } catch (...) {
        RewriteBlock(position, &old, int32_t(sizeof old));
        throw;
    }
    NoteLineDeletedHere(position);
    NoteFreedBlock(position);
    NoteDeletedHere(position, reinterpret_cast<const uint8_t*>(&deleted));
    VRLCompte::SousOperationDeleted(operationPosition, parent, position, old);
}

void VRLWinCompte::GetOperationAt(int32_t position, OperationRecord& record)
{
    mArea.Read(position, &record, int32_t(sizeof record));
}

void VRLWinCompte::VisitStoredBlocks(const std::function<void(const uint8_t* block)>& visit)
{
    const auto stored = [](const uint8_t* block) {
        StoredRecordHeader header;
        std::memcpy(&header, block, sizeof header);
        return header.kind == kBlockKindOperation || header.kind == kBlockKindSousOperation;
    };
    const int32_t historyEnd = mArea.GetFirstPosition();
    if (mCompteHeld != nullptr && historyEnd > kCompteHeaderBlockSize) {
        std::vector<uint8_t> history(size_t(historyEnd - kCompteHeaderBlockSize));
        int32_t count = int32_t(history.size());
        mCompteHeld->ReadAt(kCompteHeaderBlockSize, history.data(), count);
        // The history part's other blocks are what a take into the working area left: the number
        // lives there, or went with it.
        for (int32_t offset = 0; offset + kStoredBlockSize <= count; offset += kStoredBlockSize) {
            if (!stored(history.data() + offset))
                break;
            if (history[size_t(offset) + offsetof(StoredRecordHeader, flag)] == kBlockLive)
                visit(history.data() + offset);
        }
    }
    const uint8_t* data = mArea.GetData();
    for (int32_t offset = 0; offset + kStoredBlockSize <= mArea.GetSize(); offset += kStoredBlockSize) {
        if (!stored(data + offset))
            return;
        visit(data + offset);
    }
}

bool VRLWinCompte::GetFirstOperation(OperationRecord& record, int32_t& position)
{
    return mArea.FirstOperation(record, position);
}

bool VRLWinCompte::GetNextOperation(OperationRecord& record, int32_t& position)
{
    return mArea.NextOperation(record, position);
}

void VRLWinCompte::GetSousOperationAt(int32_t position, SousOperationRecord& sousOperation)
{
    mArea.Read(position, &sousOperation, int32_t(sizeof sousOperation));
}

bool VRLWinCompte::GetFirstSousOperation(int32_t parentNumber, SousOperationRecord& sousOperation,
                                         int32_t& position)
{
    return mArea.FirstSousOperation(uint16_t(parentNumber), sousOperation, position);
}

bool VRLWinCompte::GetNextSousOperation(int32_t parentNumber, SousOperationRecord& sousOperation,
                                        int32_t& position)
{
    return mArea.NextSousOperation(uint16_t(parentNumber), sousOperation, position);
}

namespace {

class AreaOperationReader : public VRLOperationReader {
public:
    explicit AreaOperationReader(const CompteBlockArea& area) : mCursor(area) {}
    const OperationRecord* NextOperation() override { return mCursor.NextOperation(); }
    const SousOperationRecord* NextSousOperation() override { return mCursor.NextSousOperation(); }
    int32_t OperationPosition() const override { return mCursor.OperationPosition(); }
    int32_t SousOperationPosition() const override { return mCursor.SousOperationPosition(); }

private:
    CompteBlockArea::Cursor mCursor;
};

} // namespace

std::unique_ptr<VRLOperationReader> VRLWinCompte::ReadOperations()
{
    return std::make_unique<AreaOperationReader>(mArea);
}

bool VRLWinCompte::ObeyCommand(int32_t command)
{
    if (command == kCommandHiddenCompte)
        return true;
    return VRLCompte::ObeyCommand(command);
}
