#pragma once
// The bytes of an account file with room for a few operations only: every operation number above
// `room` held by an operation deleted in an earlier session, the numbering counter at its end.

#include "model/account/AccountRecords.h"
#include "model/account/OperationRecord.h"
#include "model/account/VRLCompteHeader.h"

#include <cstddef>
#include <cstring>
#include <string>

// `header`: the 512-byte header block of an account file with no operation. The first
// `linedOperations` deleted operations keep a deleted split line each, just after them.
inline std::string NearlyFullCompteBytes(const std::string& header, int32_t room, int32_t linedOperations = 0)
{
    std::string bytes = header.substr(0, kCompteHeaderBlockSize);
    const auto append = [&bytes](const void* record, size_t size) {
        StoredBlock block;
        std::memcpy(block.bytes, record, size);
        bytes.append(reinterpret_cast<const char*>(block.bytes), kStoredBlockSize);
    };
    for (int32_t number = room + 1; number <= kLastOperationNumber; ++number) {
        OperationRecord deleted;
        deleted.header.magic = kStoredRecordMagic;
        deleted.header.kind = kBlockKindOperation;
        deleted.header.flag = kBlockDeleted;
        deleted.header.number = number;
        append(&deleted, sizeof deleted);
        if (number - room > linedOperations)
            continue;
        SousOperationRecord line;
        line.header.magic = kStoredRecordMagic;
        line.header.kind = kBlockKindSousOperation;
        line.header.flag = kBlockDeleted;
        line.header.number = 1;
        line.parentNumber = int16_t(number);
        append(&line, sizeof line);
    }
    const uint16_t counter = 0xFFFF;
    std::memcpy(bytes.data() + offsetof(CompteFileHeader, numberCounter), &counter, sizeof counter);
    return bytes;
}
