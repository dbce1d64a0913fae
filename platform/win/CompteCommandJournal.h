#pragma once
// The command journal of the account files: what one command wrote into each ".CPT" it changed,
// kept in a side file beside it ("<name>.CPJ") from before the first of those writes reaches the
// file until the last one has. A command that changed several accounts has one journal per
// account; the journal of the first (the lead) is written last and decides: while it is there
// whole, the command is stored. The opening of an account settles a journal a kill left: it
// writes a decided command's bytes again, or drops an undecided one, whose writes never reached
// the file. The ".CPT" format is unchanged and holds no trace of the journal.

#include "foundation/CPFileSpec.h"

#include <cstdint>
#include <vector>

class CPFileStream;

constexpr FourCharCode kCompteJournalType = FourCharLo(".CPJ");

struct CompteJournalWrite {
    int32_t offset = 0;
    std::vector<uint8_t> bytes;
};

struct CompteJournal {
    uint64_t command = 0; // the same in every journal of one command
    bool lead = false;
    // The lead: the other accounts' files; another journal: the lead's file.
    std::vector<CPFileSpec> others;
    int32_t length = 0; // the file's length once the writes are in place (-1: left as it is)
    std::vector<CompteJournalWrite> writes;
};

// What the opening found.
enum class CompteJournalOutcome {
    kNone,     // no journal
    kFinished, // a stored command's writes put in place again
    kDropped,  // a command stopped before it was stored: the file is as before it
};

CPFileSpec CompteJournalSpec(const CPFileSpec& compte);
// Written in one write and flushed to the disk; raises on failure.
void WriteCompteJournal(const CPFileSpec& compte, const CompteJournal& journal);
// False when there is none or it is not whole (cut short, checksum failed).
bool ReadCompteJournal(const CPFileSpec& compte, CompteJournal& journal);
// The writes in place, the length set, the file flushed; raises on failure.
void ApplyCompteJournal(CPFileStream& file, const CompteJournal& journal);
// Removes the journal of that account; a journal that cannot be removed is cleared (a cleared
// journal decides nothing). Never raises.
void RemoveCompteJournal(const CPFileSpec& compte);
// At the opening of `compte`, whose ".CPT" is open in `file` (held by this opening): settles a
// journal left beside it. The lead's journal also settles those of the other accounts of its
// command that nobody holds; it stays while one of them could not be settled.
CompteJournalOutcome SettleCompteJournal(const CPFileSpec& compte, CPFileStream& file);
