// The record-set blocks of the account import: one step for the fifteen sets, each block read
// through the descriptor its set is written with and ended by its own closing tag; by id into an
// account without operations, by name into one that holds some.

#include "foundation/CPResourceStructure.h"
#include "foundation/XmdTransferText.h"
#include "model/account/CompteImportState.h"
#include "model/account/CompteTransferSets.h"

ImportOutcome ImportRecordSetBlock(CompteImportState& state, int setIndex)
{
    const CompteTransferSet& set = GetCompteTransferSets()[size_t(setIndex)];
    const Str255 blockTag = state.tag;
    const std::unique_ptr<CPResourceStructure> descriptor = set.makeDescriptor(state.compte);
    // Into an account that holds operations its records stay as they are: the text's ids name
    // other records there, so the text's records meet them by name.
    const XmdRecordMatch match = state.keepsAccount ? XmdRecordMatch::kByName : XmdRecordMatch::kById;
    if (!ReadXmdResourceSet(state.stream, *descriptor, state.form, &state.atEnd, match) || state.atEnd)
        return ImportOutcome::kFailed;
    if (!state.ReadToken() || !state.IsClosingTag(blockTag.View()))
        return ImportOutcome::kFailed;
    return ImportOutcome::kGoOn;
}
