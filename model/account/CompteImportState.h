#pragma once
// The working state of one import of an account block of the transfer text (".XMD"): the
// stream and its form, the token last read, and the settings staged until the closing tag of
// "COMPTE". Every step of the import reads and writes only this state (and the account through
// it), so each step of the reading loop is one plain function over it.

#include "foundation/FourCharCode.h"
#include "foundation/Str255.h"
#include "model/account/AccountRecords.h"
#include "model/account/MontantSet.h"
#include "model/account/OperationRecord.h"
#include "model/account/TransferTextSupport.h"

#include <cstdint>
#include <span>
#include <string_view>

class CPStream;
class VRLCompte;
class TransferFieldNames;

struct CompteImportState : XmdTokenReader {
    CompteImportState(VRLCompte& account, CPStream& text, int8_t textForm);

    VRLCompte& compte;
    // The account holds operations: the text adds to it without rewriting what it is. Its
    // settings (type, currency, opening balances, address, bank, defaults, options, password) stay,
    // the text's records meet its own by name, its notes keep their ids, and the operations come
    // converted from the text's currency into the account's. Into an account without operations
    // the text gives the account whole, settings and record ids included.
    bool keepsAccount = false;

    // Staged settings, applied in this order at the closing tag of "COMPTE".
    Str255 name;             // only for the password prompt
    uint8_t compteType = 0;  // 0: none read, applied as 1
    FourCharCode devise = 0; // 0: none read, applied as the group's reference currency
    MontantSet report;
    VRLOwnerAddress owner;
    BankInfo bank;
    OperationDefaults defaults;
    RemiseSettings remise;
    EcheancierAlerts echeancier;

    // The currency of the text's amounts: its "DEVISE", else the group's reference currency.
    FourCharCode TextDevise() const;
};

// What a step of the reading loop answers.
enum class ImportOutcome : uint8_t { kGoOn, kFailed, kCompleted };

// One row of the import's chain: the first row whose kind and name the token matches handles
// it. `staged` rows only change the staged settings; the others change the account at once.
// `argument` tells a row's handler which field, state or set it serves.
struct CompteImportRow {
    ImportTokenKind kind;
    std::string_view name;
    ImportOutcome (*handler)(CompteImportState& state, int argument);
    bool staged;
    int argument;
};

// The chain, in its fixed order: header keys, owner address, bank, deposit settings, defaults,
// thresholds, options, password, the fifteen record-set blocks, notes, operations, closing tag.
std::span<const CompteImportRow> GetCompteImportChain();

// The steps of the blocks, each entered on the line after the block's opening tag.
ImportOutcome ImportRecordSetBlock(CompteImportState& state, int setIndex);
ImportOutcome ImportNotesBlock(CompteImportState& state, int argument);
ImportOutcome ImportOperationsBlock(CompteImportState& state, int argument);

// One "OPERATION" block: the operation is added, then its note and its split lines with theirs.
ImportOutcome ReadXmdOperationBlock(CompteImportState& state, const TransferFieldNames& operationFields,
                                    const TransferFieldNames& sousOperationFields);
// The closing tag of "OPERATIONS" after the last operation.
ImportOutcome ReadXmdOperationsEnd(CompteImportState& state);
// The "NOTE" block of an operation (owner 'oper', split-line position 0) or of a split line
// ('ssop'): its chunks joined, each decoded by DecodeSmallNoteLine, stored as the item's small
// note when it holds a character.
ImportOutcome ImportNoteBlock(CompteImportState& state, FourCharCode owner, int32_t operationPosition,
                              int32_t sousOperationPosition);
// A chunk of a note of the notes module: "<CR>" (any letter case) becomes CR LF, "<LF>" is
// dropped and "<TAB>" becomes TAB, in three passes.
void DecodeNoteTextLine(Str255& line);
// A chunk of a small note: each of "<CR>", "<LF>", "<TAB>" (any letter case) becomes its
// character, in one pass.
void DecodeSmallNoteLine(Str255& line);

// Amounts of the settings: digits with ',' or '.' as decimal mark, blanks and '+' skipped, a
// '-' anywhere negative; reading stops at any other character and keeps what was read.
double ReadTransferAmount(const Str255& text);
