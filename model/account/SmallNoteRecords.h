#pragma once
// The record steps that the account's and the group's small notes share: a note is up to three
// records of one id (characters, style runs, window placement) in three sets of its document.

#include "foundation/MemoryHandles.h"

#include <cstdint>

class CPResourceSet;
class Str255;
struct Rect;
struct VRLSmallNoteInfos;

// The handle exists and holds at least one byte.
bool HasSmallNoteBytes(Handle handle);
// Added, or rewritten and renamed when its name differs; a failed write raises.
void StoreSmallNoteRecord(CPResourceSet& set, int16_t id, const Str255& name, const void* data, int32_t size);
void StoreSmallNoteHandle(CPResourceSet& set, int16_t id, const Str255& name, Handle handle);
void RemoveSmallNoteRecord(CPResourceSet& set, int16_t id);
// The record's bytes in a new handle, none when it is missing.
Handle ReadSmallNoteHandle(CPResourceSet& set, int16_t id);
// The note's placement record; a record of another size than 12 bytes reads as the default
// note (-1, -1, 200, 120, shown). False when there is none.
bool ReadSmallNotePlacement(CPResourceSet& set, int16_t id, VRLSmallNoteInfos& placement);
// Its four first fields hold, in file order, the top, left, bottom and right of the note's
// window (top and left -1: not placed yet, centred).
Rect GetSmallNoteBounds(const VRLSmallNoteInfos& placement);
void SetSmallNoteBounds(VRLSmallNoteInfos& placement, const Rect& bounds);
