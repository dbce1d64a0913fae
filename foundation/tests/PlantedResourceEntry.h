#pragma once
// Damages a ".RSC" storage the way files met in use are damaged: the stream is rewritten with
// the same records, packed right after the index, and one more entry whose block comes first,
// so that the next growth of the index must move that block before anything else.
// `RewriteInSlotsForm` turns a file of the stored form into the form earlier versions of this
// program wrote (version 2: the entries in any order), the blocks left where they are.
// `StoredFormFault` checks a file against the stored form a reader of version 1 expects.

#include "foundation/CPStream.h"
#include "foundation/CPStreamResourceStorage.h"
#include "foundation/Str255.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

inline void RewriteInSlotsForm(CPStream& stream)
{
    std::vector<uint8_t> bytes(size_t(stream.GetLength()));
    int32_t read = int32_t(bytes.size());
    stream.ReadAt(0, bytes.data(), read);
    int32_t count = 0;
    std::memcpy(&count, bytes.data() + 8, 4);
    const size_t first = kResHeaderSize + kResIndexHeadSize;
    std::vector<CPStreamResIndex> entries(static_cast<size_t>(count));
    std::memcpy(entries.data(), bytes.data() + first, entries.size() * sizeof(CPStreamResIndex));
    // Every other entry from the end, then the rest: no two neighbours stay in order.
    std::vector<CPStreamResIndex> mixed;
    for (size_t i = entries.size(); i-- > 0;)
        if (i % 2 == 1)
            mixed.push_back(entries[i]);
    for (size_t i = 0; i < entries.size(); i += 2)
        mixed.push_back(entries[i]);
    std::memcpy(bytes.data() + first, mixed.data(), mixed.size() * sizeof(CPStreamResIndex));
    const int32_t version = kResSlotsFileVersion;
    std::memcpy(bytes.data(), &version, 4);
    stream.Seek(0, kSeekFromStart);
    stream.WriteBytes(bytes.data(), int32_t(bytes.size()));
    stream.Seek(0, kSeekFromStart);
}

// Empty when the file's header and index are the stored form: version 1, entries of 136 bytes,
// sorted by type and id with the free entries (type and id 0) before the positive types, no key
// twice, the data start the lowest block that holds room; else what is wrong.
inline std::string StoredFormFault(const std::vector<uint8_t>& bytes)
{
    const size_t first = kResHeaderSize + kResIndexHeadSize;
    if (bytes.size() < first)
        return "shorter than the header";
    int32_t head[4];
    std::memcpy(head, bytes.data(), sizeof head);
    if (head[0] != kResFileVersion)
        return "version " + std::to_string(head[0]);
    if (head[3] != int32_t(sizeof(CPStreamResIndex)) || head[2] < 0 ||
        first + size_t(head[2]) * sizeof(CPStreamResIndex) > bytes.size())
        return "index size";
    uint32_t lowest = UINT32_MAX;
    CPStreamResIndex previous{};
    for (int32_t i = 0; i < head[2]; ++i) {
        CPStreamResIndex entry;
        std::memcpy(&entry, bytes.data() + first + size_t(i) * sizeof entry, sizeof entry);
        if (entry.IsFree() && entry.id != 0)
            return "free entry " + std::to_string(i + 1) + " with an id";
        if (i > 0) {
            const int32_t order = CompareResIndexKeys(&previous, &entry, 0, nullptr);
            if (order > 0 || (order == 0 && !entry.IsFree()))
                return "entry " + std::to_string(i + 1) + " out of order";
        }
        if (entry.capacity > 0)
            lowest = std::min(lowest, entry.offset);
        previous = entry;
    }
    if (lowest != UINT32_MAX && uint32_t(head[1]) != lowest)
        return "data start " + std::to_string(head[1]) + ", lowest block " + std::to_string(lowest);
    return {};
}

inline void PlantLowestEntry(CPStream& stream, uint32_t type, int16_t id, uint32_t capacity)
{
    std::vector<CPStreamResIndex> entries;
    std::vector<std::vector<uint8_t>> blocks;
    CPStreamResIndex planted;
    planted.Init(type, id, Str255::FromUtf8("Bloc"));
    entries.push_back(planted);
    blocks.emplace_back(capacity, uint8_t(0x5A));
    {
        CPStreamResourceStorage storage(stream);
        for (uint32_t i = 1; i <= storage.GetIndex().GetCount(); ++i) {
            CPStreamResIndex entry;
            storage.GetIndex().GetItemAt(i, entry);
            if (entry.IsFree())
                continue;
            std::vector<uint8_t> data(entry.size);
            storage.Read(entry.type, entry.id, data.data(), entry.size);
            entries.push_back(entry);
            blocks.push_back(std::move(data));
        }
    }
    std::vector<size_t> order(entries.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&entries](size_t a, size_t b) {
        return CompareResIndexKeys(&entries[a], &entries[b], 0, nullptr) < 0;
    });

    const auto count = int32_t(entries.size());
    uint32_t offset = kResHeaderSize + kResIndexHeadSize + uint32_t(sizeof(CPStreamResIndex)) * count;
    const int32_t head[4] = {kResFileVersion, int32_t(offset), count, int32_t(sizeof(CPStreamResIndex))};
    stream.SetLength(0);
    stream.Seek(0, kSeekFromStart);
    stream.WriteBytes(head, int32_t(sizeof head));
    // The planted block first, then the others in index order.
    std::vector<size_t> layout = {0};
    for (const size_t i : order)
        if (i != 0)
            layout.push_back(i);
    std::vector<uint32_t> offsets(entries.size());
    for (const size_t i : layout) {
        offsets[i] = offset;
        offset += uint32_t(blocks[i].size());
    }
    for (const size_t i : order) {
        CPStreamResIndex entry = entries[i];
        entry.offset = offsets[i];
        entry.capacity = uint32_t(blocks[i].size());
        entry.size = i == 0 && type == 0 ? 0 : entry.capacity; // a free block holds no data
        stream.WriteBytes(&entry, int32_t(sizeof entry));
    }
    for (const size_t i : layout)
        if (!blocks[i].empty())
            stream.WriteBytes(blocks[i].data(), int32_t(blocks[i].size()));
    stream.Seek(0, kSeekFromStart);
}
