#pragma once
// What the changes of transfers did to the counterparts of an open account. While the account is
// open (as long as its register's undo lives), every change of a transfer that reaches it (made,
// refused, or finding no counterpart) stamps the transfer's link, the stamps growing, so that an
// undo there knows whether the transfer changed since; a counterpart a change took away is kept
// with its split lines, so that the transfer's undo or redo brings back the one that was there.
// In memory only; the account's destructor forgets it.

#include <cstdint>

class VRLCompte;
struct OperationRecord;

// The same operation as a person sees it: every field alike but the times the store writes
// (created, modified), amounts compared by value (0 and -0 alike).
bool SameOperationContent(const OperationRecord& a, const OperationRecord& b);

uint64_t GetVirementStamp(const VRLCompte& compte);
bool IsVirementLinkReachedSince(const VRLCompte& compte, int32_t link, uint64_t stamp);
void NoteVirementLinkReached(const VRLCompte& compte, int32_t link);
// Deletes the counterpart at `position` for its transfer, kept with its split lines.
void DeleteCounterpart(VRLCompte& compte, int32_t position, const OperationRecord& counterpart);
// The counterpart of `link` a change took away, added again (its own number unless another
// operation holds it now, its state, bank date and split lines) and read back into
// `counterpart`; false when none is kept.
bool RestoreCounterpart(VRLCompte& compte, int32_t link, OperationRecord& counterpart, int32_t& position);
void ForgetCounterpartMemory(const VRLCompte& compte);
