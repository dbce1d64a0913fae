#pragma once
// Pending transfer events of a closed account: records of its VRMT set named by a kind letter
// and the transfer link ("A123", "M-5"), holding the event text of a creation or modification.
// The storage layer posts them into the closed account's files; its opening events read them.

#include "foundation/CPTabCrStream.h"
#include "foundation/Str255.h"

#include <cstdint>
#include <string>

class CPResourceSet;
class CPStream;
struct CompteIdentity;
struct OperationRecord;

// Kind letters of a pending event.
constexpr uint8_t kVirementEventCreation = 'A';
constexpr uint8_t kVirementEventModification = 'M';
constexpr uint8_t kVirementEventConversion = 'C';
constexpr uint8_t kVirementEventDeletion = 'D';
// Posted into the account of a transfer by its counterpart's own account: the transfer takes the
// counterpart's new label, date and amount (with its text), or goes with it.
constexpr uint8_t kTransferEventFollow = 'F';
constexpr uint8_t kTransferEventDeletion = 'E';

// The bytes an event text holds, from its start whatever its position.
std::string EventTextBytes(CPStream& stream);

// The record name: the kind letter, then the link in decimal ("D-42" for a negative link).
Str255 MakeVirementEventName(uint8_t kind, int32_t link);
// The kind from the first letter, the link from the digits of the rest (a '-' before the first
// digit negates); false for an empty name.
bool ParseVirementEventName(const Str255& name, uint8_t& kind, int32_t& link);

// Records one posting in the events set of a closed account. A creation or modification takes
// over a pending creation, modification or deletion of the same link (a creation still pending
// stays a creation, with the new text, so that its counterpart is still made; a deletion gives
// way to the transfer that lives again); a deletion renames a pending creation or modification
// into a deletion; a second conversion or deletion adds nothing. A transfer's follow or deletion
// replaces the one of the same link that waits, a deletion keeping the follow's text (the two
// letters never meet the counterpart's four: one link may name a transfer and a counterpart of
// one account). New records take the
// next free id. Applied at opening, a creation or modification makes the counterpart when the account does
// not hold it and rewrites it when it does, so one link never gives two counterparts.
void PostVirementEventRecord(CPResourceSet& events, uint8_t kind, int32_t link, const void* text,
                             int32_t size);
// The records a counterpart's own change leaves in the account of its transfer (F and E, named by
// the transfer's link): one per link, the pair's state as of the last change its account did not
// see. A deletion taking the place of a follow keeps the follow's text; its counterpart brought
// back (`WithdrawTransferDeletion`), the follow waits again, and a deletion without one goes.
bool HasTransferEventRecords(CPResourceSet& events, int32_t link);
void RemoveTransferEventRecords(CPResourceSet& events, int32_t link);
void WithdrawTransferDeletion(CPResourceSet& events, int32_t link);
// True when a follow or deletion of a transfer (F or E, any link) waits in `events`.
bool HoldsTransferEvents(CPResourceSet& events);
// A later change of the pair a chain's middle is the counterpart of, posted into the middle's
// account, meets what its far end's own change left waiting there for the middle's transfer
// (`link`): a deletion goes, as the later change decides the chain; a follow keeps only the fields
// (`FollowedFieldsText`) the later change did not give (`taken`), and goes when none is left.
void MeetWaitingEventsOfChain(CPResourceSet& events, int32_t link, int16_t columns, const Str255& taken);
// The fields (`FollowedFieldsText`) the follow of `link` waiting in `events` takes, a deletion's
// kept follow included; empty when none waits. A follow written without them takes every field.
Str255 WaitingFollowedFields(CPResourceSet& events, int32_t link, int16_t columns);
// The fields either names, in the order 'L', 'D', 'A'.
Str255 MergedFollowedFields(const Str255& first, const Str255& second);
// True when a record of `link` waits in `events`, of any kind.
bool HasVirementEventRecords(CPResourceSet& events, int32_t link);
// Removes the record of `link` of that kind; of every kind when `kind` is 0.
void RemoveVirementEventRecords(CPResourceSet& events, int32_t link, uint8_t kind = 0);

// Line 1 of the text of a creation or modification (the transfer, in the descriptor's columns)
// may carry two more fields: the "Statut" and "Date pointé" of the counterpart the change brings
// back, which its transfer took away (kept while the program runs). A reader of the
// descriptor's columns alone passes over them. `AppendCounterpartTicking` adds them to a text
// written from its start; `ReadCounterpartTicking` answers them when line 1 holds more fields than
// the descriptor's `columns`.
void AppendCounterpartTicking(CPStream& text, const Str255& state, const Str255& bankDate);
bool ReadCounterpartTicking(CPStream& text, int16_t columns, Str255& state, Str255& bankDate);
// A creation or modification posted by this program carries a third field after those two (empty
// when no ticking travels): the identity of the account whose transfer it is, in hexadecimal, so
// that the receiving account's opening looks for the transfer in that account alone, and knows
// one from outside its group. `ReadPostedSource` answers none for a text without it.
void AppendPostedSource(CPStream& text, int16_t columns, const CompteIdentity& source);
bool ReadPostedSource(CPStream& text, int16_t columns, CompteIdentity& source);
// A transfer's follow of its counterpart carries, in the place of the first of those fields, the
// fields the counterpart's change changed: 'L' the label, 'D' the date, 'A' the amount.
Str255 FollowedFieldsText(const OperationRecord& before, const OperationRecord& after);
constexpr uint8_t kFollowedLabel = 'L';
constexpr uint8_t kFollowedDate = 'D';
constexpr uint8_t kFollowedAmount = 'A';

// The tab/CR text of an event: lines end with CR alone, and a TAB, CR or LF inside a field
// becomes a blank so that a label never shifts the columns.
class VirementEventTextStream : public CPTabCrStream {
public:
    explicit VirementEventTextStream(CPStream& inner) : CPTabCrStream(inner, true) {}

    void WriteField(ConstPStr text, bool endOfLine) override;
};
