#pragma once
// One account's files in the command in progress: an open account, or a closed one that the
// command posts transfer events into. The command's store (VRLWinCompte::StoreCommand) takes
// each part's writes as its journal, writes the journals, puts every part's writes in place and
// then lets them go.

#include <cstdint>

struct CompteJournal;
struct CPFileSpec;
enum class CPFileStanding : uint8_t;

class CompteCommandPart {
public:
    virtual ~CompteCommandPart() = default;

    // The account's ".CPT": its journal lies beside it.
    virtual const CPFileSpec& PartFile() const = 0;
    // What the command wrote into the account's files and holds, as a journal without its
    // command, lead and others; one without writes changes nothing.
    virtual CompteJournal PendingJournal() const = 0;
    // The journal written beside the account's files, naming the versions of them its writes are
    // made for (WriteCompteJournal); raises on failure.
    virtual void WriteJournal(CompteJournal& journal) = 0;
    // The journal's writes in place, flushed; raises on failure.
    virtual void PutInPlace(const CompteJournal& journal) = 0;
    // The writes are in place (or there were none): what was held goes.
    virtual void Stored() = 0;
    // The store failed: memory is ahead of the files, whose writes are refused from now on.
    virtual void Lost() = 0;
    // After Lost, when nothing of the command reached the files: a part that can puts what it
    // holds in memory back to what they hold, at once (its views told), rather than once it is
    // read again from them. Never raises.
    virtual void TakenBack() {}
    // One look at the part's files before anything of the command is written: the most serious
    // thing another program did to either of them since the part opened them, and which file.
    virtual CPFileStanding FilesStanding(CPFileSpec& file) const = 0;
    // Whether the part, its files replaced or removed, keeps what they hold beside them
    // (KeepAside); one that does not (a closed account, the group) only refuses.
    virtual bool KeepsAside() const { return false; }
    // What the files the part holds open hold, with `journal` (nullptr: nothing of a command),
    // written into a new pair beside them, said, and every later write refused. `commandLeftOut`:
    // a command goes on that the pair does not hold (another part refused it), which the text says.
    virtual void KeepAside(const CompteJournal*, bool /*commandLeftOut*/) {}
};
