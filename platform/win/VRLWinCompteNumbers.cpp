// The account's operation numbers once its counter has no room: the blocks of deleted operations
// and split lines that new ones may take, with their numbers, and the one rule that says which.

#include "platform/win/VRLWinCompte.h"

#include "model/account/AccountRecords.h"
#include "model/account/CompteChangeScope.h"

#include <algorithm>
#include <cstring>
#include <functional>

namespace {

VRLWinCompte::HandheldNumbersQuery sHandheldNumbersQuery = nullptr;

// The heaps of positions hand out the first blocks of the file first.
void PushPosition(std::vector<int32_t>& heap, int32_t position)
{
    heap.push_back(position);
    std::push_heap(heap.begin(), heap.end(), std::greater<>());
}

int32_t PopPosition(std::vector<int32_t>& heap)
{
    std::pop_heap(heap.begin(), heap.end(), std::greater<>());
    const int32_t position = heap.back();
    heap.pop_back();
    return position;
}

bool IsStoredBlockKind(uint8_t kind)
{
    return kind == kBlockKindOperation || kind == kBlockKindSousOperation;
}

} // namespace

void VRLWinCompte::SetHandheldNumbersQuery(HandheldNumbersQuery query)
{
    sHandheldNumbersQuery = query;
}

const std::vector<bool>* VRLWinCompte::NumbersHandheldsHold() const
{
    return mGivesDeletedNumbersAgain ? &mHandheldNumbers : nullptr;
}

bool VRLWinCompte::MadeInThisSession(int32_t number) const
{
    // The sync engine's sessions free nothing: the handheld may hold what they made.
    return !mRepairWithoutAsking && number > 0 && size_t(number) < mMadeHere.size() &&
           mMadeHere[size_t(number)];
}

bool VRLWinCompte::NumbersRunOut() const
{
    return NumberFromCounter(mHeader.Image().numberCounter) == 0;
}

void VRLWinCompte::HoldHistoryNumber(const uint8_t* block)
{
    const int32_t number = NumberHeldBy(block);
    if (number <= 0 || number > kLastOperationNumber)
        return;
    if (mHistoryNumbers.empty())
        mHistoryNumbers.assign(size_t(kLastOperationNumber) + 1, false);
    mHistoryNumbers[size_t(number)] = true;
}

bool VRLWinCompte::NumberOutsideArea(int32_t number) const
{
    return number > 0 && size_t(number) < mHistoryNumbers.size() && mHistoryNumbers[size_t(number)];
}

bool VRLWinCompte::MayTakeBlock(int32_t position, const uint8_t* block,
                                const std::vector<bool>* handheldsHold)
{
    StoredRecordHeader header;
    std::memcpy(&header, block, sizeof header);
    if (header.magic != kStoredRecordMagic || !IsStoredBlockKind(header.kind) || header.flag == kBlockLive)
        return false;
    // A freed block is known to nothing outside the file; one deleted in an earlier session only
    // once no handheld set up may hold its number (for a split line, its operation's), none when
    // that is not known.
    const bool freed = header.flag == kBlockFreed;
    if (!freed && header.flag != kBlockDeleted)
        return false;
    const auto heldByHandheld = [handheldsHold](int32_t number) {
        return handheldsHold == nullptr || size_t(number) >= handheldsHold->size() ||
               (*handheldsHold)[size_t(number)];
    };
    OperationRecord holder;
    int32_t held = 0;
    if (header.kind == kBlockKindOperation) {
        const int32_t number = header.number;
        if (number <= 0 || number > kLastOperationNumber || NumberOutsideArea(number) ||
            (!freed && heldByHandheld(number)))
            return false;
        OperationRecord operation;
        std::memcpy(&operation, block, sizeof operation);
        // A transfer or counterpart names it from the other account, a note or a file link from
        // the account's records: its number stays its own.
        if (!freed && (operation.transferLink != 0 || operation.counterpartNumber != 0 ||
                       operation.targetId != 0 || operation.noteRef != 0 || operation.documentRef != 0))
            return false;
        // Still free: a redo or a counterpart taken from the history part may have taken the number.
        return !FindOperation(number, holder, held);
    }
    // A freed line went with its operation, known to nothing outside the file, even when the
    // operation's number serves a new one since.
    if (freed)
        return true;
    SousOperationRecord line;
    std::memcpy(&line, block, sizeof line);
    if (line.reserved162 != 0 || line.reserved164 != 0 || heldByHandheld(uint16_t(line.parentNumber)))
        return false;
    // A line deleted in this session from an operation that lives may come back (Annuler) under
    // its line number: until the session ends its block keeps that number taken within the
    // operation.
    const size_t index = size_t(position / kStoredBlockSize);
    if (index >= mLinesDeletedHere.size() || !mLinesDeletedHere[index])
        return true;
    const int32_t parent = uint16_t(line.parentNumber);
    return parent == 0 || !FindOperation(parent, holder, held);
}

void VRLWinCompte::FindFreedBlocks()
{
    mFreedScanned = true;
    // The sync engine's sessions never ask: the run decides with the data file it holds.
    mHandheldNumbers.clear();
    mGivesDeletedNumbersAgain = !mRepairWithoutAsking && sHandheldNumbersQuery != nullptr &&
                                sHandheldNumbersQuery(mHeader.Image().identity, mHandheldNumbers);
    mHandheldNumbers.resize(size_t(kLastOperationNumber) + 1, false);
    mFreedBlocks.clear();
    mFreedLineBlocks.clear();
    const uint8_t* data = mArea.GetData();
    for (int32_t offset = 0; offset + kStoredBlockSize <= mArea.GetSize(); offset += kStoredBlockSize) {
        StoredRecordHeader header;
        std::memcpy(&header, data + offset, sizeof header);
        if (!IsStoredBlockKind(header.kind))
            break;
        if (header.flag == kBlockLive || (header.flag != kBlockFreed && !mGivesDeletedNumbersAgain))
            continue;
        const int32_t position = mArea.GetFirstPosition() + offset;
        (header.kind == kBlockKindOperation ? mFreedBlocks : mFreedLineBlocks).push_back(position);
    }
    // In file order already: a heap as it stands.
}

void VRLWinCompte::NoteLineDeletedHere(int32_t position)
{
    const size_t index = size_t(position / kStoredBlockSize);
    if (index >= mLinesDeletedHere.size())
        mLinesDeletedHere.resize(index + 1, false);
    mLinesDeletedHere[index] = true;
}

namespace {

uint64_t LineKey(int32_t parentNumber, int32_t lineNumber)
{
    return uint64_t(uint16_t(parentNumber)) << 32 | uint32_t(lineNumber);
}

} // namespace

void VRLWinCompte::NoteDeletedHere(int32_t position, const uint8_t* block)
{
    // The sync engine's sessions keep every deleted block as it is.
    if (mRepairWithoutAsking)
        return;
    StoredRecordHeader header;
    std::memcpy(&header, block, sizeof header);
    if (header.kind == kBlockKindOperation) {
        if (header.number <= 0 || header.number > kLastOperationNumber)
            return;
        if (mOperationsDeletedHere.empty())
            mOperationsDeletedHere.assign(size_t(kLastOperationNumber) + 1, 0);
        mOperationsDeletedHere[size_t(header.number)] = position;
        return;
    }
    SousOperationRecord line;
    std::memcpy(&line, block, sizeof line);
    const uint64_t key = LineKey(line.parentNumber, header.number);
    if (!mLinesDeletedHereByNumber.empty() && mLinesDeletedHereByNumber.back().first > key)
        mLinesDeletedHereSorted = false;
    mLinesDeletedHereByNumber.emplace_back(key, position);
}

bool VRLWinCompte::IsOwnDeletedBlock(int32_t position, uint8_t kind, int32_t number, int32_t parentNumber) const
{
    if (position == 0 || !mArea.HoldsBlockAt(position))
        return false;
    StoredBlock block;
    mArea.Read(position, block.bytes, kStoredBlockSize);
    StoredRecordHeader header;
    std::memcpy(&header, block.bytes, sizeof header);
    if (header.magic != kStoredRecordMagic || header.kind != kind || header.flag == kBlockLive ||
        header.number != number)
        return false;
    if (kind == kBlockKindOperation)
        return true;
    SousOperationRecord line;
    std::memcpy(&line, block.bytes, sizeof line);
    return uint16_t(line.parentNumber) == uint16_t(parentNumber);
}

int32_t VRLWinCompte::OwnDeletedBlock(int32_t number) const
{
    if (number <= 0 || size_t(number) >= mOperationsDeletedHere.size())
        return 0;
    const int32_t position = mOperationsDeletedHere[size_t(number)];
    return IsOwnDeletedBlock(position, kBlockKindOperation, number, 0) ? position : 0;
}

int32_t VRLWinCompte::OwnDeletedLineBlock(int32_t parentNumber, int32_t lineNumber) const
{
    if (mLinesDeletedHereByNumber.empty())
        return 0;
    if (!mLinesDeletedHereSorted) {
        // Equal keys keep the order of their deletions: the last is the latest.
        std::stable_sort(mLinesDeletedHereByNumber.begin(), mLinesDeletedHereByNumber.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        mLinesDeletedHereSorted = true;
    }
    const uint64_t key = LineKey(parentNumber, lineNumber);
    auto end = std::upper_bound(mLinesDeletedHereByNumber.begin(), mLinesDeletedHereByNumber.end(), key,
                                [](uint64_t value, const auto& entry) { return value < entry.first; });
    while (end != mLinesDeletedHereByNumber.begin() && (end - 1)->first == key) {
        --end;
        if (IsOwnDeletedBlock(end->second, kBlockKindSousOperation, lineNumber, parentNumber))
            return end->second;
    }
    return 0;
}

void VRLWinCompte::NoteFreedBlock(int32_t position)
{
    if (!mFreedScanned)
        return;
    const uint8_t kind = mArea.KindAt(position);
    if (kind == kBlockKindOperation)
        PushPosition(mFreedBlocks, position);
    else if (kind == kBlockKindSousOperation)
        PushPosition(mFreedLineBlocks, position);
}

int32_t VRLWinCompte::TakeBlockFrom(std::vector<int32_t>& heap, uint8_t kind)
{
    if (!mFreedScanned)
        FindFreedBlocks();
    while (!heap.empty()) {
        const int32_t at = PopPosition(heap);
        StoredBlock block;
        if (!mArea.HoldsBlockAt(at))
            continue;
        mArea.Read(at, block.bytes, kStoredBlockSize);
        if (block.bytes[offsetof(StoredRecordHeader, kind)] == kind &&
            MayTakeBlock(at, block.bytes, NumbersHandheldsHold()))
            return at;
    }
    return 0;
}

int32_t VRLWinCompte::NextOperationNumber()
{
    const int32_t number = NumberFromCounter(mHeader.Image().numberCounter);
    if (number != 0)
        return number;
    if (!mFreedScanned)
        FindFreedBlocks();
    // The block TakeFreedBlock would take: the heap's first that the rule lets go.
    while (!mFreedBlocks.empty()) {
        const int32_t at = mFreedBlocks.front();
        StoredBlock block;
        if (mArea.HoldsBlockAt(at)) {
            mArea.Read(at, block.bytes, kStoredBlockSize);
            if (block.bytes[offsetof(StoredRecordHeader, kind)] == kBlockKindOperation &&
                MayTakeBlock(at, block.bytes, NumbersHandheldsHold()))
                return NumberHeldBy(block.bytes);
        }
        PopPosition(mFreedBlocks);
    }
    return mArea.LowestFreeNumber(kLastOperationNumber, mHistoryNumbers);
}

bool VRLWinCompte::TakeFreedBlock(int32_t& position, int32_t& number)
{
    position = TakeBlockFrom(mFreedBlocks, kBlockKindOperation);
    if (position == 0)
        return false;
    StoredRecordHeader header;
    mArea.Read(position, &header, int32_t(sizeof header));
    number = header.number;
    return true;
}

int32_t VRLWinCompte::TakeFreedLineBlock()
{
    return TakeBlockFrom(mFreedLineBlocks, kBlockKindSousOperation);
}

int32_t VRLWinCompte::PlaceBlock(int32_t freedAt, const void* record, int32_t size, StoredBlock& previous,
                                 bool ownBlock)
{
    if (freedAt == 0)
        return AppendBlock(record, size);
    // In the freed block's place: the file does not grow.
    mArea.Read(freedAt, previous.bytes, kStoredBlockSize);
    StoredBlock block;
    std::memcpy(block.bytes, record, size_t(size));
    // An entry brought back into its own deleted block (Annuler, Refaire) is still the add that
    // made it: the block keeps that add's mark unless this add brings one.
    if (AddMarkOf(block.bytes) == 0 && ownBlock)
        std::memcpy(block.bytes + kBlockAddMarkOffset, previous.bytes + kBlockAddMarkOffset,
                    sizeof(uint64_t));
    RewriteBlock(freedAt, block.bytes, kStoredBlockSize);
    return freedAt;
}

void VRLWinCompte::TakeBackPlacedBlock(int32_t freedAt, int32_t placed, const StoredBlock& previous)
{
    if (freedAt == 0) {
        UndoAppend(placed);
        return;
    }
    RewriteBlock(freedAt, previous.bytes, kStoredBlockSize);
    NoteFreedBlock(freedAt);
}

int32_t VRLWinCompte::FreeDeletedOperations(const std::vector<bool>& held)
{
    if (!mOpened || !NumbersRunOut() || mFileCut || mCommandLost)
        return 0;
    // Whole or absent in the file, as a command is.
    const CompteCommandScope command(*this);
    std::vector<bool> freedNumbers(size_t(kLastOperationNumber) + 1, false);
    std::vector<int32_t> lines;
    int32_t count = 0;
    const int32_t first = mArea.GetFirstPosition();
    for (int32_t position = first; mArea.HoldsBlockAt(position); position += kStoredBlockSize) {
        StoredBlock block;
        mArea.Read(position, block.bytes, kStoredBlockSize);
        StoredRecordHeader header;
        std::memcpy(&header, block.bytes, sizeof header);
        if (!IsStoredBlockKind(header.kind))
            break;
        if (header.flag != kBlockDeleted)
            continue;
        if (header.kind == kBlockKindSousOperation) {
            lines.push_back(position);
            continue;
        }
        const int32_t number = header.number;
        // The rule that lets a new operation take a deleted block decides, over what every
        // handheld set up may hold.
        if (!MayTakeBlock(position, block.bytes, &held))
            continue;
        block.bytes[offsetof(StoredRecordHeader, flag)] = kBlockFreed;
        RewriteBlock(position, block.bytes, kStoredBlockSize);
        freedNumbers[size_t(number)] = true;
        NoteFreedBlock(position);
        ++count;
    }
    // The lines went with their operation: the handheld holds none of them either.
    for (const int32_t position : lines) {
        StoredBlock block;
        mArea.Read(position, block.bytes, kStoredBlockSize);
        SousOperationRecord line;
        std::memcpy(&line, block.bytes, sizeof line);
        if (!freedNumbers[uint16_t(line.parentNumber)] || !MayTakeBlock(position, block.bytes, &held))
            continue;
        block.bytes[offsetof(StoredRecordHeader, flag)] = kBlockFreed;
        RewriteBlock(position, block.bytes, kStoredBlockSize);
        NoteFreedBlock(position);
    }
    return count;
}
