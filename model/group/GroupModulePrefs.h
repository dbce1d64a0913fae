#pragma once
// The group's module preference records, each at the size it has in the group's PREF set (a
// padding byte included where the record is odd-sized), and the owner's address. The group
// document holds one of each while it is open and stores them when it is destroyed.

#include "model/account/AccountRecords.h"

#include <cstdint>

#pragma pack(push, 1)

// Accounts overview (1042): display currency and the list's classification.
struct DizorodPrefs {
    FlagPairB flags;
    uint8_t pad5 = 0;
};
static_assert(sizeof(DizorodPrefs) == 6);
static_assert(offsetof(DizorodPrefs, pad5) == 5);

// Group balances (1003): display currency and the balance layout.
using SoldesPrefs = FlagPair;

using BilanPrefs = VRLModulePeriodPrefs;
using AffectationsPrefs = VRLModulePeriodPrefsByte;
using BilanCroisePrefs = VRLModulePeriodPrefsByte;
using FiltresPrefs = VRLCompteFiltresPrefs;
using TresorPrefs = VRLCompteTresorPrefs;
using TitresPrefs = VRLModulePeriodPrefs;
using BudgetPrefs = VRLModulePeriodPrefs;
using EuroConverterPrefs = Conversion;
// Automatic sending of balances (1035).
using EnvoiSoldesPrefs = UserPrefsRecord;
// Ledger book (1043): the previous year, what to open first and an option.
using LivreDizorodPrefs = PeriodRecord;

// Automatic backup (1040): all zero is switched off.
// `date` is the next backup's day (local seconds), `interval` its period in days.
struct BackupPrefs {
    uint8_t active = 0;
    uint8_t pad1 = 0;
    int32_t date = 0;
    int32_t interval = 0;
};
static_assert(sizeof(BackupPrefs) == 10);
static_assert(offsetof(BackupPrefs, date) == 2);
static_assert(offsetof(BackupPrefs, interval) == 6);

// Schedule (1045): the automatic flag.
struct EcheancierPrefs {
    uint8_t automatic = 0;
    uint8_t pad1 = 0;
};
static_assert(sizeof(EcheancierPrefs) == 2);

// Report graph (1041).
struct StoredGraphOptions {
    GraphOptions options;
    uint8_t pad7 = 0;
};
static_assert(sizeof(StoredGraphOptions) == 8);

#pragma pack(pop)

// The records of the group's PREF set that the group document holds.
struct GroupModulePrefs {
    VRLOwnerAddress adresse;
    DizorodPrefs dizorod;
    SoldesPrefs soldes;
    BilanPrefs bilan;
    AffectationsPrefs affectations;
    BilanCroisePrefs bilanCroise;
    FiltresPrefs filtres;
    TresorPrefs tresor;
    TitresPrefs titres;
    BudgetPrefs budget;
    EuroConverterPrefs euroConverter;
    EnvoiSoldesPrefs envoiSoldes;
    BackupPrefs backup;
    EcheancierPrefs echeancier;
    StoredGraphOptions graph;
    LivreDizorodPrefs livre;

    // Every record at its initial value (periods from today's date).
    GroupModulePrefs();
};
