#pragma once
// Orderings of records: texts by the user's French collation (case and accents significant),
// amounts debits first, names of referenced records with absent ones first, and the small
// value maps of the kind popups. Each comparison answers -1, 0 or 1.

#include "foundation/PStringFunctions.h"

#include <cstdint>

class CPResourceSet;
class VRLCompte;
struct OperationRecord;
struct SousOperationRecord;

// Sort keys of operation lists; the display name of key k is text 39801 + k.
enum OperationSortKey : uint8_t {
    kSortDate = 0,
    kSortDatePointage = 1,
    kSortNoPiece = 2,
    kSortLibelle = 3,
    kSortCategorie = 4,
    kSortMode = 5,
    kSortMois = 6,
    kSortMontant = 7,
    kSortEtat = 8,
    kSortReleve = 9,
    kSortTauxTVA = 10,
    kSortMontantTVA = 11,
    kSortMontantHT = 12,
    kSortVirement = 13,
    kSortDevise = 14,
    kSortCreation = 15,
    kSortModification = 16,
    kSortQuantite = 17,
    kSortNote = 18,
    kSortPiece = 19,
    kSortTiers = 20,
    kSortAffaire = 21,
    kSortAffectation = 22,
    kSortCompte = 23,
    kSortTitre = 24,
};
constexpr int16_t kSortKeyNamesList = 398;

// Two Pascal strings by the user's collation, case and accents significant.
int32_t CompareTexts(ConstPStr a, ConstPStr b);

// Debits before credits: debits nearest zero first, then credits ascending (-10, -50, 0, 5, 80).
int32_t CompareAmounts(double a, double b);

// The names of two records; an id that is 0 or that its set does not hold sorts first.
int32_t CompareItemsByName(CPResourceSet& set1, int16_t id1, CPResourceSet& set2, int16_t id2);

// Two operations by a sort key; each operation's references are named by its own account.
// Any key above 24 compares equal. A descending list reverses the result.
int32_t CompareOperations(VRLCompte& compte1, const OperationRecord& operation1, VRLCompte& compte2,
                          const OperationRecord& operation2, uint8_t key);
// Two split lines: label, category, month (alone), amounts, VAT and affectation by their own
// fields, every other key by their parents.
int32_t CompareSousOperations(VRLCompte& compte1, const OperationRecord& parent1,
                              const SousOperationRecord& line1, VRLCompte& compte2,
                              const OperationRecord& parent2, const SousOperationRecord& line2, uint8_t key);
// A split line against an operation, for lists that hold both.
int32_t CompareSousOpWithOp(VRLCompte& compte1, const OperationRecord& parent1,
                            const SousOperationRecord& line1, VRLCompte& compte2,
                            const OperationRecord& operation2, uint8_t key);
int32_t CompareOpWithSousOp(VRLCompte& compte1, const OperationRecord& operation1, VRLCompte& compte2,
                            const OperationRecord& parent2, const SousOperationRecord& line2, uint8_t key);

// 1, 2, 3 as they are; 0 for any other value.
uint8_t ClampChoice(uint8_t choice);
// Account types and their positions in the type list (1 to 7).
uint8_t CodeFromIndex(uint8_t index);
uint8_t FindCodeIndex(uint8_t code);
// Colouring kinds of the lists and their popup positions.
uint8_t MapKindToIndex(uint8_t kind);
uint8_t MapCodeToIndex(uint8_t index);
