#pragma once
// The clipboard addressed by four-character data types, as files are by their types. Only the
// plain text type ".TXT" is supported; texts travel in the Windows character set.

#include "foundation/FourCharCode.h"
#include "foundation/MemoryHandles.h"

#include <cstdint>

class CPHandleStream;

constexpr FourCharCode kClipboardTypeText = FourCharLo(".TXT");

// Puts `size` bytes as the clipboard's only content; other types are not put.
void PutClipboardData(FourCharCode type, const void* data, int32_t size);
// Puts the handle's data; no handle puts an empty text.
void PutClipboardHandle(FourCharCode type, Handle handle);
// Puts the data of the stream's handle as text, whatever the type.
void PutClipboardStream(FourCharCode type, CPHandleStream& stream);
bool IsClipboardTypeAvailable(FourCharCode type);
// The text up to its first zero byte, into the handle (created when none, else resized);
// false, the handle unchanged, when there is no text of that type.
bool GetClipboardDataHandle(FourCharCode type, Handle& handle);
