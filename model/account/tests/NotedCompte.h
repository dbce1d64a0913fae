#pragma once
// An in-memory account whose small notes are kept in a map, so that tests and benchmarks see
// what the transfer text stores and reads of them. The item gets a note id as with real notes.

#include "foundation/CPText.h"
#include "foundation/MemoryHandles.h"
#include "model/account/tests/MemoryCompte.h"

#include <map>
#include <string>
#include <tuple>

// Small notes kept in memory, so that the import's calls and the export's reads can be seen.
class NotedCompte : public MemoryCompte {
public:
    using MemoryCompte::MemoryCompte;

    struct StoredNote {
        std::string bytes;
        VRLSmallNoteInfos infos;
    };
    using Key = std::tuple<FourCharCode, int32_t, int32_t>;

    void SetSmallNote(FourCharCode owner, int32_t operationPosition, int32_t sousOperationPosition,
                      const CPText& text, const VRLSmallNoteInfos& infos) override
    {
        std::string bytes;
        if (Handle characters = text.GetCharacters(); characters != nullptr) {
            const uint8_t* data = LockHandle(characters);
            bytes.assign(reinterpret_cast<const char*>(data), GetHandleSize(characters));
            UnlockHandle(characters);
        }
        notes[{owner, operationPosition, sousOperationPosition}] = {bytes, infos};
        // The item gets a note id, as the account's own notes do.
        const int16_t id = int16_t(notes.size());
        if (sousOperationPosition == 0) {
            OperationRecord operation;
            GetOperationAt(operationPosition, operation);
            operation.noteRef = id;
            ModifyOperation(operationPosition, operation);
        } else {
            SousOperationRecord line;
            GetSousOperationAt(sousOperationPosition, line);
            line.reserved162 = id;
            ModifySousOperation(operationPosition, line, sousOperationPosition);
        }
    }
    bool GetSmallNote(FourCharCode owner, int32_t operationPosition, int32_t sousOperationPosition,
                      CPText& text, VRLSmallNoteInfos& infos) override
    {
        const auto found = notes.find({owner, operationPosition, sousOperationPosition});
        if (found == notes.end())
            return false;
        text.SetCharacters(
            NewHandleFromData(found->second.bytes.data(), uint32_t(found->second.bytes.size())));
        infos = found->second.infos;
        return true;
    }

    std::map<Key, StoredNote> notes;
};
