#pragma once
// The engine's copies between the account's stored records and the exchange records: texts
// cut to what their field holds, states and currencies translated, and the marks an account
// gets in its sync record for each kind of change. The engine fields of the stored blocks
// (operation bytes 234 to 255, split-line bytes 166 to 255) are the zero tail of every block:
// the storage rewrites only the record part, so they stay as they were.

#include "foundation/PStringFunctions.h"

#include <cstdint>

class VRLCompte;
class VRLUserPreferences;
struct OperationRecord;
struct SousOperationRecord;
struct VRLDazodoSynchroOperation;
struct VRLDazodoSynchroSousOp;

// The list entries a handheld record names, as the account holds them now: an entry the account
// no longer holds (merged or deleted on the desktop since) gives way to the entry of its name, or
// to none. The record is answered with the ids that are stored.
void HoldReferences(VRLCompte& compte, VRLDazodoSynchroOperation& record);
void HoldReferences(VRLCompte& compte, VRLDazodoSynchroSousOp& record);

// Capacities of the stored texts.
constexpr int kLabelCapacity = 99;
constexpr int kNoPieceCapacity = 7;
constexpr int kReleveCapacity = 5;

// Bytes of the account's sync record set to 1 (never cleared by the engine).
constexpr int kSyncMarkOpened = 0;
constexpr int kSyncMarkOperationAdded = 1;
constexpr int kSyncMarkOperationModified = 2;
constexpr int kSyncMarkOperationDeleted = 3;
constexpr int kSyncMarkSousOperationAdded = 4;
constexpr int kSyncMarkSousOperationModified = 5;
constexpr int kSyncMarkSousOperationDeleted = 6;

// The source's length byte, limited to `capacity`, then that many characters; the target's
// bytes past them are left as they were.
void CopySynchroText(PStr target, ConstPStr source, int capacity);
void MarkSynchroChange(VRLCompte& compte, int mark);

// The operation as the walk gives it: the amount in the account's currency, rounded to the
// group's decimals. The latest date is not touched.
void OperationToSynchro(VRLUserPreferences& groupe, VRLCompte& compte, const OperationRecord& operation,
                        VRLDazodoSynchroOperation& record);
// The record's fields into the operation; the others keep their values. An amount in another
// currency than the account's is kept as the entered amount and converted through the
// reference currency into the account's.
void SynchroToOperation(VRLCompte& compte, const VRLDazodoSynchroOperation& record,
                        OperationRecord& operation);
// A split line in a foreign currency the group has goes in that currency.
void SousOperationToSynchro(VRLUserPreferences& groupe, VRLCompte& compte, const OperationRecord& operation,
                            const SousOperationRecord& line, VRLDazodoSynchroSousOp& record);
// The same with the amount as the account holds it, in its currency, as the operation goes: the
// form a handheld shows beside its operation.
void SousOperationInCompteToSynchro(VRLUserPreferences& groupe, VRLCompte& compte,
                                    const OperationRecord& operation, const SousOperationRecord& line,
                                    VRLDazodoSynchroSousOp& record);
void SynchroToSousOperation(VRLCompte& compte, const VRLDazodoSynchroSousOp& record,
                            SousOperationRecord& line);
