#pragma once
// The per-device journal of the desktop changes a run makes from a handheld file, beside the
// device's working copy. Each change is written (and reaches the disk) before the engine is
// called, with what identifies it in the pulled file (the handheld id, its change stamp and a
// digest of the record as pulled),
// and completed with the desktop id after the call. A later run over the same pulled file (the
// push failed, or the run was stopped) thus applies no change twice: a change the journal holds
// is taken as made, and an add whose completion was lost is looked for in its account first.
// The journal is cleared once a push has replaced the device's file, except for the changes of
// the accounts and groups that the last run skipped (they could not be opened): those wait in
// the journal, done or not, for the run that carries them, so that a change a stopped run left
// half made in a file that could not be opened since is recognised there and never made twice.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class SynchroJournal {
public:
    enum Kind : char {
        kAddOperation = 'A',
        kModifyOperation = 'M',
        kDeleteOperation = 'D',
        kDeleteMovedOperation = 'X', // the origin's operation of a moved one
        kSettlePair = 'P',           // a transfer's half given its pair once more, at the run's end
        kAddSousOperation = 'a',
        kModifySousOperation = 'm',
        kDeleteSousOperation = 'd',
    };
    // What identifies a change of the pulled file.
    struct Key {
        char kind = 0;
        uint32_t groupe = 0;
        uint32_t compte = 0;
        uint32_t id = 0; // the record's id at the run's start
        uint8_t idd = 0; // whether that id was a desktop id
        uint32_t stamp = 0;
        uint32_t priop = 0; // a split line's operation at the run's start, with its bit
        uint8_t priopIdd = 0;
        uint64_t digest = 0; // of the record as pulled: a later change of it is another change
        // The account that numbered an operation's desktop id (a moved one's origin), 0 for a
        // handheld id: with groupe, id and idd, what the operation is in whatever account.
        uint32_t home = 0;
        bool operator==(const Key&) const = default;
        bool SameOperation(const Key& other) const
        {
            return groupe == other.groupe && id == other.id && idd == other.idd && home == other.home;
        }
    };
    struct Entry {
        Key key;
        uint32_t highest = 0;   // an operation add: the account's highest operation id before it
        // An operation add: the number the account gave next (what it meant to take; another
        // writer may take it once the run stopped). `made`: what older runs wrote beside it.
        uint32_t number = 0;
        uint32_t made = 0;
        // An add's mark, written before the engine is called, that the block the add makes
        // carries whatever is changed in it later (VRLSynchroMarkNextAdd): what the add made is
        // known by it alone. 0 in the lines of older runs.
        uint64_t mark = 0;
        uint32_t operation = 0; // a split-line add: the desktop operation it was added to
        uint32_t date = 0;
        int64_t amount = 0; // signed, in units of the last decimal
        std::string label;  // Windows-1252
        bool done = false;
        bool dropped = false;
        uint32_t desktopId = 0;
    };

    // The journal at `path` (program form), created when missing. False when it cannot be
    // opened (Failure() says why): the run must then make no change.
    bool Open(std::string_view path);
    void Close();
    bool IsOpen() const;
    // The system error of the first open or write that failed (112 the disk full, …), else 0.
    // From then on the journal writes nothing and takes no entry, so that the lines on disk and
    // the entries in memory keep one numbering: the run must stop changing the desktop.
    uint32_t Failure() const { return mFailure; }
    const std::string& Path() const { return mPath; }
    ~SynchroJournal() { Close(); }

    // The completed change with this key, or null.
    const Entry* Done(const Key& key) const;
    // The completed add of this record (kind, group, account, id and split line's operation, with
    // their bits), whatever its stamp and digest: a record the handheld changed or deleted after a
    // run that added it (and did not give the handheld its result) is that same desktop entry.
    const Entry* AddedEarlier(const Key& key) const;
    // The completed adds of the operation `key` names (Key::SameOperation), in any account: where
    // the stopped runs put it on the desktop.
    std::vector<const Entry*> AddsOf(const Key& key) const;
    // Whether a run wrote the intent to delete the operation `key` names from `compte`, the
    // account it was moved from (done or not: a stopped run may have made it).
    bool MovedAwayFrom(const Key& key, uint32_t compte) const;
    // Writes the intent; answers its index (for Complete), or -1 without a journal or when the
    // line could not be written (then nothing of it is kept).
    int Begin(const Entry& entry);
    void Complete(int index, uint32_t desktopId);
    // An intent whose change did not happen (looked for and not found).
    void Drop(int index);
    // Intents neither completed nor dropped.
    std::vector<int> Pending() const;
    const Entry& At(int index) const { return mEntries[size_t(index)]; }
    size_t Size() const { return mEntries.size(); }

    // Marks the start of a run: the skips that follow are this run's.
    void StartRun();
    // The first opening of an account in a run, before the engine is called, then its outcome:
    // whether the engine repaired the account at that opening. A repair is known before the run
    // writes back what the damage took, so that a run stopped after the repair still knows it.
    void Opening(uint32_t groupe, uint32_t compte);
    // `lost`: the repair found entries gone that no stopped run explains.
    void Opened(uint32_t groupe, uint32_t compte, bool repaired, bool lost);
    // What the runs the journal holds (stopped ones) found at the account's opening: a repair
    // (that found entries lost or not), or an opening that did not come back (stopped inside it,
    // where a repair may have been written).
    enum class EarlierOpening { kSound, kRepaired, kLost, kUnfinished };
    EarlierOpening Earlier(uint32_t groupe, uint32_t compte) const;
    // The run skips an account (or, with compte 0, a whole group): its entries outlive Clear.
    void Keep(uint32_t groupe, uint32_t compte);

    // After a push: deletes the journal, or keeps only the entries of what the last run skipped.
    // Answers the system error when the journal stayed as it was.
    static uint32_t Clear(std::string_view path);
    static uint32_t Delete(std::string_view path);

private:
    bool Append(const std::string& line, bool reachDisk = true);

    std::vector<Entry> mEntries;
    std::string mPath;
    uint32_t mFailure = 0;
    std::map<std::pair<uint32_t, uint32_t>, EarlierOpening> mEarlier;
    int mHandle = -1;
};
