/*
 * Turns a data file image into record arrays and back. ForEachKind drives the writing, the tag
 * lookup and the dispatch of chunks while reading, so the record kinds and their order are set in
 * one place. Reading empties the contents first, then fills them chunk by chunk until the bytes
 * end or a chunk is cut short. Damage after the header does not change the load result; it shows
 * only in `whole`. Saving builds the complete image in memory before the existing file is
 * replaced.
 */
#include "sync/provider/datafile/DazodoDataFile.h"

#include "port/sys/Files.h"

#include <algorithm>
#include <cstring>
#include <type_traits>

namespace {

// Calls `visit` with each record array in file order; one table for the reader and the writer.
template <typename Contents, typename Visit> void ForEachKind(Contents& contents, Visit visit)
{
    visit(contents.groupes);
    visit(contents.comptes);
    visit(contents.operations);
    visit(contents.sousOperations);
    visit(contents.devises);
    visit(contents.categories);
    visit(contents.affectations);
    visit(contents.modes);
    visit(contents.predefinies);
    visit(contents.chequiers);
}

// Must equal the number of visits in ForEachKind: `seen` has this size and is indexed by the
// visit's position.
constexpr int kKindCount = 10;

template <typename T> void AppendPod(std::string& out, const T& value)
{
    out.append(reinterpret_cast<const char*>(&value), sizeof(T));
}

// Reads the records of one known chunk. Answers false when the file ended inside the chunk.
template <typename Record>
bool ReadChunk(std::string_view bytes, size_t& offset, uint32_t count, std::vector<Record>& records)
{
    // `offset` must not be past the end, or this unsigned difference wraps.
    const size_t left = bytes.size() - offset;
    // A count the remaining bytes cannot hold is cut to what they reach (the last record may be
    // partial), so a damaged count never allocates beyond the file.
    const size_t reachable = (left + sizeof(Record) - 1) / sizeof(Record);
    const size_t kept = std::min<size_t>(count, reachable);
    records.assign(kept, Record{});
    // Nothing kept is a complete chunk only when the count itself was 0.
    if (kept == 0)
        return count == 0;
    // Record{} is not all zeros (a currency's rates start at 1.0, a group's decimals at 2), so the
    // bytes are cleared to make a cut record truly zero.
    std::memset(static_cast<void*>(records.data()), 0, kept * sizeof(Record));
    // For 312-byte operations with a count of 1000 and 700 bytes left, 3 records are kept, 2 are
    // copied, the third stays zero, `offset` advances by 624 and the answer is false.
    const size_t available = std::min(left, kept * sizeof(Record));
    const size_t complete = available / sizeof(Record);
    std::memcpy(static_cast<void*>(records.data()), bytes.data() + offset, complete * sizeof(Record));
    offset += complete * sizeof(Record);
    return complete == count;
}

} // namespace

void DazodoDataContents::Clear()
{
    // Zero differs from the member defaults here: the template's compteDestPos becomes 0, not -1.
    std::memset(static_cast<void*>(&global), 0, sizeof(global));
    ForEachKind(*this, [](auto& records) { records.clear(); });
}

uint32_t DazodoRecordSize(uint32_t tag)
{
    uint32_t size = 0;
    DazodoDataContents types; // only the record types of its arrays are consulted
    ForEachKind(types, [&](auto& records) {
        using Record = typename std::remove_reference_t<decltype(records)>::value_type;
        if (Record::kTag == tag)
            size = sizeof(Record);
    });
    return size;
}

DazodoReadResult ReadDazodoData(std::string_view bytes, DazodoDataContents& contents)
{
    contents.Clear();
    DazodoReadResult result;
    // An empty file is a successful load: result kDazodoLoadOk, `whole` true and `header` false.
    if (bytes.empty())
        return result;
    DazodoDataHeader fileHeader;
    if (bytes.size() < sizeof(fileHeader))
        return {kDazodoLoadMissing, false};
    std::memcpy(static_cast<void*>(&fileHeader), bytes.data(), sizeof(fileHeader));
    if (fileHeader.version != kDazodoDataVersion)
        return {kDazodoLoadVersion, false};
    contents.global = fileHeader.global;
    result.header = true;

    size_t offset = sizeof(fileHeader);
    bool seen[kKindCount] = {};
    bool unknown = false;
    // `offset` never passes the end, so the subtraction cannot wrap. A tail shorter than a chunk
    // header ends the loop and makes `whole` false below.
    while (bytes.size() - offset >= sizeof(DazodoChunkHeader)) {
        DazodoChunkHeader chunk;
        std::memcpy(static_cast<void*>(&chunk), bytes.data() + offset, sizeof(chunk));
        offset += sizeof(chunk);
        const uint32_t size = DazodoRecordSize(chunk.tag);
        if (size == 0) {
            // An unknown kind is passed over with its records, as far as the file reaches.
            unknown = true;
            // The product is taken in 64 bits because two 32-bit factors can exceed 32 bits: 65536
            // records of 65536 bytes would otherwise skip nothing.
            const uint64_t skip = uint64_t(chunk.recordCount) * chunk.recordSize;
            offset += size_t(std::min<uint64_t>(skip, bytes.size() - offset));
            continue;
        }
        bool complete = true;
        int kind = 0;
        ForEachKind(contents, [&](auto& records) {
            using Record = typename std::remove_reference_t<decltype(records)>::value_type;
            if (Record::kTag == chunk.tag) {
                // A tag that appears twice leaves the later chunk's records, since ReadChunk
                // reassigns the array.
                complete = ReadChunk(bytes, offset, chunk.recordCount, records);
                seen[kind] = true;
            }
            ++kind;
        });
        // The result stays kDazodoLoadOk with the records read so far, so a caller that cares
        // about lost data must look at `whole`.
        if (!complete) {
            result.whole = false;
            return result;
        }
    }
    // The order of the chunks is not checked, only that each kind was seen and no byte is left
    // over.
    result.whole =
        !unknown && offset == bytes.size() && std::all_of(seen, seen + kKindCount, [](bool s) { return s; });
    return result;
}

std::string WriteDazodoData(const DazodoDataContents& contents)
{
    std::string out;
    DazodoDataHeader fileHeader;
    fileHeader.global = contents.global;
    AppendPod(out, fileHeader);
    ForEachKind(contents, [&](const auto& records) {
        using Record = typename std::remove_cvref_t<decltype(records)>::value_type;
        DazodoChunkHeader chunk;
        chunk.tag = Record::kTag;
        chunk.recordSize = sizeof(Record);
        chunk.recordCount = uint32_t(records.size());
        AppendPod(out, chunk);
        // An empty array still gets its chunk header, which the reader needs to call the file
        // whole. Contents without any record give 360 + 10 * 16 = 520 bytes.
        out.append(reinterpret_cast<const char*>(records.data()), records.size() * sizeof(Record));
    });
    return out;
}

DazodoReadResult LoadDazodoDataFile(std::string_view path, DazodoDataContents& contents)
{
    std::string bytes;
    if (port::ReadFileContents(path, bytes) != port::kErrorNone) {
        // Empties the contents here because ReadDazodoData, which otherwise does it, is not
        // reached.
        contents.Clear();
        return {kDazodoLoadMissing, false};
    }
    return ReadDazodoData(bytes, contents);
}

uint32_t SaveDazodoDataFile(std::string_view path, const DazodoDataContents& contents)
{
    uint32_t attributes = 0;
    // This query keeps a save from creating a file: when it fails, its error is returned before
    // anything is written.
    if (const uint32_t error = port::GetFileAttributes(path, attributes); error != port::kErrorNone)
        return error;
    if (attributes & port::kAttributeDirectory)
        return port::kErrorAccessDenied;
    return port::ReplaceFileContents(path, WriteDazodoData(contents));
}
