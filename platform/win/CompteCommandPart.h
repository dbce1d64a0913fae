#pragma once
// One account's files in the command in progress: an open account, or a closed one that the
// command posts transfer events into. The command's store (VRLWinCompte::StoreCommand) takes
// each part's writes as its journal, writes the journals, puts every part's writes in place and
// then lets them go.

struct CompteJournal;
struct CPFileSpec;

class CompteCommandPart {
public:
    virtual ~CompteCommandPart() = default;

    // The account's ".CPT": its journal lies beside it.
    virtual const CPFileSpec& PartFile() const = 0;
    // What the command wrote into the account's files and holds, as a journal without its
    // command, lead and others; one without writes changes nothing.
    virtual CompteJournal PendingJournal() const = 0;
    // The journal's writes in place, flushed; raises on failure.
    virtual void PutInPlace(const CompteJournal& journal) = 0;
    // The writes are in place (or there were none): what was held goes.
    virtual void Stored() = 0;
    // The store failed: memory is ahead of the files, whose writes are refused from now on.
    virtual void Lost() = 0;
    // True when the part's files are no longer the ones it opened (another program renamed a file
    // over them or removed them): the part has then kept what they held, with `journal`, beside
    // them, said so, and takes no further write; the command is stored without it.
    virtual bool KeptAside(const CompteJournal&) { return false; }
};
