#pragma once
// What a person typed into an entry dialog (an operation, new or changed, with the split lines
// typed under it; a split line, new or changed) whose store the account's files refused (a full
// disk, a device error, a read-only file): the account is then read again from its files, its
// windows with it, and the entry would go with the memory that held it. It is kept here, by the
// account's file, over that reading, and handed at the account's next opening to the window
// that offers it again in its dialog, as it was typed. One entry per account: the last refused.

#include "foundation/CPFileSpec.h"
#include "foundation/Str255.h"
#include "model/account/OperationRecord.h"

#include <cstdint>
#include <optional>
#include <vector>

struct RefusedEntry {
    enum class Kind : uint8_t { kOperation, kSplitLine };
    Kind kind = Kind::kOperation;
    bool isNew = true;
    // A new operation of the securities command (its dialog asks for a security).
    bool securities = false;
    // kOperation: the operation as typed (a new one without number, split lines or transfer link);
    // kSplitLine: its operation as the dialog showed it.
    OperationRecord operation;
    // A changed operation: the operation as the dialog was opened on it. What the account holds
    // at the offer is checked against it (and against `operation`: then it was stored after all).
    OperationRecord before;
    // A new operation: the split lines typed under it. kSplitLine: the line as typed, alone.
    std::vector<SousOperationRecord> lines;
    // A changed split line: the line as the dialog was opened on it.
    SousOperationRecord lineBefore;
    // The number the operation had (a new one: the one its refused store gave it; a split line:
    // its operation's); a changed split line's own number.
    int32_t number = 0;
    int32_t lineNumber = 0;
    // A transfer's destination, by its account's file: the record naming it (`targetId`) may be
    // one the refused command made, gone with it.
    bool hasDestination = false;
    CPFileSpec destination{};
    Str255 destinationName;
};

// Runs the offer of an account's kept entry once the account is open again: the window that
// offers it looks for the account by its file then, and takes the entry (TakeRefusedEntry).
using RefusedEntryOffer = void (*)(const CPFileSpec& compte);

// Keeps `entry` for the account of `compte` (replacing one kept before), with who offers it.
void KeepRefusedEntry(const CPFileSpec& compte, const RefusedEntry& entry, RefusedEntryOffer offer);
// Called as the account opens (VRLCompte::Initialise): hands its kept entry's offer on, if any.
void OfferRefusedEntry(const CPFileSpec& compte);
// The entry kept for the account, taken out.
std::optional<RefusedEntry> TakeRefusedEntry(const CPFileSpec& compte);
bool HoldsRefusedEntry(const CPFileSpec& compte);

// Whether two operations (split lines) hold the same entry, their stored header aside.
bool SameEntry(const OperationRecord& a, const OperationRecord& b);
bool SameEntry(const SousOperationRecord& a, const SousOperationRecord& b);
