#pragma once
// The exported functions of the sync engine library VRLDazodo, the only names it exports: the
// sync provider drives one run through them (log, data path, initialisation, groups, their
// lists and chosen accounts, each account's lists, operations and split lines, close). Texts
// are Pascal strings; groups, accounts and logs are small integer handles, 0 for none. Every
// function catches what the documents and files raise, writes the error line to the standard
// error and answers false or 0, leaving the files as they were.

#include "sync/engine/VRLDazodoSynchroRecords.h"

#include <cstdint>

#define VRL_DAZODO_EXPORT __attribute__((visibility("default")))

extern "C" {

// Frame.
VRL_DAZODO_EXPORT bool VRLTest(uint16_t platform, const uint8_t* deviceName, int* value);
VRL_DAZODO_EXPORT bool VRLSynchroInitLog(uint16_t platform, const uint8_t* deviceName, int* logHandle);
VRL_DAZODO_EXPORT void VRLSynchroAddLog(int logHandle, short indent, const uint8_t* text1,
                                        const uint8_t* text2, const uint8_t* text3, const uint8_t* text4,
                                        const uint8_t* text5, const uint8_t* text6);
VRL_DAZODO_EXPORT void VRLSynchroCloseLog(int logHandle);
VRL_DAZODO_EXPORT bool VRLSynchroInit(uint16_t platform, const uint8_t* deviceName,
                                      VRLDazodoSynchroPrefs* prefs, VRLDazodoSynchroData* data);
VRL_DAZODO_EXPORT bool VRLSynchroClose(const VRLDazodoSynchroPrefs& prefs, const VRLDazodoSynchroData& data);

// Per-device files.
VRL_DAZODO_EXPORT bool VRLSynchroGetDataPath(uint16_t platform, const uint8_t* deviceName, uint8_t* path);
VRL_DAZODO_EXPORT void VRLSynchroError(uint16_t platform, const uint8_t* deviceName, int errorCode);
// Stores what the device's last error is about, beside VRLSynchroError's code. For error 6 given
// without a reason, the reason is that of the engine's last refused account opening.
VRL_DAZODO_EXPORT void VRLSynchroErrorAbout(uint16_t platform, const uint8_t* deviceName,
                                            const VRLDazodoSynchroErrorAbout* about);

// Groups.
VRL_DAZODO_EXPORT int VRLSynchroGetNbOfGroupes();
VRL_DAZODO_EXPORT bool VRLSynchroGetNthGroupe(int n, short* groupeId, uint32_t* fromDate);
VRL_DAZODO_EXPORT bool VRLSynchroOpenGroupe(short groupeId, VRLDazodoSynchroGroupe* groupe,
                                            int* groupeHandle);
VRL_DAZODO_EXPORT bool VRLSynchroCloseGroupe(int groupeHandle);

// Lists of the group.
VRL_DAZODO_EXPORT int VRLSynchroGetNbOfDevises(int groupeHandle);
VRL_DAZODO_EXPORT bool VRLSynchroGetNthDevise(int groupeHandle, int n, VRLDazodoSynchroDevise* devise);
VRL_DAZODO_EXPORT int VRLSynchroGetNbOfGroupeCategories(int groupeHandle);
VRL_DAZODO_EXPORT bool VRLSynchroGetNthGroupeCategorie(int groupeHandle, int n,
                                                       VRLDazodoSynchroCategorie* record);
VRL_DAZODO_EXPORT int VRLSynchroGetNbOfGroupeAffectations(int groupeHandle);
VRL_DAZODO_EXPORT bool VRLSynchroGetNthGroupeAffectation(int groupeHandle, int n,
                                                         VRLDazodoSynchroAffectation* record);
VRL_DAZODO_EXPORT int VRLSynchroGetNbOfGroupeModes(int groupeHandle);
VRL_DAZODO_EXPORT bool VRLSynchroGetNthGroupeMode(int groupeHandle, int n, VRLDazodoSynchroMode* record);

// Accounts chosen for the device.
VRL_DAZODO_EXPORT int VRLSynchroGetNbOfDizorod(short groupeId, int groupeHandle);
VRL_DAZODO_EXPORT bool VRLSynchroGetNthCompte(short groupeId, int groupeHandle, int n, short* compteId);
VRL_DAZODO_EXPORT bool VRLSynchroOpenCompte(short groupeId, int groupeHandle, short compteId,
                                            VRLDazodoSynchroCompte* compte, int* compteHandle);
VRL_DAZODO_EXPORT bool VRLSynchroCloseCompte(int groupeHandle, int compteHandle);
// Whether the opening of the account repaired it (the header against the blocks, a block cut
// short, blocks mended, split-line counts): true with what it found, else false.
VRL_DAZODO_EXPORT bool VRLSynchroGetCompteRepair(int groupeHandle, int compteHandle,
                                                 VRLDazodoSynchroRepair* repair);
// Whether the desktop program repaired the account (a person's Yes) and found entries gone since
// a sync last took that mark; `clear` takes it.
VRL_DAZODO_EXPORT bool VRLSynchroTakeDesktopRepair(int groupeHandle, int compteHandle, bool clear);
// Why the last export that answered a failure failed: the system's error (112 the disk full, 32 a
// file another program holds, 1117 the device), kSynchroReasonNoNumberLeft for an account whose
// every operation number is taken, kSynchroReasonRefused for another failure, kSynchroReasonNone
// when it answered false without one (an operation the desktop no longer holds).
VRL_DAZODO_EXPORT int VRLSynchroGetLastFailure();
// Where operation `number` (split line `line` of it, or the operation itself with line 0) stands
// in the account's file: kSynchroStoredNone, kSynchroStoredLive or kSynchroStoredDeleted; -1 for
// a handle that names no open account.
VRL_DAZODO_EXPORT int VRLSynchroGetStoredState(int groupeHandle, int compteHandle, unsigned int number,
                                               unsigned int line);
// The next add of an operation or split line (VRLSynchroAddOperation, VRLSynchroRestoreOperation,
// VRLSynchroAddSousOperation) stores `mark` in the block it makes, which every later change of the
// entry keeps; that add takes it, made or not (0: none). A journal marks each add it asks for.
VRL_DAZODO_EXPORT void VRLSynchroMarkNextAdd(uint64_t mark);
// The block of the account that carries `mark` (a live one over deleted ones), whatever was changed
// in it since: its operation number (a split line's operation, as the file holds it: the low 16
// bits) and line (0 for an operation). False when no block of the account carries it: that add
// never reached the file, whoever took its number since.
VRL_DAZODO_EXPORT bool VRLSynchroFindAddMark(int groupeHandle, int compteHandle, uint64_t mark,
                                             unsigned int* number, unsigned int* line);
// The mark the live block of operation `number` (`line` 0) or of its split line `line` carries in
// `mark`: 0 when none (an entry the desktop program made, or older code). False for a handle that
// names no open account.
VRL_DAZODO_EXPORT bool VRLSynchroGetAddMark(int groupeHandle, int compteHandle, unsigned int number,
                                            unsigned int line, uint64_t* mark);
// The run's handheld holds of the account only the operation numbers `held` (`count` of them:
// every desktop id its file names): the operations the desktop deleted whose numbers neither it
// nor any other device set up may hold (their records, DeviceHeldNumbers.h) and that nothing
// else names become freed blocks, whose numbers new operations may take; only while the
// account's numbering counter has no room. The account counts among those the run's handheld
// holds (VRLSynchroKeepHeldNumbers). Answers how many, -1 for a handle that names no open account.
VRL_DAZODO_EXPORT int VRLSynchroFreeDeletedNumbers(int groupeHandle, int compteHandle,
                                                   const unsigned int* held, int count);
// What the device may hold once the run ends: every account the run opened (above) and, with
// `anyCompte`, any other; the `count` desktop numbers `held` its data file names. Replaces the
// device's record whole; false when it could not be written.
VRL_DAZODO_EXPORT bool VRLSynchroKeepHeldNumbers(uint16_t platform, const uint8_t* deviceName,
                                                 const unsigned int* held, int count, bool anyCompte);
// The number the account's next new operation takes (its counter's, else a freed one's, else the
// lowest no block holds), so that a journal can tell the add a stopped run made; 0 for none.
VRL_DAZODO_EXPORT unsigned int VRLSynchroGetNextOperationNumber(int groupeHandle, int compteHandle);
// After operations were written back into an account whose file lost a part: each of the `count`
// operations `numbers` that is the same entry (day, label, opposite amount) as an operation of
// another account of the group holding a link nothing in the account holds any more takes that
// link again (a transfer its destination and link, a counterpart its link); `relinkedTo[i]` gets
// the other account's id, else 0, and `relinkedAsCounterpart[i]` (may be null) 1 when the
// operation took back a counterpart's link (it is the other account's transfer's other side),
// else 0. Answers how many such lonely operations are left (counterparts
// whose link no transfer of the group holds, transfers to the account whose counterpart is gone),
// the first `capacity` of them in `left`; -1 for a handle that names nothing.
VRL_DAZODO_EXPORT int VRLSynchroMendVirements(int groupeHandle, int compteHandle, const unsigned int* numbers,
                                              short* relinkedTo, unsigned char* relinkedAsCounterpart,
                                              int count, VRLDazodoSynchroCounterpart* left, int capacity);

// Lists of an account.
VRL_DAZODO_EXPORT int VRLSynchroGetNbOfCompteCategories(int groupeHandle, int compteHandle);
VRL_DAZODO_EXPORT bool VRLSynchroGetNthCompteCategorie(int groupeHandle, int compteHandle, int n,
                                                       VRLDazodoSynchroCategorie* record);
VRL_DAZODO_EXPORT int VRLSynchroGetNbOfCompteAffectations(int groupeHandle, int compteHandle);
VRL_DAZODO_EXPORT bool VRLSynchroGetNthCompteAffectation(int groupeHandle, int compteHandle, int n,
                                                         VRLDazodoSynchroAffectation* record);
VRL_DAZODO_EXPORT int VRLSynchroGetNbOfCompteModes(int groupeHandle, int compteHandle);
VRL_DAZODO_EXPORT bool VRLSynchroGetNthCompteMode(int groupeHandle, int compteHandle, int n,
                                                  VRLDazodoSynchroMode* record);
VRL_DAZODO_EXPORT int VRLSynchroGetNbOfComptePredefinies(int groupeHandle, int compteHandle);
VRL_DAZODO_EXPORT bool VRLSynchroGetNthComptePredefinie(int groupeHandle, int compteHandle, int n,
                                                        VRLDazodoSynchroPredefinie* record);
VRL_DAZODO_EXPORT int VRLSynchroGetNbOfCompteChequiers(int groupeHandle, int compteHandle);
VRL_DAZODO_EXPORT bool VRLSynchroGetNthCompteChequier(int groupeHandle, int compteHandle, int n,
                                                      VRLDazodoSynchroChequier* record);
VRL_DAZODO_EXPORT bool VRLSynchroSetCompteChequier(int groupeHandle, int compteHandle,
                                                   const VRLDazodoSynchroChequier& record);

// Operations and split lines.
VRL_DAZODO_EXPORT bool VRLSynchroGetFirstOperation(int groupeHandle, int compteHandle,
                                                   VRLDazodoSynchroOperation* record, int* cursor);
VRL_DAZODO_EXPORT bool VRLSynchroGetNextOperation(int groupeHandle, int compteHandle,
                                                  VRLDazodoSynchroOperation* record, int* cursor);
VRL_DAZODO_EXPORT bool VRLSynchroAddOperation(int groupeHandle, int compteHandle,
                                              VRLDazodoSynchroOperation* record, int* cursor);
// VRLSynchroAddOperation for an operation written back from the handheld after a repair found it
// in no block of the account's file: one dated before the account's working history date, while
// the account carries the mark of a cut history part, leaves the opening balances that carried it.
VRL_DAZODO_EXPORT bool VRLSynchroRestoreOperation(int groupeHandle, int compteHandle,
                                                  VRLDazodoSynchroOperation* record, int* cursor);
// Everything the handheld held that no block of the account holds is written back: the mark of a
// cut history part goes.
VRL_DAZODO_EXPORT bool VRLSynchroEndRestore(int groupeHandle, int compteHandle);
VRL_DAZODO_EXPORT bool VRLSynchroModifyOperation(int groupeHandle, int compteHandle,
                                                 VRLDazodoSynchroOperation* record);
// The pair's last word in a run: when the operation of the record's number is a transfer or a
// counterpart, the record is stored over it once more and the other side follows it (its label,
// day and amount); true, nothing written, for a plain operation. False when the account holds no
// such operation.
VRL_DAZODO_EXPORT bool VRLSynchroSettlePair(int groupeHandle, int compteHandle,
                                            VRLDazodoSynchroOperation* record);
// Whether the live operation `number` of the account, wherever its file keeps it (the part
// before a history date included), is a transfer or a counterpart: one look, nothing written.
VRL_DAZODO_EXPORT bool VRLSynchroIsPairHalf(int groupeHandle, int compteHandle, unsigned int number);
// The transfers' changes and deletions this run posted to a counterpart's account outside the
// group (kinds kSynchroChangePosted, kSynchroDeletionPosted): how many, the first `capacity` of
// them into `posted`.
VRL_DAZODO_EXPORT int VRLSynchroGetPostedChanges(VRLDazodoSynchroCounterpart* posted, int capacity);
VRL_DAZODO_EXPORT bool VRLSynchroDeleteOperation(int groupeHandle, int compteHandle, unsigned int number);
VRL_DAZODO_EXPORT bool VRLSynchroGetFirstSousOperation(int groupeHandle, int compteHandle,
                                                       int operationCursor,
                                                       const VRLDazodoSynchroOperation& operation,
                                                       VRLDazodoSynchroSousOp* record, int* cursor);
VRL_DAZODO_EXPORT bool VRLSynchroGetNextSousOperation(int groupeHandle, int compteHandle, int operationCursor,
                                                      const VRLDazodoSynchroOperation& operation,
                                                      VRLDazodoSynchroSousOp* record, int* cursor);
// The split line at `lineCursor` (a cursor the walk above gave) of the operation at
// `operationCursor`, its amount in the account's currency, as the operation's amount is given.
VRL_DAZODO_EXPORT bool VRLSynchroGetSousOperationInCompte(int groupeHandle, int compteHandle,
                                                          int operationCursor, int lineCursor,
                                                          VRLDazodoSynchroSousOp* record);
VRL_DAZODO_EXPORT bool VRLSynchroAddSousOperation(int groupeHandle, int compteHandle,
                                                  unsigned int operationNumber,
                                                  VRLDazodoSynchroSousOp* record, int* cursor);
VRL_DAZODO_EXPORT bool VRLSynchroModifySousOperation(int groupeHandle, int compteHandle,
                                                     unsigned int operationNumber,
                                                     VRLDazodoSynchroSousOp* record);
VRL_DAZODO_EXPORT bool VRLSynchroDeleteSousOperation(int groupeHandle, int compteHandle,
                                                     unsigned int operationNumber, unsigned int number);
// Links operation `operation1` of account `compte1` and `operation2` of account `compte2`, both
// plain, as the desktop links its own transfers: the side the money leaves becomes the transfer
// (a destination naming the other account, made when it has none, and a new link), the other its
// counterpart; the counterpart is written first. True when they are linked (also by an earlier
// call), false when either is absent, already holds another link, or the two no longer tell the
// same entry (day, label, opposite amounts).
VRL_DAZODO_EXPORT bool VRLSynchroHandleVirement(int groupeHandle, short compte1, unsigned int operation1,
                                                short compte2, unsigned int operation2);
// Operation `number` leaves the account, moved by the handheld into operation `toNumber` of
// account `toCompte` (0: into no place): a transfer or counterpart passes its side of the pair to
// it, or the pair ends with the other side kept plain; then the operation is deleted. False when
// the account holds no such operation.
VRL_DAZODO_EXPORT bool VRLSynchroLeaveOperation(int groupeHandle, int compteHandle, unsigned int number,
                                                short toCompte, unsigned int toNumber);

} // extern "C"
