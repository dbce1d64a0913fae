#pragma once
// Damages a ".RSC" storage the way files met in use are damaged: the stream is rewritten with
// the same records, packed right after the index, and one more entry whose block comes first,
// so that the next growth of the index must move that block before anything else.
// `RewriteInSortedForm` turns a file of the form written now into the form of version 1 (the
// index sorted by type and id, free entries first), the blocks left where they are.

#include "foundation/CPStream.h"
#include "foundation/CPStreamResourceStorage.h"
#include "foundation/Str255.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

inline void RewriteInSortedForm(CPStream& stream)
{
    std::vector<uint8_t> bytes(size_t(stream.GetLength()));
    int32_t read = int32_t(bytes.size());
    stream.ReadAt(0, bytes.data(), read);
    int32_t count = 0;
    std::memcpy(&count, bytes.data() + 8, 4);
    const size_t first = kResHeaderSize + kResIndexHeadSize;
    std::vector<CPStreamResIndex> entries(static_cast<size_t>(count));
    std::memcpy(entries.data(), bytes.data() + first, entries.size() * sizeof(CPStreamResIndex));
    std::stable_sort(entries.begin(), entries.end(), [](const CPStreamResIndex& a, const CPStreamResIndex& b) {
        return CompareResIndexKeys(&a, &b, 0, nullptr) < 0;
    });
    std::memcpy(bytes.data() + first, entries.data(), entries.size() * sizeof(CPStreamResIndex));
    const int32_t version = kResSortedFileVersion;
    std::memcpy(bytes.data(), &version, 4);
    stream.Seek(0, kSeekFromStart);
    stream.WriteBytes(bytes.data(), int32_t(bytes.size()));
    stream.Seek(0, kSeekFromStart);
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
