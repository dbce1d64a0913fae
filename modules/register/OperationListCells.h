#pragma once
// What the register's grid and the standard list write in the columns they share: the columns'
// ids, a cell's text from the row's records and the row's colour. Each list adds the columns
// only it has.

#include "foundation/Str255.h"

#include <cstdint>
#include <vector>

class VRLCompte;
struct CPGraphicEnv;
struct OperationRecord;
struct SousOperationRecord;

// Column ids of the operation lists.
enum OperationListColumn : int16_t {
    kColDisclosure = 1,
    kColDate = 2,
    kColPointedDate = 3,
    kColNote = 4,
    kColEnclosure = 5,
    kColPiece = 6,
    kColLabel = 7,
    kColCategory = 8,
    kColMode = 9,
    kColMonth = 10,
    kColReleve = 14,
    kColVirement = 15,
    kColCreated = 16,
    kColModified = 17,
    kColQuantity = 18,
    kColConverted = 19,
    kColAmount = 20,
    kColDepense = 21,
    kColRecette = 22,
    kColState = 23,
    kColTitre = 26,
    kColSolde = 27,
    kColAffectation = 30,
};

// One row of an operation list: an operation, one of its split lines, or the rest of an
// operation beyond its split lines ("Complément").
struct OperationListRow {
    enum Kind { kOperation, kSousOperation, kComplement };
    Kind kind;
    VRLCompte& compte;
    const OperationRecord& operation;
    const SousOperationRecord& line;
    bool expanded = false;       // an operation's split lines are shown under it
    bool splitLineMarks = false; // split lines show their own note and attachment marks
};

// The row's amount: the operation's, the split line's, or what the split lines leave.
double OperationListRowAmount(const OperationListRow& row);
// The text of a shared column; false, the text empty, for a column the list writes itself.
bool GetOperationListCellText(const OperationListRow& row, int16_t columnId, Str255& text);
// The texts a shared column shows that are known beforehand, for its width: the date columns'
// dates (every digit form of one), the month column's twelve names; none for the others.
void GetOperationListColumnTexts(int16_t columnId, std::vector<Str255>& texts);

// Colour modes of the rows: none, debit and credit, state, category, payment mode, allocation.
constexpr uint8_t kRowColourNone = 0;
constexpr uint8_t kRowColourBySign = 1;
constexpr uint8_t kRowColourByState = 2;
constexpr uint8_t kRowColourByCategorie = 3;
constexpr uint8_t kRowColourByMode = 4;
constexpr uint8_t kRowColourByAffectation = 8;
// Sets the pen to the row's colour in that mode: black where the mode gives none.
void SetOperationListRowColour(CPGraphicEnv& env, const OperationListRow& row, uint8_t mode);
