// The record-set blocks of the account import: one step for the fifteen sets, each block read
// through the descriptor its set is written with and ended by its own closing tag.

#include "foundation/CPResourceStructure.h"
#include "foundation/XmdTransferText.h"
#include "model/account/CompteImportState.h"
#include "model/account/CompteTransferSets.h"

ImportOutcome ImportRecordSetBlock(CompteImportState& state, int setIndex)
{
    const CompteTransferSet& set = GetCompteTransferSets()[size_t(setIndex)];
    const Str255 blockTag = state.tag;
    const std::unique_ptr<CPResourceStructure> descriptor = set.makeDescriptor(state.compte);
    if (!ReadXmdResourceSet(state.stream, *descriptor, state.form, &state.atEnd) || state.atEnd)
        return ImportOutcome::kFailed;
    if (!state.ReadToken() || !state.IsClosingTag(blockTag.View()))
        return ImportOutcome::kFailed;
    return ImportOutcome::kGoOn;
}
