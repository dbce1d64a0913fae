#pragma once
// The command journal of the account files: what one command wrote into the ".CPT" and the
// ".RSC" of each account it changed (an open one, or a closed one it posted events into), kept in
// a side file beside them ("<name>.CPJ") from before the first of those writes reaches a file
// until the last one has. A command that changed several accounts has one journal per account;
// the journal of the first (the lead) is written last and decides: while it is there whole, the
// command is stored. The opening of an account settles a journal a kill left: it writes a
// decided command's bytes again, or drops an undecided one, whose writes never reached the
// files. The ".CPT" and ".RSC" formats are unchanged and hold no trace of the journal.

#include "foundation/CPFileSpec.h"

#include <cstdint>
#include <memory>
#include <vector>

class CPFileStream;
class CPHeldWritesStream;

constexpr FourCharCode kCompteJournalType = FourCharLo(".CPJ");

// A run of bytes a file held before a command changed them, at `at` in the write's range.
struct CompteJournalPrior {
    int32_t at = 0;
    std::vector<uint8_t> bytes;
};

struct CompteJournalWrite {
    int32_t offset = 0;
    std::vector<uint8_t> bytes;
    // What the range held before the command (up to the file's length then), as a checksum.
    uint32_t before = 0;
    // Those bytes themselves where the write changes them (runs of them: a deletion's block differs
    // by its mark and its time), so that a command found with some writes in place over files that
    // another of its accounts no longer holds in its version can be taken out again.
    std::vector<CompteJournalPrior> prior{};
};

// The version of one file that a journal's writes were made for, noted as the journal is written:
// its length before the command, and its first block (up to 512 bytes of that length) with the
// journal's writes laid over it, as a checksum. A restored backup, another copy or another
// program's version of the file differs from it; the file with some of the writes in place (a stop
// while they went in) does not.
struct CompteFileVersion {
    int32_t length = -1; // -1: not noted (nothing written into the file)
    uint32_t head = 0;
};

// Another account of the command as a journal names it: by its place relative to the journal's
// own folder (beside it, below it, or up and down from it), so that a folder moved, renamed or
// copied with its journals settles its own files and never those of the place it came from.
// Journals written before held absolute paths; they are still read (CompteJournalPlaces).
class CompteJournalName {
public:
    CompteJournalName() = default;
    // `other` named from the journal of `compte`.
    CompteJournalName(const CPFileSpec& compte, const CPFileSpec& other);

    // As the journal stores it.
    const CPFileSpec& Stored() const { return mStored; }
    static CompteJournalName FromStored(const CPFileSpec& stored);

private:
    CPFileSpec mStored;
};

// Where the journal of `compte` finds the account `name` names, in the order to look: each place
// with whether it lies in the journal's folder or below it, the only places the journal writes
// into. A relative name gives its one place; an absolute one of an older journal gives the
// account of that name beside the journal, then its old path, for reading only.
struct CompteJournalPlace {
    CPFileSpec file;
    bool inside = false;
};
std::vector<CompteJournalPlace> CompteJournalPlaces(const CPFileSpec& compte, const CompteJournalName& name);

struct CompteJournal {
    uint64_t command = 0; // the same in every journal of one command
    bool lead = false;
    // The lead: the other accounts; another journal: the lead.
    std::vector<CompteJournalName> others;
    int32_t length = 0; // the file's length once the writes are in place (-1: left as it is)
    std::vector<CompteJournalWrite> writes;
    // The same for the account's ".RSC" (a journal without them keeps the first layout, which
    // older code reads).
    int32_t resourceLength = -1;
    std::vector<CompteJournalWrite> resourceWrites;
    // The versions of the ".CPT" and the ".RSC" the writes were made for; journals of older code
    // name none (`versioned` false), and are settled without looking.
    bool versioned = false;
    // Whether it holds what each write's range held before (`prior`): journals of older code do
    // not, and a command of theirs found begun is finished instead.
    bool undoable = false;
    CompteFileVersion version;
    CompteFileVersion resourceVersion;
    // The store that wrote it failed once it was whole, and the person was told then that the
    // command is stored and will be written at the next opening (MarkCompteJournalSaid).
    bool said = false;

    bool HasWrites() const
    {
        return !writes.empty() || length >= 0 || !resourceWrites.empty() || resourceLength >= 0;
    }
};

// What the opening found.
enum class CompteJournalOutcome {
    kNone,           // no journal
    kFinished,       // a stored command's writes put in place again
    kDropped,        // a command stopped before it was stored: the file is as before it
    kFinishedAsSaid, // a stored command whose store failed and was said at the time, put in place
    kDroppedAsSaid,  // a command whose store was refused and said not stored at the time, dropped
    kSetAside,       // a stored command whose files are no longer the versions it was written for
                     // (a backup put back after the stop): nothing of it written anywhere, its
                     // journals kept aside, said (49027)
};

// Whether the person is told of the settling as of a command a stop of the program interrupted
// (the account's 49016/49017, the group's pair): never for a store whose failure said already
// what the files hold.
bool LeftByStop(CompteJournalOutcome outcome);

// What a document's ".RSC" stream holds of the command, as the journal's ".RSC" writes and length.
void TakeHeldResourceWrites(CPHeldWritesStream& held, CompteJournal& journal);

CPFileSpec CompteJournalSpec(const CPFileSpec& compte);
// The versions of `file` and `resources` (the account's files, none of the journal's writes in
// place yet) noted in `journal`, which is then written in one write and flushed to the disk;
// raises on failure.
void WriteCompteJournal(const CPFileSpec& compte, CompteJournal& journal, CPFileStream& file,
                        CPFileStream* resources);
// What the files are to the versions `journal` was written for: as before its command, with some
// of its writes in place (a stop while they went in), or other versions (a backup put back,
// another copy). A journal of older code names none: its writes are taken as begun.
enum class CompteFilesFound : uint8_t { kAsBefore, kWritesBegun, kOtherVersion };
CompteFilesFound CompteJournalFilesFound(CPFileStream& file, CPFileStream* resources,
                                         const CompteJournal& journal);
// Where a journal of the command `command` is kept aside beside `compte` once its files were found
// to be other versions: "<name>.<command's last eight hex digits> (conservé).CPJ", never settled
// again.
CPFileSpec SetAsideCompteJournalSpec(const CPFileSpec& compte, uint64_t command);
// False when there is none or it is not whole (cut short, checksum failed).
bool ReadCompteJournal(const CPFileSpec& compte, CompteJournal& journal);
// The writes in place, the lengths set, the files written flushed; raises on failure, and when
// the journal writes into a ".RSC" and none is given.
void ApplyCompteJournal(CPFileStream& file, CPFileStream* resources, const CompteJournal& journal);
// The files put back as they were before the journal's command: each write's range given back what
// it held and each length set as before (files found with some of its writes in place); raises on
// failure, and when the journal holds no such bytes (`undoable` false).
void TakeOutCompteJournal(CPFileStream& file, CPFileStream* resources, const CompteJournal& journal);
// Before another command of `compte` writes its journal: a lead's journal still waiting for an
// account elsewhere (whose opening reads it to finish its part) is kept under a name of its own
// command beside it, not written over; the account's openings remove it once none waits.
void KeepWaitingLeadJournal(const CPFileSpec& compte);
// After a store failed once the lead's journal was whole, and the failure was said: the journal of
// that account (of the command `command`) is marked so (in its head, two writes in place that need
// no room on the disk, each state between them read as marked; a journal older code wrote stays
// unmarked), and remembered for this run should the mark fail, so that its opening, in this run
// or after a restart, finishes it without speaking of a stop of the program. Never raises.
void MarkCompteJournalSaid(const CPFileSpec& compte, uint64_t command);
// Why a store of this run left a journal beside its account.
enum class CompteJournalLeft : uint8_t {
    kRefused,    // said not stored; the journal could be neither removed nor cleared
    kSaidStored, // said stored, to be finished at the next opening (MarkCompteJournalSaid)
    kInPlace,    // stored and in place, nothing to say; the journal could not be removed
};
// Remembers for this run the journal of the command `command` left beside `compte`, so that its
// opening settles it as its store left it, never speaking of a stop of the program: dropped
// (kRefused), finished (kSaidStored), or removed without being written again (kInPlace). Never
// raises.
void NoteCompteJournalLeft(const CPFileSpec& compte, uint64_t command, CompteJournalLeft left);
// What a new run of the program knows of them: nothing (a test that starts the program again in
// its own process, as after a kill, forgets them so).
void ForgetCompteJournalsLeft();
// Removes the journal of that account; a journal that cannot be removed is cleared (a cleared
// journal decides nothing). False when it could be neither. Never raises.
bool RemoveCompteJournal(const CPFileSpec& compte);
// At the opening of `compte`, whose ".CPT" and ".RSC" are open in `file` and `resources` (held by
// this opening, before the ".RSC" storage reads its file): settles a journal left beside them.
// The lead's journal also settles those of the other accounts of its command that lie in its
// folder (or below) and that nobody holds; it stays while one of them, or one elsewhere, still
// waits, and that account settles at its own opening.
CompteJournalOutcome SettleCompteJournal(const CPFileSpec& compte, CPFileStream& file,
                                         CPFileStream& resources);
// The opening's settling (SettleCompteJournal), or, when the files refuse its writes (a full
// disk, files that take no write: `writable` false) and the journal is a stored command's part
// that can wait (WaitingCompteJournal), none: false, `waiting` holding it and `cause` the refusal's
// code (0 when the files take no write), for the opening to read over the files
// (HoldWaitingWrites), the journal left to the next opening and every write refused until then.
// Raises what the settling raised otherwise.
bool SettleOrLeaveWaiting(const CPFileSpec& compte, CPFileStream& file, CPFileStream& resources, bool writable,
                          CompteJournal& waiting, CompteJournalOutcome& outcome, int32_t& cause);
// Whether the journal beside `compte` (read into `journal`) is part of a stored command (the lead's
// journal, or one its lead's journal decides) whose files, and its other accounts', are the
// versions it was written for: what an opening with room would finish.
bool WaitingCompteJournal(const CPFileSpec& compte, CPFileStream& file, CPFileStream* resources,
                          CompteJournal& journal);
// One file's writes and length of a waiting journal laid over it in `held`, which holds them from
// then on: every read sees them, the file stays as it is.
void HoldWaitingWrites(CPHeldWritesStream& held, const std::vector<CompteJournalWrite>& writes, int32_t length);
// Says what the settling found, naming the account (49016, 49017), when it was LeftByStop.
void TellCompteJournalSettled(const CPFileSpec& compte, CompteJournalOutcome outcome);
// Opens a closed account's ".CPT" and ".RSC" for reading and writing (held by this opener) and
// settles a journal a kill left beside them, saying so: what is then read is a command's before
// or after, never half of it.
void OpenCompteFilesSettled(const CPFileSpec& compte, std::unique_ptr<CPFileStream>& compteFile,
                            std::unique_ptr<CPFileStream>& resourceFile);
