#pragma once
// The group document over its pair of files: the ".GDC" main file, exactly the 1104-byte
// settings block, and the ".RSC" companion holding every record set. Opening creates a missing
// pair, holds both files exclusively and builds the sets. A change of a setting or a module
// record is written at once; destruction stores them all again, then closes everything.

#include "foundation/CPFileSpec.h"
#include "model/group/VRLUserColorsSet.h"
#include "model/group/VRLUserPreferences.h"
#include "platform/win/CompteCommandPart.h"

#include <memory>

class CPFileStream;
class CPHeldWritesStream;
class CPStreamResourceStorage;

constexpr int16_t kGroupeFileErrorsList = 490;
constexpr int16_t kTextGroupeCompanionExists = 2; // 49002
constexpr int16_t kTextNotAGroupe = 3;            // 49003
constexpr int16_t kTextNotACompte = 4;            // 49004
constexpr int16_t kTextNotAGroupeTransfer = 5;    // 49005
constexpr int16_t kTextGroupeCommandFinished = 18; // 49018 "Une commande … menée à son terme."
constexpr int16_t kTextGroupeCommandDropped = 19;  // 49019 "Une commande … tel qu'il était avant elle."
constexpr int16_t kTextGroupeCopyOntoItself = 30; // 49030

class VRLWinUserPreferences : public VRLUserPreferences, private CompteCommandPart {
public:
    // Opens nothing: the group's files open with Open.
    VRLWinUserPreferences(VRLGlobalPreferences* settings, const CPFileSpec& file);
    ~VRLWinUserPreferences() override;

    // Opens or creates the file pair, builds the sets, reads the module records and the
    // settings block, records the group as last group when asked, then the group's opening.
    // A ".RSC" without its ".GDC" is refused (code 1), and so is an existing file that is no
    // ".GDC" with its ".RSC" (another program's file, an account: 49003); a settings block that
    // cannot be read refuses the opening; in each case nothing is written to the files.
    void Open(bool setUpCurrencies, bool recordAsLast) override;

    Str255& GetFileName(Str255& name) const;
    CPFileSpec& GetFileSpec(CPFileSpec& spec) override;
    // The storage and sets of an open group; CPException code 2 before.
    CPResourceStorage& GetStorage() override;
    VRLUserDizorodSet& GetDizorodSet() override;
    VRLUserDevisesSet& GetDevisesSet() override;
    VRLUserRecordSets* GetRecordSets() override { return mSets.get(); }
    VRLUserColorsSet* GetColorsSet() override { return &mColors; }

    // Rewrites the ".GDC" with the settings block and stores the module records, only for a
    // file whose block was read or created by this opening.
    void SaveSettings();
    // Rewrites the ".GDC" at once (a setting or a colour changed), under the same condition.
    bool WritesRefused() const override { return mCommandLost; }
    void StoreSettings() override;
    bool IsNewFile() const { return mNewFile; }

    // --- Copies ---
    // Writes the copy as a new ".GDC" pair under temporary names beside `file` and switches it
    // into place once complete: a failure or a crash leaves an older pair whole. The group's own
    // file and a pair another opener holds (32) are refused before anything is written.
    void SaveCopy(const CPFileSpec& file, CPDialDialog& progress, int32_t currency, int32_t unused) override;
    std::unique_ptr<VRLUserPrefsCopyMaker> MakeCopyMaker(CPDialDialog& progress) override;
    std::unique_ptr<VRLCompteReader> MakeCompteReader(const CPFileSpec& file) override;
    // Names the lone transfers of a closed account found put back, and knows its files as they
    // stand from then on, so that they are said once.
    void TellCompteFilesChanged(const CPFileSpec& file) override;
    bool CompteFilesChangedBehind(const CPFileSpec& file) override;

protected:
    // A change of a group list is one command with the accounts' (GroupListCommand.h): from its
    // first write of the ".RSC" inside a command the group's records are held in memory (every
    // read sees them) and stored with the accounts' through the command journal, the group's
    // "<name>.CPJ" beside its ".GDC" (CompteCommandJournal.h). The opening settles a journal a
    // kill left and says so (49018, 49019).
    void BeginCommand() override;
    void EndCommand() override;

private:
    // Whether a write of the ".RSC" waits for the command's end (joining the command in progress
    // at the first).
    bool HoldInCommand();
    // Before a write outside a command: files another program wrote into in place or cut (looked
    // at once in a door's work) refuse it, and every later one, said once; the group is read again.
    void RefuseRewrittenFiles();
    // Settles a journal a kill or a refused store left (said, 49018/49019). False when it holds the
    // group's part of a stored command that its files cannot take now (a full disk, files that take
    // no write: `writable` false): `waiting` is that part, read over the files until the next
    // opening writes it.
    bool SettleCommandJournal(bool writable, CompteJournal& waiting);
    // The group's part of the command (CompteCommandPart).
    const CPFileSpec& PartFile() const override { return mSpec; }
    CompteJournal PendingJournal() const override;
    void WriteJournal(CompteJournal& journal) override;
    void PutInPlace(const CompteJournal& journal) override;
    void Stored() override;
    void Lost() override;
    void TakenBack() override;
    CPFileStanding FilesStanding(CPFileSpec& file) const override;
    // Why the files are behind the records (the first write error their store answered, 0 when
    // none is known): every later write is refused naming the group and that cause.
    void NoteLostCause(int32_t code);
    void RefuseWrites();

    // The opening proper (the pair made when there is none), then the group's own opening.
    void OpenPair(bool setUpCurrencies);
    // A making that failed: the pair it made is closed and removed.
    void RemoveMadePair() noexcept;
    void ReadSettingsBlock();
    // The whole ".GDC": the settings block alone.
    void WriteSettingsBlock();

    VRLUserColorsSet mColors;
    CPFileSpec mSpec;
    std::unique_ptr<CPFileStream> mMainStream;
    std::unique_ptr<CPFileStream> mResourceStream;
    std::unique_ptr<CPHeldWritesStream> mResourceHeld;
    std::unique_ptr<CPStreamResourceStorage> mStorage;
    std::unique_ptr<VRLUserRecordSets> mSets;
    bool mNewFile = false;
    bool mSettingsLoaded = false;
    bool mInCommand = false;
    bool mNoCommand = false;   // closing: writes go through
    bool mCommandLost = false; // a command's store failed: the records are ahead of the file
    int32_t mLostCause = 0;
};
