#pragma once
// A run whose n-th write point fails as the system fails a write (a full disk, an I/O error, a file
// another program holds): the file streams' write-point hook (`CPFileStream::SetWritePointHook`)
// raises the system's error number there, so that the test sees what the program does with it.

#include "foundation/CPException.h"
#include "foundation/CPFileStream.h"

#include <cstdint>

namespace failed_at_write {

inline long gFailAt = 0;
inline long gPoints = 0;
inline uint32_t gCode = 0;

inline void FailAtPoint()
{
    if (++gPoints == gFailAt)
        throw CPException(int32_t(gCode), kErrorTextList, kTextGeneralError);
}

// From now on the `point`-th write point raises `code`, counting from 1 (0: none fails, the points
// are counted in gPoints).
inline void FailAt(long point, uint32_t code)
{
    gFailAt = point;
    gPoints = 0;
    gCode = code;
    CPFileStream::SetWritePointHook(&FailAtPoint);
}

} // namespace failed_at_write
