#pragma once
// The working state of one import of a group block of the transfer text (".XMD"): the stream and
// its form, the token last read, and the four settings records staged until the content has
// been read to its end. Every step of the reading loop reads and writes only this state (and the
// group through it).

#include "model/account/CompteImportState.h"
#include "model/account/TransferTextSupport.h"
#include "model/group/GroupeTransferKeys.h"

#include <cstdint>
#include <span>
#include <string_view>

class CPStream;
class VRLUserPreferences;

struct GroupeImportState : XmdTokenReader {
    GroupeImportState(VRLUserPreferences& group, CPStream& text, int8_t textForm);

    VRLUserPreferences& groupe;
    // Applied only when the content has been read to its end.
    GroupeTransferSettings settings;

    // The account reader reads from the same stream: the end is then told by the position.
    void NoteStreamPosition();
};

// The progress bar's percent after a token: position × 100 / length, in 64 bits.
int16_t GroupeImportProgress(int32_t position, int32_t length);

// One row of the dispatch: the first row whose kind and name the token matches handles it.
// `argument` tells the handler which key or set it serves.
struct GroupeImportRow {
    ImportTokenKind kind;
    std::string_view name;
    ImportOutcome (*handler)(GroupeImportState& state, int argument);
    int argument;
};

// The dispatch, in its fixed order: "NOM", the 25 settings keys, the record-set blocks, the
// budget lines, the accounts, then the closing tag of "GROUPE", which ends the content.
std::span<const GroupeImportRow> GetGroupeImportTable();

// The steps, each entered on the token that opened its block.
ImportOutcome ImportGroupeSettingKey(GroupeImportState& state, int keyIndex);
ImportOutcome ImportGroupeRecordSet(GroupeImportState& state, int setIndex);
// "PBDG": the budget lines with their cells and the notes of the cells.
ImportOutcome ImportPostesFromText(GroupeImportState& state, int argument);
// The "NOTE" block of one cell; stored as that cell's note only when `store` is set.
ImportOutcome ImportBudgetNoteFromText(GroupeImportState& state, int16_t posteId, uint16_t month,
                                       uint16_t year, bool store);
// "DIZOROD": each account's reference and its own content in a new file pair beside the group.
ImportOutcome ImportDizorodFromText(GroupeImportState& state, int argument);
