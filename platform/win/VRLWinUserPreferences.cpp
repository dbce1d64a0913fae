#include "platform/win/VRLWinUserPreferences.h"

#include "foundation/NotStoredTexts.h"

#include "foundation/CPDialogServices.h"
#include "foundation/CPException.h"
#include "foundation/CPFileChangedBehind.h"
#include "foundation/CPFileFailure.h"
#include "foundation/CPFileStream.h"
#include "foundation/CPHeldWritesStream.h"
#include "foundation/CPStreamResourceStorage.h"
#include "foundation/FilePairFunctions.h"
#include "model/group/VRLContainer.h"
#include "model/group/VRLGlobalPreferences.h"
#include "model/group/VRLUserRecordSets.h"
#include "platform/win/ClosedCompteWrites.h"
#include "platform/win/CompteCommandJournal.h"
#include "platform/win/VRLWinCompte.h"
#include "platform/win/VRLWinCompteReader.h"
#include "platform/win/VRLWinUserPrefsCopyMaker.h"

#include "port/sys/Collation.h"
#include "port/sys/Files.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr FourCharCode kCreator = FourCharLo(".VRL");
constexpr FourCharCode kPrefsGroupeFileType = FourCharLo(".GDC");
constexpr FourCharCode kPrefsResourceFileType = FourCharLo(".RSC");
constexpr int32_t kSettingsSize = int32_t(sizeof(GroupSettingsRecord));

[[noreturn]] void ThrowNotOpen()
{
    throw CPException(2, kErrorTextList, kTextGeneralError);
}

bool IsGroupeFileType(FourCharCode type)
{
    FourCharCode upper = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const auto c = uint8_t(type >> shift);
        upper |= FourCharCode(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c) << shift;
    }
    return upper == kPrefsGroupeFileType;
}

// Another program's file, an account or any file that is not a ".GDC" with its ".RSC" is
// refused before a byte of it is read as settings (and written back at closing).
[[noreturn]] void RefuseNotAGroupe(const CPFileSpec& file)
{
    throw CPException(TextNamingFile(kGroupeFileErrorsList, kTextNotAGroupe, file).GetPtr());
}

} // namespace

VRLWinUserPreferences::VRLWinUserPreferences(VRLGlobalPreferences* settings, const CPFileSpec& file)
    : VRLUserPreferences(settings), mColors(GetSettings().colors), mSpec(file)
{
    mColors.SetChangeNotice([this] { StoreSettings(); });
}

VRLWinUserPreferences::~VRLWinUserPreferences()
{
    // While its files are open, what its closing windows and settings store and the files refuse
    // is said naming the group, which is no longer the active one.
    struct ClosingGroupe {
        explicit ClosingGroupe(VRLUserPreferences* groupe)
        {
            if (TheContainer != nullptr && TheContainer->GetClosingGroupe() == nullptr && CurrentGroupe != groupe)
                TheContainer->SetClosingGroupe(mGroupe = groupe);
        }
        ~ClosingGroupe()
        {
            if (mGroupe != nullptr && TheContainer != nullptr)
                TheContainer->SetClosingGroupe(nullptr);
        }
        VRLUserPreferences* mGroupe = nullptr;
    } closing(this);
    // A group closed while a command goes on stores its part of it first, alone.
    mNoCommand = true;
    try {
        if (mInCommand)
            VRLWinCompte::StorePartAlone(*this);
    } catch (...) {
        std::fprintf(stderr, "Virelle: storing the group's part of a command failed\n");
    }
    // Files another program replaced, removed, cut or made read-only are left as they are: nothing
    // more goes into them (the sets' orders and notes neither), with a word at the end unless a
    // refused command said it already.
    CPFileSpec changed{};
    CPFileStanding standing = CPFileStanding::kInPlace;
    try {
        standing = FilesStanding(changed);
        if (standing != CPFileStanding::kInPlace && mResourceHeld)
            mResourceHeld->Refuse();
    } catch (...) {
    }
    try {
        // The balances go while the sets and settings are still in place.
        if (mSets && SendsSoldesOnClose())
            AutoSendSoldes();
    } catch (...) {
        std::fprintf(stderr, "Virelle: sending the group's balances failed\n");
    }
    try {
        // Open note windows hand their text back while the note sets still exist.
        if (TheContainer != nullptr)
            TheContainer->CloseSmallNotesOf(this);
        NotifyClosing();
        if (mSets)
            mSets->DeleteNoteSets();
        if (standing == CPFileStanding::kInPlace) {
            try {
                SaveSettings();
            } catch (...) {
                // The settings block the file refuses now: said naming the group and why.
                if (mCommandLost)
                    throw;
                SayNotStored(mSpec, OutsideStore::kSettings);
            }
        } else if (mSettingsLoaded && !mCommandLost)
            TellNothingWrittenAtClose(changed, standing);
    } catch (...) {
        std::fprintf(stderr, "Virelle: storing the group's settings failed\n");
    }
    mSets.reset();
    mStorage.reset();
    mResourceHeld.reset();
    mResourceStream.reset();
    mMainStream.reset();
}

void VRLWinUserPreferences::Open(bool setUpCurrencies, bool recordAsLast)
{
    // What the opening wrote (a repair, a header) is the program's own.
    const OwnWritesStamp stamp;
    const FileFailureWatch watch;
    try {
        OpenPair(setUpCurrencies);
    } catch (...) {
        // A new group is made whole or not at all: what its making wrote goes, and the failure
        // is said naming the group and why.
        if (mNewFile) {
            RemoveMadePair();
            RaiseNotMade(mSpec, watch);
        }
        throw;
    }
    // Named the last group once it is whole.
    if (recordAsLast && TheGlobalPreferences != nullptr)
        TheGlobalPreferences->SetLastGroupe(mSpec);
    ShowUserDizorod();
}

void VRLWinUserPreferences::RemoveMadePair() noexcept
{
    mSettingsLoaded = false;
    mSets.reset();
    mStorage.reset();
    mResourceHeld.reset();
    CPFileSpec companion = mSpec;
    companion.type = kPrefsResourceFileType;
    for (auto* stream : {&mMainStream, &mResourceStream}) {
        try {
            if (*stream && (*stream)->GetOSHandle() != CPFileStream::kClosed)
                (*stream)->Close();
        } catch (...) {
        }
        stream->reset();
    }
    for (const CPFileSpec& file : {mSpec, companion}) {
        try {
            CPFileStream stream(file);
            if (stream.Exists())
                stream.Delete();
        } catch (...) {
            std::fprintf(stderr, "Virelle: a file of a group not made could not be removed\n");
        }
    }
}

void VRLWinUserPreferences::OpenPair(bool setUpCurrencies)
{
    // A copy switched into place only in part is finished (or dropped) before the pair is read,
    // and what a copy of one of its accounts stopped inside another copy left beside them goes.
    CompletePairSwitch(mSpec);
    DropLeftTemporaryPairs(mSpec);
    CPFileSpec companion = mSpec;
    companion.type = kPrefsResourceFileType;
    mMainStream = std::make_unique<CPFileStream>(mSpec);
    mResourceStream = std::make_unique<CPFileStream>(companion);

    if (mMainStream->Exists() && (!IsGroupeFileType(mSpec.type) || !mResourceStream->Exists()))
        RefuseNotAGroupe(mSpec);
    if (!mMainStream->Exists()) {
        if (mResourceStream->Exists()) {
            Str255 message = Str255::FromStringTable(kGroupeFileErrorsList, kTextGroupeCompanionExists);
            ReplacePlaceholder(message.GetPtr(), 1, mSpec.name);
            throw CPException(message.GetPtr());
        }
        // From here the pair is this opening's making (removed whole if it fails).
        mNewFile = true;
        mMainStream->Create(kCreator, kPrefsGroupeFileType, false);
        mResourceStream->Create(kCreator, kPrefsResourceFileType, false);
    }
    bool writable = true;
    try {
        mMainStream->Open(kPermissionReadWrite);
        mResourceStream->Open(kPermissionReadWrite);
    } catch (...) {
        // Read again after a command its files refused (they became read-only): read as they
        // are, the group taking no write, until it is opened again.
        if (mNewFile || !sReadingAgain)
            throw;
        // Opened for reading only: every change is refused as on a read-only disk.
        NoteLostCause(int32_t(port::kErrorAccessDenied));
        mMainStream->Open(kPermissionRead);
        mResourceStream->Open(kPermissionRead);
        writable = false;
    }
    CompteJournal waiting;
    const bool settled = mNewFile || SettleCommandJournal(writable, waiting);
    mResourceHeld = std::make_unique<CPHeldWritesStream>(*mResourceStream, [this] { return HoldInCommand(); });
    if (!settled) {
        // The records read as the command left them, the file behind them until the next
        // opening: like a command whose store failed, the group takes no write meanwhile.
        HoldWaitingWrites(*mResourceHeld, waiting.resourceWrites, waiting.resourceLength);
    }
    if (!settled || !writable) {
        RefuseWrites();
        mCommandLost = true;
    }
    // A pair left empty by a kill before the group's first settings block is still new; beside a
    // group that holds its block, a record file too short to be a storage is damaged.
    const bool existing = !mNewFile && mMainStream->GetLength() > 0;
    mStorage = std::make_unique<CPStreamResourceStorage>(
        *mResourceHeld, existing ? CPResourceOpening::kExisting : CPResourceOpening::kMayBeNew);
    mSets = std::make_unique<VRLUserRecordSets>(*this, *mStorage);
    ReadPreferenceRecords();
    if (mNewFile)
        mSettingsLoaded = true;
    else
        ReadSettingsBlock();
    // The file never stays empty: a group made now holds its settings block from the start
    // (later changes are written when the group closes).
    if (mMainStream->GetLength() == 0)
        WriteSettingsBlock();
    VRLUserPreferences::Open(setUpCurrencies, false);
}

void VRLWinUserPreferences::ReadSettingsBlock()
{
    // A short file sets the fields it holds over the initial block; a longer one gives its first
    // 1104 bytes. A failure refuses the opening and leaves the file as it was.
    GroupSettingsRecord block;
    InitColorTable(block);
    const int32_t length = std::min(mMainStream->GetLength(), kSettingsSize);
    mMainStream->Seek(0, kSeekFromStart);
    mMainStream->ReadBytes(&block, length);
    GetSettings() = block;
    mSettingsLoaded = true;
}

void VRLWinUserPreferences::WriteSettingsBlock()
{
    // The block the file holds already is not written again: a close or a choice that changed
    // nothing asks nothing of a full disk.
    if (mMainStream->GetLength() == kSettingsSize) {
        GroupSettingsRecord stored;
        try {
            mMainStream->Seek(0, kSeekFromStart);
            mMainStream->ReadBytes(&stored, kSettingsSize);
            if (std::memcmp(&stored, &GetSettings(), size_t(kSettingsSize)) == 0)
                return;
        } catch (...) {
        }
    }
    // The block is written before the length is set, so a failed write never leaves the file
    // emptied.
    mMainStream->Seek(0, kSeekFromStart);
    mMainStream->WriteBytes(&GetSettings(), kSettingsSize);
    mMainStream->SetLength(kSettingsSize);
}

void VRLWinUserPreferences::SaveSettings()
{
    if (mMainStream && mSettingsLoaded && mMainStream->GetOSHandle() != CPFileStream::kClosed)
        WriteSettingsBlock();
    if (mSets)
        WritePreferenceRecords();
}

void VRLWinUserPreferences::StoreSettings()
{
    // Stored, or refused at once: said naming the group and why, and the settings shown go back
    // to what the file holds, read as an opening reads it. Never raised (colours and choices are
    // stored from closing windows), except into a copy being written.
    if (!mMainStream || !mSettingsLoaded || mMainStream->GetOSHandle() == CPFileStream::kClosed)
        return;
    try {
        WriteSettingsBlock();
        StoredAgain();
    } catch (...) {
        // A copy being written fails whole: whoever makes it says it.
        if (IsCopyBeingWritten())
            throw;
        if (!mCommandLost)
            SayNotStored(mSpec);
        try {
            ReadSettingsBlock();
        } catch (...) {
        }
    }
}

// The command of a group list change

void VRLWinUserPreferences::BeginCommand()
{
    VRLWinCompte::BeginProgramCommand();
}

void VRLWinUserPreferences::EndCommand()
{
    VRLWinCompte::EndProgramCommand();
}

bool VRLWinUserPreferences::HoldInCommand()
{
    if (mCommandLost) {
        if (mLostCause != 0 && FirstWrittenBehind({mResourceStream.get(), mMainStream.get()}) == nullptr)
            throw CPFileFailure(mLostCause, mSpec);
        RefuseWriteIntoLostFiles({mResourceStream.get(), mMainStream.get()});
    }
    if (mNoCommand || !VRLWinCompte::JoinCommandInProgress(*this)) {
        RefuseRewrittenFiles();
        return false;
    }
    mInCommand = true;
    return true;
}

bool VRLWinUserPreferences::SettleCommandJournal(bool writable, CompteJournal& waiting)
{
    CompteJournalOutcome outcome = CompteJournalOutcome::kNone;
    int32_t cause = 0;
    if (!SettleOrLeaveWaiting(mSpec, *mMainStream, *mResourceStream, writable, waiting, outcome, cause)) {
        // Only the records wait in the group's journal (its ".GDC" is written apart).
        if (!waiting.writes.empty() || waiting.length >= 0)
            throw CPFileFailure(cause != 0 ? cause : int32_t(port::kErrorAccessDenied), mSpec);
        if (cause != 0)
            NoteLostCause(cause);
        return false;
    }
    if (!LeftByStop(outcome))
        return true;
    ShowAlert(TextNamingFile(kGroupeFileErrorsList,
                             outcome == CompteJournalOutcome::kFinished ? kTextGroupeCommandFinished
                                                                        : kTextGroupeCommandDropped,
                             mSpec));
    return true;
}

CompteJournal VRLWinUserPreferences::PendingJournal() const
{
    // The ".GDC" is written apart (its settings block): only the records wait.
    CompteJournal journal;
    journal.length = -1;
    TakeHeldResourceWrites(*mResourceHeld, journal);
    return journal;
}

void VRLWinUserPreferences::WriteJournal(CompteJournal& journal)
{
    WriteCompteJournal(mSpec, journal, *mMainStream, mResourceStream.get());
}

void VRLWinUserPreferences::PutInPlace(const CompteJournal& journal)
{
    ApplyCompteJournal(*mMainStream, mResourceStream.get(), journal);
}

void VRLWinUserPreferences::Stored()
{
    mInCommand = false;
    mResourceHeld->Release();
}

void VRLWinUserPreferences::Lost()
{
    mInCommand = false;
    mCommandLost = true;
    // The records read on as the command left them; none is written any more, until the program
    // reads the group again from its files.
    NoteLostCause(FirstFileFailureSeen());
    RefuseWrites();
    VRLWinCompte::TellBehindFiles(mSpec);
}

void VRLWinUserPreferences::TakenBack()
{
    // Nothing of the command is in the files: its writes go, the storage reads its index again and
    // every order follows, so that an open window (the preferences among them) shows the files at
    // once. Later writes stay refused until the group is read again, its accounts with it.
    try {
        mResourceHeld->Release();
        mStorage->ReadAgain();
        mSets->TakeStoredOrders();
    } catch (...) {
        std::fprintf(stderr, "Virelle: the group's records could not be read again from its files\n");
    }
}

void VRLWinUserPreferences::NoteLostCause(int32_t code)
{
    if (mLostCause == 0 && IsWriteFailureCode(code))
        mLostCause = code;
}

void VRLWinUserPreferences::RefuseWrites()
{
    if (mLostCause != 0)
        mResourceHeld->Refuse(std::make_exception_ptr(CPFileFailure(mLostCause, mSpec)));
    else
        mResourceHeld->Refuse();
}

void VRLWinUserPreferences::RefuseRewrittenFiles()
{
    CPFileStream* changed = FirstWrittenBehind({mResourceStream.get(), mMainStream.get()});
    if (changed == nullptr)
        return;
    // Nothing the group holds in memory goes into the other program's files: said once naming the
    // file, and the group read again from them.
    Lost();
    ShowAlert(Str255(CPFileChangedBehind(*changed).GetMessage()));
    // Said: the later writes until the group is read again are refused without a word.
    mResourceHeld->Refuse(std::make_exception_ptr(CPException(0)));
    throw CPException(0);
}

CPFileStanding VRLWinUserPreferences::FilesStanding(CPFileSpec& file) const
{
    return PairStanding(mMainStream.get(), mResourceStream.get(), file);
}

Str255& VRLWinUserPreferences::GetFileName(Str255& name) const
{
    name = Str255(mSpec.name);
    return name;
}

CPFileSpec& VRLWinUserPreferences::GetFileSpec(CPFileSpec& spec)
{
    spec = mSpec;
    return spec;
}

CPResourceStorage& VRLWinUserPreferences::GetStorage()
{
    if (!mStorage)
        ThrowNotOpen();
    return *mStorage;
}

VRLUserDizorodSet& VRLWinUserPreferences::GetDizorodSet()
{
    if (!mSets)
        ThrowNotOpen();
    return *mSets->dizorod;
}

VRLUserDevisesSet& VRLWinUserPreferences::GetDevisesSet()
{
    if (!mSets)
        ThrowNotOpen();
    return *mSets->devises;
}

// Copies

std::unique_ptr<VRLUserPrefsCopyMaker> VRLWinUserPreferences::MakeCopyMaker(CPDialDialog& progress)
{
    return std::make_unique<VRLWinUserPrefsCopyMaker>(*this, progress);
}

std::unique_ptr<VRLCompteReader> VRLWinUserPreferences::MakeCompteReader(const CPFileSpec& file)
{
    return std::make_unique<VRLWinCompteReader>(file);
}

void VRLWinUserPreferences::TellCompteFilesChanged(const CPFileSpec& file)
{
    NoteFilesPutBack();
    TellLinksLeftAlone(*this, file);
    NoteClosedCompteFilesLeft(*this, file);
}

bool VRLWinUserPreferences::CompteFilesChangedBehind(const CPFileSpec& file)
{
    // A file known damaged, or found so, is said by its own opening, which asks for its repair.
    int16_t position = 0;
    UserCompte reference;
    InitUserCompte(reference);
    if (!FindCompteRefOfFile(file, position) || !ReadCompteRefAt(position, reference) ||
        reference.fileDamaged != 0)
        return false;
    return ClosedCompteFilesChangedSinceLeft(*this, file) && CompteFileSoundAsItStands(file);
}

void VRLWinUserPreferences::SaveCopy(const CPFileSpec& file, CPDialDialog& progress, int32_t currency,
                                     int32_t unused)
{
    CPFileSpec target = file;
    target.type = kPrefsGroupeFileType;
    uint8_t ownPath[kPStringMax + 1];
    uint8_t targetPath[kPStringMax + 1];
    FileSpecToPath(mSpec, ownPath);
    FileSpecToPath(target, targetPath);
    if (port::EqualText(PStringView(ownPath), PStringView(targetPath), true))
        throw CPException(Str255::FromStringTable(kGroupeFileErrorsList, kTextGroupeCopyOntoItself).GetPtr());
    WritePairInPlace(target, [&](const CPFileSpec& temporary) {
        VRLWinUserPreferences copy(TheGlobalPreferences, temporary);
        copy.SetSendsSoldesOnClose(false);
        copy.Open(false, false);
        CopyInto(copy, progress, currency, unused);
    });
}
