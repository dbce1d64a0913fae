#pragma once
// The stored blocks of the ".CPT" file: the 18-byte header shared by every block, the
// operation record (234 bytes, stored in a 256-byte block), the split-line record (166 bytes)
// and the 14-byte defaults an account gives new operations, with their initialisers.

#include "foundation/CPDate.h"
#include "foundation/PStringFunctions.h"

#include <cstddef>
#include <cstdint>

class VRLCompte;

constexpr uint32_t kStoredRecordMagic = 0xA5B1C91D;
constexpr int32_t kStoredBlockSize = 256;

// Kind byte of a stored block.
constexpr uint8_t kBlockKindCompteHeader = 1;
constexpr uint8_t kBlockKindOperation = 2;
constexpr uint8_t kBlockKindSousOperation = 3;
constexpr uint8_t kBlockKindEnd = 4;

// Flag byte of a stored block.
constexpr uint8_t kBlockLive = 0;
constexpr uint8_t kBlockDeleted = 1;
// Deleted, and never seen by anything outside the account's session that made and deleted it
// (an import taken back, for one): its block and its number may serve a new operation. Every
// reader that is not the file layer takes it as deleted (any flag but live is).
constexpr uint8_t kBlockFreed = 2;

// Month rules of defaults, automatic and predefined operations; 1 to 12 name a fixed month.
constexpr int16_t kMonthRulePrevious = -3;
constexpr int16_t kMonthRuleCurrent = -2;
constexpr int16_t kMonthRuleNext = -1;

constexpr int kNoPieceWidth = 7;
constexpr int kReleveWidth = 5;

#pragma pack(push, 1)

struct StoredRecordHeader {
    uint32_t magic = 0;
    uint8_t kind = 0;
    uint8_t flag = 0;
    int32_t created = 0;
    int32_t modified = 0;
    // Operation number in the account, line number of a split line, 0 in the other blocks.
    int32_t number = 0;
};
static_assert(sizeof(StoredRecordHeader) == 18);
static_assert(offsetof(StoredRecordHeader, kind) == 4);
static_assert(offsetof(StoredRecordHeader, flag) == 5);
static_assert(offsetof(StoredRecordHeader, created) == 6);
static_assert(offsetof(StoredRecordHeader, modified) == 10);
static_assert(offsetof(StoredRecordHeader, number) == 14);

// An operation: amounts are signed (credit positive), ids 0 mean none.
struct OperationRecord {
    StoredRecordHeader header;
    StoredDate date;         // 'date'
    uint8_t label[100] = {}; // 'libl', Pascal string
    uint8_t fictive = 0;     // 'fict'
    uint8_t pad123 = 0;
    double amount = 0.0; // 'mont'
    int16_t tvaId = 0;   // 'TVA ' record
    double tvaAmount = 0.0;
    int16_t splitCount = 0;  // 'ssop'
    double splitSum = 0.0;   // sum of the split lines' amounts
    int16_t modeId = 0;      // 'mode'
    uint8_t noPiece[8] = {}; // 'no  ', Pascal string
    int16_t categoryId = 0;  // 'cate'
    uint16_t month = 0;      // 'mois', 1 to 12
    uint8_t state = 0;       // 'stat': kStatePrevu, kStateEngage, kStatePointe
    uint8_t pad167 = 0;
    StoredDate pointedDate;  // 'datP', 0 none
    uint8_t releve[6] = {};  // 'rele', Pascal string
    uint8_t isTitre = 0;     // 'tit?'
    uint8_t pad179 = 0;
    int16_t titreId = 0;   // 'titr'
    double quantity = 0.0; // 'qty '
    int16_t targetId = 0;  // DEST record of a transfer
    int32_t counterpartNumber = 0;
    int32_t transferLink = 0;
    int16_t noteRef = 0;
    int16_t documentRef = 0;
    double splitTvaSum = 0.0; // sum of the split lines' VAT amounts
    int16_t tiersId = 0;
    int16_t affaireId = 0;
    uint32_t entryCurrency = 0; // 'devO', 0 the account currency
    double entryAmount = 0.0;   // 'mntO'
    // The statement line taken into it (`TelLineIdentity::Mark`), 0 none: files of earlier
    // versions hold zeros there.
    uint32_t bankLine = 0;
    int16_t affectationId = 0; // 'affe'
};
static_assert(sizeof(OperationRecord) == 234);
static_assert(offsetof(OperationRecord, date) == 18);
static_assert(offsetof(OperationRecord, label) == 22);
static_assert(offsetof(OperationRecord, fictive) == 122);
static_assert(offsetof(OperationRecord, amount) == 124);
static_assert(offsetof(OperationRecord, tvaId) == 132);
static_assert(offsetof(OperationRecord, tvaAmount) == 134);
static_assert(offsetof(OperationRecord, splitCount) == 142);
static_assert(offsetof(OperationRecord, splitSum) == 144);
static_assert(offsetof(OperationRecord, modeId) == 152);
static_assert(offsetof(OperationRecord, noPiece) == 154);
static_assert(offsetof(OperationRecord, categoryId) == 162);
static_assert(offsetof(OperationRecord, month) == 164);
static_assert(offsetof(OperationRecord, state) == 166);
static_assert(offsetof(OperationRecord, pointedDate) == 168);
static_assert(offsetof(OperationRecord, releve) == 172);
static_assert(offsetof(OperationRecord, isTitre) == 178);
static_assert(offsetof(OperationRecord, titreId) == 180);
static_assert(offsetof(OperationRecord, quantity) == 182);
static_assert(offsetof(OperationRecord, targetId) == 190);
static_assert(offsetof(OperationRecord, counterpartNumber) == 192);
static_assert(offsetof(OperationRecord, transferLink) == 196);
static_assert(offsetof(OperationRecord, noteRef) == 200);
static_assert(offsetof(OperationRecord, documentRef) == 202);
static_assert(offsetof(OperationRecord, splitTvaSum) == 204);
static_assert(offsetof(OperationRecord, tiersId) == 212);
static_assert(offsetof(OperationRecord, affaireId) == 214);
static_assert(offsetof(OperationRecord, entryCurrency) == 216);
static_assert(offsetof(OperationRecord, entryAmount) == 220);
static_assert(offsetof(OperationRecord, bankLine) == 228);
static_assert(offsetof(OperationRecord, affectationId) == 232);

// A split line of an operation; its header number is its line number within the parent.
struct SousOperationRecord {
    StoredRecordHeader header;
    int16_t parentNumber = 0; // low 16 bits of the parent operation's number
    uint8_t label[100] = {};
    double amount = 0.0;
    int16_t tvaId = 0;
    double tvaAmount = 0.0;
    int16_t categoryId = 0;
    uint16_t month = 0;
    // Low 16 bits of the number of the operation the line was grouped from (0 none): a statement
    // line taken into that operation finds its money here.
    int16_t groupedFrom = 0;
    int16_t tiersId = 0;
    int16_t affaireId = 0;
    uint32_t entryCurrency = 0;
    double entryAmount = 0.0;
    int16_t affectationId = 0;
    int16_t reserved162 = 0;
    int16_t reserved164 = 0;
};
static_assert(sizeof(SousOperationRecord) == 166);
static_assert(offsetof(SousOperationRecord, parentNumber) == 18);
static_assert(offsetof(SousOperationRecord, label) == 20);
static_assert(offsetof(SousOperationRecord, amount) == 120);
static_assert(offsetof(SousOperationRecord, tvaId) == 128);
static_assert(offsetof(SousOperationRecord, tvaAmount) == 130);
static_assert(offsetof(SousOperationRecord, categoryId) == 138);
static_assert(offsetof(SousOperationRecord, month) == 140);
static_assert(offsetof(SousOperationRecord, groupedFrom) == 142);
static_assert(offsetof(SousOperationRecord, tiersId) == 144);
static_assert(offsetof(SousOperationRecord, affaireId) == 146);
static_assert(offsetof(SousOperationRecord, entryCurrency) == 148);
static_assert(offsetof(SousOperationRecord, entryAmount) == 152);
static_assert(offsetof(SousOperationRecord, affectationId) == 160);
static_assert(offsetof(SousOperationRecord, reserved162) == 162);
static_assert(offsetof(SousOperationRecord, reserved164) == 164);

// The account's defaults for new operations (preference record 901, "DefaultValues").
struct OperationDefaults {
    uint8_t direction = 0; // 0 debit, 1 credit
    uint8_t state = 1;
    int16_t modeId = 0;
    int16_t categoryId = 0;
    int16_t monthRule = kMonthRuleCurrent;
    int16_t tvaDebitId = 0;
    int16_t tvaCreditId = 0;
    int16_t affectationId = 0;
};
static_assert(sizeof(OperationDefaults) == 14);
static_assert(offsetof(OperationDefaults, state) == 1);
static_assert(offsetof(OperationDefaults, modeId) == 2);
static_assert(offsetof(OperationDefaults, categoryId) == 4);
static_assert(offsetof(OperationDefaults, monthRule) == 6);
static_assert(offsetof(OperationDefaults, tvaDebitId) == 8);
static_assert(offsetof(OperationDefaults, tvaCreditId) == 10);
static_assert(offsetof(OperationDefaults, affectationId) == 12);

// The 256 bytes of a stored operation or split-line block.
struct StoredBlock {
    uint8_t bytes[kStoredBlockSize] = {};
};
static_assert(sizeof(StoredBlock) == 256);

#pragma pack(pop)

// Magic, flag 0, both stamps now, number 0; the kind byte is left as it was.
StoredRecordHeader& InitRecordHeader(StoredRecordHeader& header);
StoredRecordHeader& InitRecordHeaderOfKind(StoredRecordHeader& header, uint8_t kind);

OperationRecord& InitOperation(OperationRecord& record);
// A new operation as the account's entry dialogs start it, from the account's defaults.
OperationRecord& InitOperationForCompte(OperationRecord& record, VRLCompte& compte, bool isTitre);
// The same from a defaults record: dated now, booked to the month the defaults' rule gives for
// the current month, VAT rate by the defaults' direction.
OperationRecord& InitOperationFromDefaults(OperationRecord& record, const OperationDefaults& defaults,
                                           bool isTitre);
// The month a month rule books to when the current month is `currentMonth`.
uint16_t MonthOfRule(int16_t rule, uint16_t currentMonth);

SousOperationRecord& InitSousOperation(SousOperationRecord& record);
// The next line of `parent`: its number, the parent's references and month, amounts 0.0.
SousOperationRecord& InitSousOperationOf(SousOperationRecord& record, const OperationRecord& parent);
// A live split line counted into (`sign` 1) or out of (`sign` -1) its operation's split count and
// sums, which the operation's block keeps.
void CountSousOperation(OperationRecord& parent, const SousOperationRecord& line, int sign);
// The line number a new split line of the operation `operationNumber` takes, over the `size`
// bytes of 256-byte blocks of an account's area: one above the highest line number those blocks
// give that operation, deleted lines included, so that no two lines ever share a number.
int32_t NextSousOperationNumber(const uint8_t* blocks, size_t size, int32_t operationNumber);

// Operation numbers come from the 16-bit counter of the account header: a new operation takes
// counter + 1 and the counter then passes it, so numbers given in a row are two apart (1, 3, 5).
constexpr int32_t kLastOperationNumber = 0xFFFE;
// The number a new operation takes from the counter; 0 when the counter has no room left.
int32_t NumberFromCounter(uint16_t counter);
// The counter after an operation numbered `number` was stored: past that number. An operation
// re-added under a number below the counter (undo, redo) leaves it, so a replay uses no number.
uint16_t CounterAfterNumber(uint16_t counter, int32_t number);

OperationDefaults& InitOperationDefaults(OperationDefaults& defaults);

// 'datP' when set, else 'date'.
CPDate GetOperationEffectiveDate(const OperationRecord& record);
// Midnight of the day the operation takes effect on: a day's balance and a day's filter hold every
// operation effective that day, whatever time of day its date carries (a deposit's or a tick's
// pointed date carries the moment it was made).
CPDate GetOperationEffectiveDay(const OperationRecord& record);
// The piece number padded on the left with blanks to 7 characters (a longer one unchanged).
PStr FormatNoPiece(const OperationRecord& record, PStr text);
// The statement number padded on the left with blanks to 5 characters.
PStr FormatReleve(const OperationRecord& record, PStr text);
bool IsCredit(const OperationRecord& record);
bool IsSousOperationCredit(const SousOperationRecord& record);

// The stored block of a record: its image followed by zeros up to 256 bytes.
StoredBlock MakeStoredBlock(const OperationRecord& record);
StoredBlock MakeStoredBlock(const SousOperationRecord& record);
