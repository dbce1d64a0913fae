#pragma once
// The sync driver: merges one handheld data file (the source) with the desktop groups chosen for
// the device, both ways, through the engine's exports. For each group it first writes the
// handheld's changes into the desktop files, then rebuilds the group's records in the target
// from the desktop (group, currencies, categories, and for each chosen account its lists,
// cheque books and the operations of the history window).

#include "sync/engine/VRLDazodoSynchroRecords.h"
#include "sync/provider/CDazodoDataFile.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One run. A group or account that cannot be opened keeps its records as pulled (changes
// included) and is stored as the device's last error. Answers how many accounts no longer chosen
// had their handheld changes written into their files (they are left out of the target).
// A run that stopped for a file of the sync's own (the device's settings, the journal, the
// record of the numbers the device may hold) that could not be read or written: the system error
// (or the engine's failure) and the file's name. Nothing of such a run may be pushed.
struct SynchroStop {
    int32_t cause = 0;
    std::string file; // Windows-1252
};
int RunSynchro(uint16_t platform, CDazodoDataFile& source, CDazodoDataFile& target,
               SynchroStop* stop = nullptr);

// Loads the working copy at `path` (program form), refuses a file that cannot be read, has
// another version or was not whole (the reason logged and stored as the device's last error;
// no desktop file touched), else merges it and saves the rebuilt file over it. Answers whether
// the merge ran and its file is saved (a failed save is stored as the device's last error). A
// rebuilt file without any account is saved only when the run wrote the handheld changes of
// accounts that left into their files: the device must no longer hold them.
bool SynchroniseDataFile(uint16_t platform, std::string_view deviceName, std::string_view path);

// The device's journal, beside its working copy ("<working copy>.journal"); cleared once a push
// has replaced the device's file, but for the entries of the accounts and groups the run skipped.
// The device's record of the operation numbers it may hold then becomes the pushed file's.
std::string SynchroJournalPath(uint16_t platform, std::string_view deviceName);
void ClearSynchroJournal(uint16_t platform, std::string_view deviceName);

// Why a write failed, for the trace: "the disk is full", "error 5", ….
std::string SynchroFailureText(int32_t cause);

// Stores a device's last error (0 clears it). The process counts the errors stored, so that a
// run that stored none can clear an error left by an earlier one; the last error known is the
// one the engine gave at a run's start, or the last one stored.
void StoreSynchroError(uint16_t platform, const uint8_t* device, int32_t code);
int& SynchroErrorsStored();
int32_t& SynchroStoredLastError();

// The steps of a run, desktop to handheld.
void SynchroniseGroupe(CDazodoDataFile& source, CDazodoDataFile& target, int16_t groupeId, uint32_t fromDate);
void SendDizorodToDazodo(CDazodoDataFile& source, CDazodoDataFile& target, uint32_t groupeRecordId,
                         int32_t groupeHandle, uint32_t fromDate);
void SendDevises(CDazodoDataFile& target, uint32_t groupeRecordId, int32_t groupeHandle);
void SendGroupeCategories(CDazodoDataFile& target, uint32_t groupeRecordId, int32_t groupeHandle);
void SendCompteCategories(CDazodoDataFile& target, uint32_t groupeRecordId, int32_t groupeHandle,
                          uint32_t compteRecordId, int32_t compteHandle);
void SendCompteAffectations(CDazodoDataFile& target, uint32_t groupeRecordId, int32_t groupeHandle,
                            uint32_t compteRecordId, int32_t compteHandle);
void SendCompteChequiers(CDazodoDataFile& target, uint32_t groupeRecordId, int32_t groupeHandle,
                         uint32_t compteRecordId, int32_t compteHandle);
void SendCompteModes(CDazodoDataFile& target, uint32_t groupeRecordId, int32_t groupeHandle,
                     uint32_t compteRecordId, int32_t compteHandle);
void SendComptePredefinies(CDazodoDataFile& target, uint32_t groupeRecordId, int32_t groupeHandle,
                           uint32_t compteRecordId, int32_t compteHandle);
// A half of a desktop transfer the rebuild gave the handheld: its record in the target, its
// account, the walk's `transferFlag`, its link and, for a transfer, the account its destination
// names (a desktop id, 0 for none of the group's).
struct SentPairHalf {
    size_t index = 0;
    uint32_t compte = 0;
    uint8_t flag = kSynchroPlain;
    uint32_t link = 0;
    int16_t destination = 0;
};
void SendOperations(CDazodoDataFile& source, CDazodoDataFile& target, uint32_t groupeRecordId,
                    int32_t groupeHandle, uint32_t compteRecordId, int32_t compteHandle,
                    VRLDazodoSynchroCompte& compte, uint32_t fromDate, std::vector<SentPairHalf>& halves);
// The two halves of each desktop transfer the rebuild gave, both on the handheld, named to each
// other as the handheld names the halves of a transfer it makes.
void LinkSentPairs(CDazodoDataFile& target, const std::vector<SentPairHalf>& halves);
// The first moment of the handheld's history window for the from-date the engine gives (0, the
// group's settings unreadable: the window's first moment, so that every operation is sent).
CPDate HistoryWindowStart(uint32_t fromDate);
void OperationToRecord(uint32_t groupeRecordId, uint32_t compteRecordId,
                       const VRLDazodoSynchroOperation& operation, DazodoOperation& record);
void SousOperationToRecord(uint32_t groupeRecordId, uint32_t compteRecordId, uint32_t operationId,
                           const VRLDazodoSynchroSousOp& sousOperation, DazodoSousOperation& record);

// Handheld to desktop, for one open group.
void ReceiveFromDazodo(CDazodoDataFile& source, CDazodoDataFile& target, uint32_t groupeRecordId,
                       int32_t groupeHandle);
// A group the handheld holds that the device no longer synchronises, open: every account of it
// with handheld changes has them written into its file (or kept on the handheld when its file
// cannot be opened).
void ReceiveFromWithdrawnGroupe(CDazodoDataFile& source, CDazodoDataFile& target, uint32_t groupeRecordId,
                                int32_t groupeHandle);
// The same group from the run's start: opened when it has handheld changes; its file cannot be
// opened: its records stay on the handheld as pulled and the device's last error says so.
void SynchroniseWithdrawnGroupe(CDazodoDataFile& source, CDazodoDataFile& target, uint32_t groupeRecordId);
void ApplyDazodoOperations(CDazodoDataFile& source, CDazodoDataFile& target, uint32_t groupeRecordId,
                           int32_t groupeHandle, uint32_t compteRecordId, int32_t compteHandle,
                           VRLDazodoSynchroCompte& compte);
// `writtenBack`: an operation the handheld holds that no block of the account's file holds any
// more, written back after a repair (VRLSynchroRestoreOperation).
bool AddOperationFromDazodo(CDazodoDataFile& source, uint32_t groupeRecordId, int32_t groupeHandle,
                            uint32_t compteRecordId, int32_t compteHandle, DazodoOperation& record,
                            bool writtenBack = false);
bool ModifyOperationFromDazodo(CDazodoDataFile& source, uint32_t groupeRecordId, int32_t groupeHandle,
                               uint32_t compteRecordId, int32_t compteHandle, DazodoOperation& record);
bool DeleteOperationFromDazodo(CDazodoDataFile& source, uint32_t groupeRecordId, int32_t groupeHandle,
                               uint32_t compteRecordId, int32_t compteHandle, DazodoOperation& record);
bool AddSousOperationFromDazodo(CDazodoDataFile& source, uint32_t groupeRecordId, int32_t groupeHandle,
                                uint32_t compteRecordId, int32_t compteHandle, uint32_t operationId,
                                DazodoSousOperation& record);
bool ModifySousOperationFromDazodo(CDazodoDataFile& source, uint32_t groupeRecordId, int32_t groupeHandle,
                                   uint32_t compteRecordId, int32_t compteHandle, uint32_t operationId,
                                   DazodoSousOperation& record);
bool DeleteSousOperationFromDazodo(CDazodoDataFile& source, uint32_t groupeRecordId, int32_t groupeHandle,
                                   uint32_t compteRecordId, int32_t compteHandle, uint32_t operationId,
                                   DazodoSousOperation& record);
void RecordToOperation(const CDazodoDataFile& source, uint32_t groupeRecordId, const DazodoOperation& record,
                       VRLDazodoSynchroOperation& operation);
void RecordToSousOperation(const CDazodoDataFile& source, uint32_t groupeRecordId,
                           const DazodoSousOperation& record, VRLDazodoSynchroSousOp& sousOperation);
bool ReceiveChequier(int32_t groupeHandle, int32_t compteHandle, const DazodoChequier& record);
