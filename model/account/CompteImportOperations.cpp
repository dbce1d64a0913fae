// The blocks of the account import that hold the notes and the operations.

#include "model/account/CompteImportState.h"

namespace {

// Reads up to the closing tag of the block just opened.
ImportOutcome PassBlockOver(CompteImportState& state)
{
    const Str255 blockTag = state.tag;
    do {
        if (state.atEnd || !state.ReadToken())
            return ImportOutcome::kFailed;
    } while (!state.IsClosingTag(blockTag.View()));
    return ImportOutcome::kGoOn;
}

} // namespace

ImportOutcome ImportNotesBlock(CompteImportState& state, int)
{
    return PassBlockOver(state);
}

ImportOutcome ImportOperationsBlock(CompteImportState& state, int)
{
    return PassBlockOver(state);
}
