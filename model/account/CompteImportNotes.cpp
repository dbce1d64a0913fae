// The "NOTES" block of the account import: the notes of the notes module, stored under the ids
// of the text, a note of an existing id written over in place; into an account that holds
// operations, a note of an id it holds added under a new one.

#include "foundation/CPResourceSet.h"
#include "foundation/MemoryHandles.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/CompteImportState.h"
#include "model/account/CompteTransferKeys.h"
#include "model/account/VRLCompte.h"

#include <algorithm>
#include <optional>
#include <string>

namespace {

// A note id as the export writes it: an optional minus and decimal digits, a record id within
// 16 bits other than 0. Anything else would store the note under an id the text did not mean.
bool ParseNoteId(const Str255& text, int16_t& id)
{
    std::string_view digits = text.View();
    const bool negative = !digits.empty() && digits.front() == '-';
    if (negative)
        digits.remove_prefix(1);
    if (digits.empty() || digits.size() > 5 ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    int32_t value = 0;
    for (const char c : digits)
        value = value * 10 + (c - '0');
    if (negative)
        value = -value;
    if (value == 0 || value < INT16_MIN || value > INT16_MAX)
        return false;
    id = int16_t(value);
    return true;
}

// Removes every case-insensitive occurrence of `escape`, leftmost first and from the start again
// after each, putting `replacement` in its place.
void ReplaceEscape(std::string& text, std::string_view escape, std::string_view replacement)
{
    const auto sameLetter = [](char a, char b) {
        return std::tolower(uint8_t(a)) == std::tolower(uint8_t(b));
    };
    for (;;) {
        const auto at = std::search(text.begin(), text.end(), escape.begin(), escape.end(), sameLetter);
        if (at == text.end())
            return;
        text.replace(at, at + std::ptrdiff_t(escape.size()), replacement);
    }
}

// The bytes of the note of that id, or nothing when it has none.
std::optional<std::string> HeldNote(CPResourceSet& notes, int16_t id)
{
    Handle handle = nullptr;
    if (!notes.Exists(id) || !notes.ReadRecordToHandle(id, handle) || handle == nullptr)
        return std::nullopt;
    std::string bytes(reinterpret_cast<const char*>(LockHandle(handle)), GetHandleSize(handle));
    UnlockHandle(handle);
    DisposeHandle(handle);
    return bytes;
}

// Into an account that keeps its own, a note of an id it holds is another note: it is added under
// a new id, unless it is that very note (its name and text).
void StoreNote(CPResourceSet& notes, int16_t id, Str255& name, const std::string& bytes, bool keepsOwn)
{
    if (keepsOwn && notes.Exists(id)) {
        Str255 heldName;
        notes.GetName(id, heldName);
        if (heldName.View() == name.View() && HeldNote(notes, id) == bytes)
            return;
        id = notes.NewUniqueId();
    }
    if (notes.Exists(id)) {
        notes.WriteRecord(id, bytes.data(), int32_t(bytes.size()));
        notes.RenameRecord(id, name);
    } else {
        notes.AddRecord(id, name, bytes.data(), int32_t(bytes.size()), nullptr);
    }
}

ImportOutcome ImportNote(CompteImportState& state, CPResourceSet& notes)
{
    Str255 idText;
    Str255 name;
    int32_t count = 0;
    if (!state.ExpectOpening(kTransferTagResource) || !state.ExpectKey(kTransferTagId))
        return ImportOutcome::kFailed;
    idText = state.value;
    if (!state.ExpectKey(kTransferTagName))
        return ImportOutcome::kFailed;
    name = state.value;
    if (!state.ExpectOpening(kTransferTagNote) || !state.ReadCount(count))
        return ImportOutcome::kFailed;
    std::string bytes;
    for (int32_t line = 1; line <= count; ++line) {
        if (!state.ExpectKey(kTransferTagText))
            return ImportOutcome::kFailed;
        DecodeNoteTextLine(state.value);
        bytes.append(state.value.View());
    }
    int16_t id = 0;
    if (!ParseNoteId(idText, id))
        return ImportOutcome::kFailed;
    StoreNote(notes, id, name, bytes, state.keepsAccount);
    return state.ExpectClosing(kTransferTagNote) && state.ExpectClosing(kTransferTagResource)
               ? ImportOutcome::kGoOn
               : ImportOutcome::kFailed;
}

} // namespace

void DecodeNoteTextLine(Str255& line)
{
    std::string text(line.View());
    ReplaceEscape(text, "<CR>", "\r\n");
    ReplaceEscape(text, "<LF>", "");
    ReplaceEscape(text, "<TAB>", "\t");
    line = Str255::FromBytes(text);
}

// The closing tag of the block is left to the reading loop, which passes it over.
ImportOutcome ImportNotesBlock(CompteImportState& state, int)
{
    CPResourceSet& notes = state.compte.GetNotesTextSet();
    int32_t count = 0;
    if (!state.ReadCount(count))
        return ImportOutcome::kFailed;
    for (int32_t note = 1; note <= count; ++note) {
        if (ImportNote(state, notes) != ImportOutcome::kGoOn)
            return ImportOutcome::kFailed;
    }
    return ImportOutcome::kGoOn;
}
