// The "OPERATIONS" block of the account import: every operation added as a new one, then its
// small note and its split lines with theirs, each stored as soon as it is read.

#include "foundation/CPException.h"
#include "foundation/CPText.h"
#include "foundation/MemoryHandles.h"
#include "foundation/PStringFunctions.h"
#include "foundation/XmdTransferText.h"
#include "model/account/CompteImportState.h"
#include "model/account/CompteTransferKeys.h"
#include "model/account/ConvertedSplitOperation.h"
#include "model/account/TransferFieldNames.h"
#include "model/account/VRLCompte.h"
#include "model/account/VRLOpDataStructure.h"
#include "model/account/VRLSousOpDataStructure.h"

#include <algorithm>
#include <optional>
#include <string>

namespace {

constexpr ImportOutcome kFailed = ImportOutcome::kFailed;
constexpr ImportOutcome kGoOn = ImportOutcome::kGoOn;

// A "DATA" block: each element sets the field of its exact name; the block must close. A block of
// elements none of which names a field (a text saved again in another form, its names no longer
// spelt as the program's) is refused naming its first, rather than read as an empty record.
bool ReadData(CompteImportState& state, void* record, const TransferFieldNames& fields)
{
    if (!state.ExpectOpening(kTransferTagData))
        return false;
    // Keeps the first element's name, the one quoted if no element of the block is known.
    Str255 first;
    bool known = false;
    for (;;) {
        // The text ending before the closing tag is a failure. The record may then be partly
        // filled, and the callers return without storing it.
        if (state.atEnd || !state.ReadToken())
            return false;
        if (state.IsClosingTag(kTransferTagData))
            break;
        if (state.isTagLine)
            continue;
        if (first.GetLength() == 0)
            first = state.tag;
        // Index 0 means no such field. An unknown name is passed over as long as another element
        // of the block is known.
        if (const int16_t index = fields.Find(state.tag); index != 0) {
            fields.Fields().SetFieldFromText(record, index, state.value);
            known = true;
        }
    }
    // A block without elements is accepted, and the record keeps the values it was initialised
    // with.
    if (!known && first.GetLength() > 0) {
        Str255 message = Str255::FromStringTable(kCompteMessageList, kTextTransferNoKnownField);
        ReplacePlaceholder(message.GetPtr(), 1, first.GetPtr());
        throw CPException(message.GetPtr());
    }
    return true;
}

// The escape of that length at `at`, any letter case, or 0.
char SmallNoteEscapeAt(std::string_view text, size_t at, size_t& length)
{
    struct Escape {
        std::string_view text;
        char character;
    };
    // The escapes are spelt in lower case because only the text's side is lowered in the
    // comparison.
    static constexpr Escape kEscapes[] = {{"<cr>", '\r'}, {"<lf>", '\n'}, {"<tab>", '\t'}};
    for (const Escape& escape : kEscapes) {
        // Near the end of the text substr returns fewer characters, so a cut escape such as "<ta"
        // fails the size test before the letters are compared.
        const std::string_view candidate = text.substr(at, escape.text.size());
        if (candidate.size() == escape.text.size() &&
            std::equal(candidate.begin(), candidate.end(), escape.text.begin(),
                       [](char a, char b) { return char(std::tolower(uint8_t(a))) == b; })) {
            length = escape.text.size();
            return escape.character;
        }
    }
    return 0;
}

// The line is added before its note is read, because the note is stored under the position that
// the addition gives back.
ImportOutcome ReadSousOperation(CompteImportState& state, const TransferFieldNames& fields,
                                const OperationRecord& operation, int32_t operationPosition,
                                std::optional<ConvertedSplitOperation>& converted)
{
    SousOperationRecord sousOperation;
    InitSousOperationOf(sousOperation, operation);
    if (!state.ExpectOpening(kTransferTagSousOp) || !ReadData(state, &sousOperation, fields))
        return kFailed;
    if (converted) {
        // Copied before the conversion overwrites the line, since AddLine needs both the amounts
        // as written and the converted ones.
        const SousOperationRecord written = sousOperation;
        VRLCompte::ConvertFromOtherCurrency(sousOperation, state.TextDevise(), state.compte.GetDeviseCode());
        converted->AddLine(written, sousOperation);
    }
    int32_t position = 0;
    state.compte.AddSousOperation(operationPosition, sousOperation, position);
    if (ImportNoteBlock(state, kSmallNoteOwnerSousOperation, operationPosition, position) != kGoOn)
        return kFailed;
    return state.ExpectClosing(kTransferTagSousOp) ? kGoOn : kFailed;
}

} // namespace

void DecodeSmallNoteLine(Str255& line)
{
    const std::string_view text = line.View();
    std::string decoded;
    // A decoded character is never looked at again: "<T<LF>AB>" gives "<T", a line feed and "AB>",
    // and the pieces do not join into a tab.
    for (size_t at = 0; at < text.size();) {
        size_t length = 0;
        const char character = text[at] == '<' ? SmallNoteEscapeAt(text, at, length) : 0;
        if (character != 0) {
            decoded += character;
            at += length;
        } else {
            decoded += text[at++];
        }
    }
    // Assigned last, because the view being read points into the line. Each escape shrinks to one
    // character, so the result always fits.
    line = Str255::FromBytes(decoded);
}

ImportOutcome ImportNoteBlock(CompteImportState& state, FourCharCode owner, int32_t operationPosition,
                              int32_t sousOperationPosition)
{
    int32_t count = 0;
    if (!state.ExpectOpening(kTransferTagNote) || !state.ReadCount(count))
        return kFailed;
    // Chunks are joined with nothing between them, so line breaks come only from escapes, and each
    // escape must lie whole within one chunk.
    std::string bytes;
    for (int32_t line = 1; line <= count; ++line) {
        if (!state.ExpectKey(kTransferTagText))
            return kFailed;
        DecodeSmallNoteLine(state.value);
        bytes.append(state.value.View());
    }
    // A count of 0 or empty chunks store no note, yet the closing tag is still required.
    if (!bytes.empty()) {
        CPText text;
        text.SetCharacters(NewHandleFromData(bytes.data(), uint32_t(bytes.size())));
        VRLSmallNoteInfos infos;
        InitSmallNoteInfos(infos);
        state.compte.SetSmallNote(owner, operationPosition, sousOperationPosition, text, infos);
    }
    return state.ExpectClosing(kTransferTagNote) ? kGoOn : kFailed;
}

// The order follows the text and the store: the operation first, as its position is needed by its
// note and by each split line, then the note, then the lines. A failure part way returns at once,
// with what was already added left in the account.
ImportOutcome ReadXmdOperationBlock(CompteImportState& state, const TransferFieldNames& operationFields,
                                    const TransferFieldNames& sousOperationFields)
{
    VRLCompte& compte = state.compte;
    OperationRecord operation;
    InitOperationForCompte(operation, compte, false);
    if (!state.ExpectOpening(kTransferTagOperation) || !ReadData(state, &operation, operationFields))
        return kFailed;
    // The store counts the split lines as they are added.
    operation.splitCount = 0;
    // Into an account that keeps its currency, the text's amounts come converted: the operation
    // whole now, then as its lines convert once they are in.
    std::optional<ConvertedSplitOperation> converted;
    // An account that takes the text whole gives 0 here, and so, like one of the same currency, it
    // skips the conversion.
    if (const FourCharCode from = state.keepsAccount ? state.TextDevise() : 0, to = compte.GetDeviseCode();
        from != 0 && from != to) {
        // Built before the operation is converted in place, so that it starts from the amounts as
        // written.
        converted.emplace(operation,
                          [from, to](double amount) { return VRLCompte::ConvertDeviseAmount(from, to, amount); });
        VRLCompte::ConvertFromOtherCurrency(operation, {}, from, to);
    }
    int32_t position = 0;
    compte.AddOperation(operation, position, false);
    if (ImportNoteBlock(state, kSmallNoteOwnerOperation, position, 0) != kGoOn)
        return kFailed;

    int32_t count = 0;
    if (!state.ExpectOpening(kTransferTagSousOps) || !state.ReadCount(count))
        return kFailed;
    for (int32_t line = 1; line <= count; ++line) {
        if (ReadSousOperation(state, sousOperationFields, operation, position, converted) != kGoOn)
            return kFailed;
    }
    // An operation without split lines keeps the amounts converted as a whole.
    if (converted && converted->HasLines()) {
        OperationRecord stored;
        InitOperationForCompte(stored, compte, false);
        // Read back from the store because adding the lines has changed its split count. Writing
        // the local record instead would put back the 0 set above.
        compte.GetOperationAt(position, stored);
        // The operation is written a second time only when the converted lines alter it.
        if (converted->Changes(stored)) {
            converted->Settle(stored);
            compte.ModifyOperation(position, stored);
        }
    }
    return state.ExpectClosing(kTransferTagSousOps) && state.ExpectClosing(kTransferTagOperation) ? kGoOn
                                                                                                  : kFailed;
}

// Kept apart from the loop so that a caller reading operations one by one can finish the block the
// same way.
ImportOutcome ReadXmdOperationsEnd(CompteImportState& state)
{
    return state.ExpectClosing(kTransferTagOperations) ? kGoOn : kFailed;
}

ImportOutcome ImportOperationsBlock(CompteImportState& state, int)
{
    int32_t count = 0;
    if (!state.ReadCount(count))
        return kFailed;
    // The descriptors and the name tables over them are built once and serve all the operations.
    // The descriptors are declared first, so they outlive the tables that refer to them.
    const VRLOpDataStructure operationDescriptor(state.compte);
    const VRLSousOpDataStructure sousOperationDescriptor(state.compte);
    const TransferFieldNames operationFields(operationDescriptor);
    const TransferFieldNames sousOperationFields(sousOperationDescriptor);
    for (int32_t operation = 1; operation <= count; ++operation) {
        if (ReadXmdOperationBlock(state, operationFields, sousOperationFields) != kGoOn)
            return kFailed;
    }
    // This block consumes its own closing tag, so a count smaller than the number of operations
    // fails here on the next opening tag.
    return ReadXmdOperationsEnd(state);
}
