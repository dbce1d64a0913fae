#pragma once
// The bytes of an account file with room for a few operations only: every operation number above
// `room` held by an operation deleted in an earlier session, the numbering counter at its end.

#include "model/account/AccountRecords.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompteHeader.h"

#include <cstddef>
#include <cstring>
#include <string>

// `header`: the 512-byte header block of an account file with no operation.
inline std::string NearlyFullCompteBytes(const std::string& header, int32_t room)
{
    std::string bytes = header.substr(0, kCompteHeaderBlockSize);
    for (int32_t number = room + 1; number <= kLastOperationNumber; ++number) {
        OperationRecord deleted;
        deleted.header.magic = kStoredRecordMagic;
        deleted.header.kind = kBlockKindOperation;
        deleted.header.flag = kBlockDeleted;
        deleted.header.number = number;
        StoredBlock block;
        std::memcpy(block.bytes, &deleted, sizeof deleted);
        bytes.append(reinterpret_cast<const char*>(block.bytes), kStoredBlockSize);
    }
    const uint16_t counter = 0xFFFF;
    std::memcpy(bytes.data() + offsetof(CompteFileHeader, numberCounter), &counter, sizeof counter);
    return bytes;
}
