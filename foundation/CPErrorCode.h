#pragma once
// The plain integer codes that the library raises besides CPException. Callers in every
// subsystem catch them as `const CPErrorCode&` and read `code`.

#include <cstdint>

struct CPErrorCode {
    int32_t code;
};

constexpr int32_t kErrNotFound = 1;        // record, name or position not found
constexpr int32_t kErrAlreadyPresent = 2;  // record id already present in a storage
constexpr int32_t kErrStreamVersion = 6;   // record-set stream form of a version above 1
constexpr int32_t kErrBadCountedBlock = 8; // counted array block that does not fit
constexpr int32_t kErrBadFieldText = 9;    // number or date text that cannot be read into a field

// Raises a plain integer code. Folder creation raises the system's error number this way too.
[[noreturn]] inline void ThrowErrorCode(int32_t code)
{
    throw CPErrorCode{code};
}
