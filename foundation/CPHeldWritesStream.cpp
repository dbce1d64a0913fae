/*
 * Lays changes over a file stream in memory, so that readers see the changed contents while the
 * file keeps its own. While holding, writes go to mExtents, a map from offset to bytes, and reads
 * combine the file, zeros and these extents; otherwise calls pass straight to the file.
 * BeforeChange runs ahead of each write or length change and may start the holding or throw.
 * HeldWrites and HeldLength hand out the result, and must be asked before Release, which discards
 * it.
 */
#include "foundation/CPHeldWritesStream.h"

#include "foundation/CPException.h"
#include "foundation/CPFileChangedBehind.h"
#include "foundation/CPFileStream.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

CPHeldWritesStream::CPHeldWritesStream(CPFileStream& file, std::function<bool()> startHolding)
    : mFile(file), mStartHolding(std::move(startHolding))
{
}

void CPHeldWritesStream::Hold()
{
    if (mHolding)
        return;
    // Three lengths start out equal: mHeldFrom stays the file's length at this moment,
    // mFileBytesEnd falls with each cut to mark how far file bytes still show, and mLength is the
    // length readers see.
    mExtents.clear();
    mHeldFrom = mFile.GetLength();
    mFileBytesEnd = mHeldFrom;
    mLength = mHeldFrom;
    mHolding = true;
}

void CPHeldWritesStream::Release()
{
    mHolding = false;
    mExtents.clear();
}

void CPHeldWritesStream::BeforeChange()
{
    // A refusal comes before all else, so no change is held or written after it. A stored
    // exception is thrown again as it was.
    if (mRefused) {
        if (mRefusal != nullptr)
            std::rethrow_exception(mRefusal);
        // Named by what another program did to the file, when it wrote into it or cut it.
        if (mFile.WrittenBehind() != CPFileStanding::kInPlace)
            throw CPFileChangedBehind(mFile);
        throw CPException(kExceptionMessage, kErrorTextList, kTextFileError);
    }
    // The callback is asked only until it starts the holding; an empty one leaves writes going
    // straight to the file.
    if (!mHolding && mStartHolding && mStartHolding())
        Hold();
}

bool CPHeldWritesStream::HoldsChange()
{
    BeforeChange();
    return mHolding;
}

void CPHeldWritesStream::Complete()
{
    // Gives the completer its turn before the held state is read out, so that what it writes is
    // included.
    if (mHolding && !mRefused && mCompleter != nullptr)
        mCompleter->CompleteHeldWrites();
}

int32_t CPHeldWritesStream::HeldLength()
{
    Complete();
    // -1 stands for no change of length, also when a cut was followed by growth back to the old
    // length; HeldWrites then carries the zeros for the lost bytes.
    return mHolding && mLength != mHeldFrom ? mLength : -1;
}

std::vector<CPHeldWritesStream::HeldWrite> CPHeldWritesStream::HeldWrites()
{
    Complete();
    std::vector<HeldWrite> writes;
    if (!mHolding)
        return writes;
    // Bytes of the file that a cut took and no write gave back are zeros once it grew again.
    int32_t zerosFrom = mFileBytesEnd;
    // Zeros are needed only below the file's old end. A file of 100 cut to 40, grown to 80 and
    // given 10 bytes at 50 yields zeros at 40 to 49, the write, and zeros at 60 to 79.
    const int32_t zerosTo = std::min(mHeldFrom, mLength);
    for (const auto& [offset, bytes] : mExtents) {
        if (zerosFrom < zerosTo && offset > zerosFrom)
            writes.push_back(
                {zerosFrom, std::vector<uint8_t>(size_t(std::min(offset, zerosTo) - zerosFrom))});
        zerosFrom = std::max(zerosFrom, offset + int32_t(bytes.size()));
        writes.push_back({offset, bytes});
    }
    if (zerosFrom < zerosTo)
        writes.push_back({zerosFrom, std::vector<uint8_t>(size_t(zerosTo - zerosFrom))});
    std::sort(writes.begin(), writes.end(),
              [](const HeldWrite& a, const HeldWrite& b) { return a.offset < b.offset; });
    return writes;
}

void CPHeldWritesStream::Seek(int32_t offset, uint8_t mode)
{
    if (mode == kSeekFromCurrent)
        offset += mPosition;
    else if (mode == kSeekFromEnd)
        offset += GetLength();
    // The position may lie past the end; seeking alone changes no length.
    mPosition = std::max(offset, 0);
}

int32_t CPHeldWritesStream::GetLength()
{
    return mHolding ? mLength : mFile.GetLength();
}

void CPHeldWritesStream::SetLength(int32_t length)
{
    BeforeChange();
    if (!mHolding) {
        mFile.SetLength(length);
        return;
    }
    if (length < mLength)
        CutAt(length);
    // Growing does not raise this again, so bytes lost to a cut read as zeros instead of the
    // file's old contents.
    mFileBytesEnd = std::min(mFileBytesEnd, length);
    mLength = length;
}

void CPHeldWritesStream::Write(const void* bytes, int32_t& count)
{
    BeforeChange();
    if (!mHolding) {
        mFile.WriteAt(mPosition, bytes, count);
        mPosition += count;
        return;
    }
    Keep(mPosition, static_cast<const uint8_t*>(bytes), count);
    mPosition += std::max(count, 0);
    mLength = std::max(mLength, mPosition);
}

void CPHeldWritesStream::Read(void* bytes, int32_t& count)
{
    ReadAt(mPosition, bytes, count);
    mPosition += count;
}

void CPHeldWritesStream::ReadAt(int32_t offset, void* bytes, int32_t& count)
{
    if (!mHolding) {
        mFile.ReadAt(offset, bytes, count);
        return;
    }
    count = std::max(0, std::min(count, mLength - offset));
    if (count == 0)
        return;
    auto* out = static_cast<uint8_t*>(bytes);
    const int32_t end = offset + count;
    // The first extent that starts after the offset; only the one before it can cover the offset.
    auto extent = mExtents.upper_bound(offset);
    if (extent != mExtents.begin()) {
        const auto before = std::prev(extent);
        // The command's own record read back: one copy.
        if (before->first + int32_t(before->second.size()) >= end) {
            std::memcpy(out, before->second.data() + (offset - before->first), size_t(count));
            return;
        }
        extent = before;
    }
    // With mFileBytesEnd at 40, a read of 20 bytes at 30 takes 10 from the file and 10 zeros; the
    // extents are then copied over both. A short read of the file is filled up with zeros as well.
    const int32_t fromFile = std::clamp(mFileBytesEnd - offset, 0, count);
    int32_t read = fromFile;
    if (read > 0)
        mFile.ReadAt(offset, out, read);
    std::memset(out + read, 0, size_t(count - read));
    for (; extent != mExtents.end() && extent->first < end; ++extent) {
        const int32_t from = std::max(offset, extent->first);
        const int32_t to = std::min(end, extent->first + int32_t(extent->second.size()));
        if (from < to)
            std::memcpy(out + (from - offset), extent->second.data() + (from - extent->first),
                        size_t(to - from));
    }
}

// The extents the write overlaps or touches become one with it: the first one grows in place
// when the write does not start before it (a record or a journal appended, entries rewritten).
void CPHeldWritesStream::Keep(int32_t offset, const uint8_t* bytes, int32_t count)
{
    if (count <= 0)
        return;
    const int32_t end = offset + count;
    // Extents neither overlap nor touch one another, and ReadAt and CutAt rely on it. With extents
    // 10 to 19 and 30 to 39, a write of 10 bytes at 20 touches both and leaves one extent of 30
    // bytes at 10.
    auto first = mExtents.upper_bound(offset);
    if (first != mExtents.begin()) {
        const auto before = std::prev(first);
        if (before->first + int32_t(before->second.size()) >= offset)
            first = before;
    }
    const auto last = mExtents.upper_bound(end);
    if (first == last) {
        mExtents.emplace_hint(last, offset, std::vector<uint8_t>(bytes, bytes + count));
        return;
    }
    const auto lastTouched = std::prev(last);
    const int32_t start = std::min(offset, first->first);
    const int32_t stop = std::max(end, lastTouched->first + int32_t(lastTouched->second.size()));
    if (first->first == start) {
        std::vector<uint8_t>& merged = first->second;
        if (merged.size() < size_t(stop - start))
            merged.resize(size_t(stop - start));
        for (auto other = std::next(first); other != last; ++other)
            std::memcpy(merged.data() + (other->first - start), other->second.data(), other->second.size());
        // Copied after the older extents, so the new bytes win wherever they overlap. The absorbed
        // extents are erased last, since their bytes are read until then.
        std::memcpy(merged.data() + (offset - start), bytes, size_t(count));
        mExtents.erase(std::next(first), last);
        return;
    }
    // The write starts before the first extent, and the key of a map entry cannot change: a new
    // entry replaces the touched ones.
    std::vector<uint8_t> merged(size_t(stop - start));
    for (auto other = first; other != last; ++other)
        std::memcpy(merged.data() + (other->first - start), other->second.data(), other->second.size());
    std::memcpy(merged.data() + (offset - start), bytes, size_t(count));
    mExtents.erase(first, last);
    mExtents.emplace(start, std::move(merged));
}

void CPHeldWritesStream::CutAt(int32_t length)
{
    auto extent = mExtents.lower_bound(length);
    mExtents.erase(extent, mExtents.end());
    if (mExtents.empty())
        return;
    // Only the last remaining extent can cross the cut: one of 20 bytes at 10, cut at 25, keeps
    // 15. It starts before the cut, so it never becomes empty.
    auto& [offset, bytes] = *std::prev(mExtents.end());
    if (offset + int32_t(bytes.size()) > length)
        bytes.resize(size_t(length - offset));
}
