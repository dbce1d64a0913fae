#pragma once
// What owns small notes (an account for its operations and split lines): the note window writes
// its note back, reads it and deletes it through these. The owner code ('oper', 'ssop') comes
// first; the positions address the item.

#include "foundation/FourCharCode.h"

#include <cstdint>

class CPText;
class Str255;
struct VRLSmallNoteInfos;

constexpr FourCharCode kSmallNoteOwnerOperation = FourCharLo("oper");
constexpr FourCharCode kSmallNoteOwnerSousOperation = FourCharLo("ssop");
// The group's notes of its budget lines.
constexpr FourCharCode kSmallNoteOwnerBudget = FourCharLo("budg");

class VRLSmallNoteHandler {
public:
    virtual ~VRLSmallNoteHandler() = default;

    // Stores the note, or removes it when the text is empty.
    virtual void SetSmallNote(FourCharCode owner, int32_t operationPosition, int32_t sousOperationPosition,
                              const CPText& text, const VRLSmallNoteInfos& placement) = 0;
    // True with the note when the item has one; the text is emptied first.
    virtual bool GetSmallNote(FourCharCode owner, int32_t operationPosition, int32_t sousOperationPosition,
                              CPText& text, VRLSmallNoteInfos& placement) = 0;
    virtual void DeleteSmallNote(FourCharCode owner, int32_t operationPosition,
                                 int32_t sousOperationPosition) = 0;
    // Inside a catch of a write outside a command that the owner's files refused (a note, a
    // setting): says it at once naming the owner's file and why; an owner whose command was
    // refused was told already and stays silent.
    virtual void SayWriteNotStored() = 0;
    // Inside the catch of a note's store at its window's close: says it naming the note, the
    // owner's file and why (SayNoteNotStored); `keptOpen`: the window stays open with its text.
    virtual void SayNoteNotStored(const Str255& note, bool keptOpen) = 0;
    // True once a command of the owner was refused (said by the command's own text): it takes no
    // write until the program reads it again from its files.
    virtual bool WritesRefused() const { return false; }
};
