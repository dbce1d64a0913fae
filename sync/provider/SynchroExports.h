/*
 * Gives the provider one seam to the sync engine: a macro that lists the exports by name and a
 * struct with a typed pointer for each of them. The list takes another macro as its argument, so
 * code such as `EngineExports` can repeat one statement per export, here an assignment of
 * `&::name` to the member of that name. A table goes in through `SetSynchroExports`, is checked by
 * `SynchroExportsComplete`, and is then called through `Synchro()`. A new export needs both its
 * name in the list and its member in the struct: a name without a member does not compile in
 * `EngineExports`, and a member without a name stays null there.
 */
#pragma once
// The sync engine's exports that the provider calls, as one table of function pointers. The
// provider calls nothing else of the engine; the table is filled by whoever links the engine
// (`EngineExports` in SynchroEngineExports.h), and tests may put recording functions in it.

#include "sync/engine/VRLDazodoSynchroRecords.h"

#include <cstdint>

// clang-format off
#define VRL_SYNCHRO_EXPORTS(X)                                                                    \
    X(VRLSynchroInitLog) X(VRLSynchroAddLog) X(VRLSynchroCloseLog) X(VRLSynchroGetDataPath)        \
    X(VRLSynchroInit) X(VRLSynchroClose) X(VRLSynchroError) X(VRLSynchroErrorAbout)                \
    X(VRLSynchroGetNbOfGroupes)                                                                    \
    X(VRLSynchroGetNthGroupe) X(VRLSynchroOpenGroupe) X(VRLSynchroCloseGroupe)                     \
    X(VRLSynchroGetNbOfDevises) X(VRLSynchroGetNthDevise) X(VRLSynchroGetNbOfGroupeCategories)     \
    X(VRLSynchroGetNthGroupeCategorie) X(VRLSynchroGetNbOfDizorod) X(VRLSynchroGetNthCompte)       \
    X(VRLSynchroOpenCompte) X(VRLSynchroCloseCompte) X(VRLSynchroGetCompteRepair)                  \
    X(VRLSynchroTakeDesktopRepair) X(VRLSynchroFreeDeletedNumbers) X(VRLSynchroKeepHeldNumbers)    \
    X(VRLSynchroGetNextOperationNumber) X(VRLSynchroMarkNextAdd) X(VRLSynchroFindAddMark) X(VRLSynchroGetAddMark)      \
    X(VRLSynchroGetStoredState) X(VRLSynchroGetLastFailure) X(VRLSynchroMendVirements) X(VRLSynchroGetNbOfCompteCategories)    \
    X(VRLSynchroGetNthCompteCategorie) X(VRLSynchroGetNbOfCompteAffectations)                      \
    X(VRLSynchroGetNthCompteAffectation) X(VRLSynchroGetNbOfCompteModes)                           \
    X(VRLSynchroGetNthCompteMode) X(VRLSynchroGetNbOfComptePredefinies)                            \
    X(VRLSynchroGetNthComptePredefinie) X(VRLSynchroGetNbOfCompteChequiers)                        \
    X(VRLSynchroGetNthCompteChequier) X(VRLSynchroSetCompteChequier) X(VRLSynchroGetFirstOperation) \
    X(VRLSynchroGetNextOperation) X(VRLSynchroAddOperation) X(VRLSynchroRestoreOperation)          \
    X(VRLSynchroEndRestore) X(VRLSynchroModifyOperation)                                           \
    X(VRLSynchroDeleteOperation) X(VRLSynchroGetFirstSousOperation)                                \
    X(VRLSynchroGetNextSousOperation) X(VRLSynchroAddSousOperation)                                \
    X(VRLSynchroModifySousOperation) X(VRLSynchroDeleteSousOperation) X(VRLSynchroHandleVirement)       \
    X(VRLSynchroLeaveOperation) X(VRLSynchroSettlePair) X(VRLSynchroIsPairHalf)   \
    X(VRLSynchroGetPostedChanges) X(VRLSynchroGetSousOperationInCompte)
// clang-format on

struct SynchroExports {
    // Each member starts null, so an entry left unfilled can be told from a set one. The types
    // must match the engine's declarations exactly, since `EngineExports` assigns the addresses
    // without a cast: a parameter changed on one side only stops the build there. The members need
    // not follow the order of the macro list, because they are filled by name.
    bool (*VRLSynchroInitLog)(uint16_t, const uint8_t*, int*) = nullptr;
    // A function pointer carries no default arguments, so a call through the table must spell out
    // all eight, the six text pointers included.
    void (*VRLSynchroAddLog)(int, short, const uint8_t*, const uint8_t*, const uint8_t*, const uint8_t*,
                             const uint8_t*, const uint8_t*) = nullptr;
    void (*VRLSynchroCloseLog)(int) = nullptr;
    // No size goes with the last pointer: the caller's buffer must already be large enough for the
    // path the engine writes into it.
    bool (*VRLSynchroGetDataPath)(uint16_t, const uint8_t*, uint8_t*) = nullptr;
    bool (*VRLSynchroInit)(uint16_t, const uint8_t*, VRLDazodoSynchroPrefs*, VRLDazodoSynchroData*) = nullptr;
    // Takes by reference the two records that `VRLSynchroInit` takes by pointer, so a caller must
    // have both at hand to close and cannot pass null for either.
    bool (*VRLSynchroClose)(const VRLDazodoSynchroPrefs&, const VRLDazodoSynchroData&) = nullptr;
    void (*VRLSynchroError)(uint16_t, const uint8_t*, int) = nullptr;
    void (*VRLSynchroErrorAbout)(uint16_t, const uint8_t*, const VRLDazodoSynchroErrorAbout*) = nullptr;
    // Groups, currencies, categories, accounts and the account lists are read in pairs of entries:
    // one gives the count, the other fills a record for one position. A caller asks for the count
    // first and keeps its positions within it.
    int (*VRLSynchroGetNbOfGroupes)() = nullptr;
    bool (*VRLSynchroGetNthGroupe)(int, short*, uint32_t*) = nullptr;
    // A group is named by its short id until it is open; the int given back through the last
    // pointer is the handle that later calls on the group take. The handle has to go back through
    // `VRLSynchroCloseGroupe`.
    bool (*VRLSynchroOpenGroupe)(short, VRLDazodoSynchroGroupe*, int*) = nullptr;
    bool (*VRLSynchroCloseGroupe)(int) = nullptr;
    int (*VRLSynchroGetNbOfDevises)(int) = nullptr;
    bool (*VRLSynchroGetNthDevise)(int, int, VRLDazodoSynchroDevise*) = nullptr;
    int (*VRLSynchroGetNbOfGroupeCategories)(int) = nullptr;
    bool (*VRLSynchroGetNthGroupeCategorie)(int, int, VRLDazodoSynchroCategorie*) = nullptr;
    int (*VRLSynchroGetNbOfDizorod)(short, int) = nullptr;
    bool (*VRLSynchroGetNthCompte)(short, int, int, short*) = nullptr;
    // Needs the group open already, as it takes the group's handle beside the ids. The account's
    // own handle comes back through the last pointer, and the account calls below then take the
    // pair, group handle first. Both are plain ints, so the compiler does not notice them swapped.
    bool (*VRLSynchroOpenCompte)(short, int, short, VRLDazodoSynchroCompte*, int*) = nullptr;
    bool (*VRLSynchroCloseCompte)(int, int) = nullptr;
    bool (*VRLSynchroGetCompteRepair)(int, int, VRLDazodoSynchroRepair*) = nullptr;
    bool (*VRLSynchroTakeDesktopRepair)(int, int, bool) = nullptr;
    // The pointer and the int after it go together as an array and its length; a count larger than
    // the array makes the engine read past its end.
    int (*VRLSynchroFreeDeletedNumbers)(int, int, const unsigned int*, int) = nullptr;
    bool (*VRLSynchroKeepHeldNumbers)(uint16_t, const uint8_t*, const unsigned int*, int, bool) = nullptr;
    unsigned int (*VRLSynchroGetNextOperationNumber)(int, int) = nullptr;
    int (*VRLSynchroGetStoredState)(int, int, unsigned int, unsigned int) = nullptr;
    // Carries the mark alone, with no group or account, so only the order of calls ties it to an
    // add. It answers nothing, so a caller learns nothing here about whether the mark was taken.
    void (*VRLSynchroMarkNextAdd)(uint64_t) = nullptr;
    bool (*VRLSynchroFindAddMark)(int, int, uint64_t, unsigned int*, unsigned int*) = nullptr;
    bool (*VRLSynchroGetAddMark)(int, int, unsigned int, unsigned int, uint64_t*) = nullptr;
    int (*VRLSynchroGetLastFailure)() = nullptr;
    // The two ints after pointers are separate counts, one for the three arrays before it and one
    // for the counterpart records. The three arrays share a count, so they must be equally long.
    int (*VRLSynchroMendVirements)(int, int, const unsigned int*, short*, unsigned char*, int,
                                   VRLDazodoSynchroCounterpart*, int) = nullptr;
    int (*VRLSynchroGetNbOfCompteCategories)(int, int) = nullptr;
    bool (*VRLSynchroGetNthCompteCategorie)(int, int, int, VRLDazodoSynchroCategorie*) = nullptr;
    int (*VRLSynchroGetNbOfCompteAffectations)(int, int) = nullptr;
    bool (*VRLSynchroGetNthCompteAffectation)(int, int, int, VRLDazodoSynchroAffectation*) = nullptr;
    int (*VRLSynchroGetNbOfCompteModes)(int, int) = nullptr;
    bool (*VRLSynchroGetNthCompteMode)(int, int, int, VRLDazodoSynchroMode*) = nullptr;
    int (*VRLSynchroGetNbOfComptePredefinies)(int, int) = nullptr;
    bool (*VRLSynchroGetNthComptePredefinie)(int, int, int, VRLDazodoSynchroPredefinie*) = nullptr;
    int (*VRLSynchroGetNbOfCompteChequiers)(int, int) = nullptr;
    bool (*VRLSynchroGetNthCompteChequier)(int, int, int, VRLDazodoSynchroChequier*) = nullptr;
    bool (*VRLSynchroSetCompteChequier)(int, int, const VRLDazodoSynchroChequier&) = nullptr;
    // Operations have no count in this table, unlike the lists above: a walk starts with this
    // entry and goes on with `VRLSynchroGetNextOperation`.
    bool (*VRLSynchroGetFirstOperation)(int, int, VRLDazodoSynchroOperation*, int*) = nullptr;
    bool (*VRLSynchroGetNextOperation)(int, int, VRLDazodoSynchroOperation*, int*) = nullptr;
    bool (*VRLSynchroAddOperation)(int, int, VRLDazodoSynchroOperation*, int*) = nullptr;
    // Has the very type of `VRLSynchroAddOperation`, so a mix-up of the two compiles. This one is
    // for an operation written back after a repair, not for a new one.
    bool (*VRLSynchroRestoreOperation)(int, int, VRLDazodoSynchroOperation*, int*) = nullptr;
    bool (*VRLSynchroEndRestore)(int, int) = nullptr;
    bool (*VRLSynchroModifyOperation)(int, int, VRLDazodoSynchroOperation*) = nullptr;
    bool (*VRLSynchroDeleteOperation)(int, int, unsigned int) = nullptr;
    bool (*VRLSynchroGetFirstSousOperation)(int, int, int, const VRLDazodoSynchroOperation&,
                                            VRLDazodoSynchroSousOp*, int*) = nullptr;
    bool (*VRLSynchroGetNextSousOperation)(int, int, int, const VRLDazodoSynchroOperation&,
                                           VRLDazodoSynchroSousOp*, int*) = nullptr;
    bool (*VRLSynchroAddSousOperation)(int, int, unsigned int, VRLDazodoSynchroSousOp*, int*) = nullptr;
    bool (*VRLSynchroModifySousOperation)(int, int, unsigned int, VRLDazodoSynchroSousOp*) = nullptr;
    bool (*VRLSynchroDeleteSousOperation)(int, int, unsigned int, unsigned int) = nullptr;
    // Takes shorts where the neighbouring entries take an int handle. An int passed there is
    // narrowed without an error: 70000 would arrive as 4464.
    bool (*VRLSynchroHandleVirement)(int, short, unsigned int, short, unsigned int) = nullptr;
    bool (*VRLSynchroLeaveOperation)(int, int, unsigned int, short, unsigned int) = nullptr;
    bool (*VRLSynchroSettlePair)(int, int, VRLDazodoSynchroOperation*) = nullptr;
    bool (*VRLSynchroIsPairHalf)(int, int, unsigned int) = nullptr;
    int (*VRLSynchroGetPostedChanges)(VRLDazodoSynchroCounterpart*, int) = nullptr;
    bool (*VRLSynchroGetSousOperationInCompte)(int, int, int, int, VRLDazodoSynchroSousOp*) = nullptr;
};

// The table the provider calls through. Installing one replaces the previous; the provider keeps
// a copy. Every entry must be set before a run.
void SetSynchroExports(const SynchroExports& exports);
// Gives the installed table as const, so its entries change only by installing another one.
// Calling an entry that is still null is undefined behaviour, hence the check for completeness
// before a run.
const SynchroExports& Synchro();
// Whether every entry of the installed table is set; a run does nothing otherwise.
bool SynchroExportsComplete();
