/*
 * Reads a pack: a tree of folders and files kept as a flat list, indexed from 1, in which an
 * item's level alone tells its parent. The constructor opens the stream, reads the table, checks
 * it and then sizes the data slots; the searches rely on the tree order that this check enforces.
 * File data is read on first request through the stream, which stays open, and is kept in a slot
 * at index - 1. Use counts and last-use times in the items decide what may be dropped once the
 * budget is exceeded, so each successful data request needs a matching release.
 */
#include "foundation/CPFilesPack.h"

#include "foundation/CPErrorCode.h"
#include "foundation/CPException.h"
#include "foundation/FileFunctions.h"
#include "foundation/SystemUtilities.h"
#include "port/sys/Collation.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

constexpr int32_t kFileHeaderSize = 8;  // version, item table offset
constexpr int32_t kTableHeaderSize = 8; // item count, item size
constexpr int32_t kMaximumItems = INT16_MAX;

[[noreturn]] void RefusePack()
{
    throw CPException(kErrorTextList, kTextFileError);
}

// A name that would reach outside the pack's folder once it becomes a file name.
bool IsUnsafeName(std::string_view name)
{
    // The test for ".." is a plain search, so a harmless name such as "a..b" is refused too.
    return name.find('\\') != std::string_view::npos || name.find('/') != std::string_view::npos ||
           name.find("..") != std::string_view::npos;
}

} // namespace

CPFilesPackItem::CPFilesPackItem()
{
    // Clears the object bytewise, padding included, which is valid only while the type has no
    // virtual functions and no members that manage a resource.
    std::memset(static_cast<void*>(this), 0, sizeof *this);
}

// Appends the type's four bytes from the lowest up, so "Logo" with type ".CPT" becomes "Logo.CPT",
// its length going from 4 to 8. At 255 characters the rest of the type is dropped. Folders and
// items of type 0 give the bare name.
PStr CPFilesPackItem::GetFullName(PStr fullName) const
{
    CopyPString(fullName, name);
    if (IsFolder() || type == 0)
        return fullName;
    for (int shift = 0; shift < 32 && fullName[0] < kPStringMax; shift += 8)
        fullName[++fullName[0]] = uint8_t(type >> shift);
    return fullName;
}

bool CPFilesPackItem::HasName(ConstPStr text) const
{
    uint8_t fullName[kPStringMax + 1];
    GetFullName(fullName);
    return port::EqualText(PStringView(fullName), PStringView(text), true);
}

int32_t CompareFilesPackFree(const CPFilesPackFree* key, const CPFilesPackFree* item, int32_t, void*)
{
    // The unsigned difference read as signed keeps the order right when the tick counter wraps: a
    // use at 5 minus one at 0xFFFFFFFB gives 10, so the use at 5 counts as later.
    return int32_t(key->lastUse - item->lastUse);
}

void CPFilesPack::HandleDisposer::operator()(MemoryBlock* handle) const
{
    DisposeHandle(handle);
}

// The budget is multiplied in 64 bits and capped: 4194304 kilobytes would wrap to 0 in 32 bits,
// but becomes 4294967295 bytes instead.
CPFilesPack::CPFilesPack(const CPFileSpec& spec, uint32_t budgetKilobytes)
    : mStream(spec), mCacheBudget(uint32_t(std::min<uint64_t>(uint64_t(budgetKilobytes) * 1024, UINT32_MAX)))
{
    mStream.Open(kPermissionRead);
    LoadItemTable();
    CheckItems();
    mData.resize(size_t(mCount));
}

CPFilesPack::~CPFilesPack() = default;

void CPFilesPack::LoadItemTable()
{
    const int64_t length = mStream.GetLength();
    uint32_t version = 0;
    uint32_t tableOffset = 0;
    mStream.Seek(0, kSeekFromStart);
    mStream.ReadLong(version);
    // A file of another version is not refused: its table is simply left unread.
    if (length >= 4 && version != kFilesPackVersion)
        return;
    mStream.ReadLong(tableOffset);
    if (length < kFileHeaderSize || int64_t(tableOffset) + kTableHeaderSize > length)
        RefusePack();

    // The table's head is checked before the array reads it, so that a damaged count can
    // neither size a huge block nor read past the file.
    int32_t count = 0;
    int32_t itemSize = 0;
    mStream.Seek(int32_t(tableOffset), kSeekFromStart);
    mStream.ReadLong(count);
    mStream.ReadLong(itemSize);
    // The product is taken in 64 bits so that it cannot wrap. With a length of 100 and the table
    // at 20, 72 bytes remain: 3 items of 24 fit, 4 are refused.
    if (count < 0 || itemSize < 0 || int64_t(count) * itemSize > length - tableOffset - kTableHeaderSize)
        RefusePack();
    mStream.Seek(int32_t(tableOffset), kSeekFromStart);
    try {
        mItems.ReadFrom(mStream);
    } catch (const CPErrorCode&) {
        RefusePack();
    }
    // A table of another item size reads as no items.
    mCount = int16_t(std::min<uint32_t>(mItems.GetCount(), kMaximumItems));
}

void CPFilesPack::CheckItems()
{
    const int64_t length = mStream.GetLength();
    int16_t previousLevel = 0;
    bool previousIsFolder = true;
    uint8_t fullName[kPStringMax + 1];
    for (int16_t i = 1; i <= mCount; ++i) {
        CPFilesPackItem item;
        mItems.GetItemAt(uint32_t(i), item);
        // Tree order: a first item at the top, then each item at most one level below the one
        // before it, and only below a folder.
        const bool deeper = item.level == previousLevel + 1;
        // Levels 1, 2, 2, 1 pass if the first item is a folder; 1, 3 skips a level and is refused.
        // Going back up may cross several levels at once.
        if (item.level < 1 || item.level > previousLevel + 1 || (deeper && !previousIsFolder))
            RefusePack();
        // Folders are exempt because their data is never read.
        if (!item.IsFolder() && int64_t(item.dataOffset) + item.dataSize > length)
            RefusePack();
        if (IsUnsafeName(PStringView(item.GetFullName(fullName))))
            RefusePack();
        // These fields describe a running session, so what the file holds in them is discarded. A
        // leftover use count would keep the item's block from ever being dropped.
        item.memoryHandle = 0;
        item.lastUse = 0;
        item.useCount = 0;
        mItems.SetItemAt(uint32_t(i), item);
        previousLevel = item.level;
        previousIsFolder = item.IsFolder();
    }
}

bool CPFilesPack::GetItem(int16_t index, CPFilesPackItem& item) const
{
    if (index < 1 || index > mCount)
        return false;
    mItems.GetItemAt(uint32_t(index), item);
    return true;
}

// Parent 0 stands for the top of the pack, at level 0; -1 reports an index out of range or an item
// that is not a folder.
int16_t CPFilesPack::ParentLevel(int16_t parent) const
{
    if (parent == 0)
        return 0;
    CPFilesPackItem item;
    if (!GetItem(parent, item) || !item.IsFolder())
        return -1;
    return item.level;
}

// Offers the direct children of a parent to `visit`, in list order, until it accepts one. With
// levels 1, 2, 3, 2, 1 and parent 1, it offers items 2 and 4, passes over 3 as a grandchild and
// stops at 5. `index` and `isFolder` are written only on success.
template <typename Visit>
bool CPFilesPack::FindChild(int16_t parent, int16_t& index, bool* isFolder, Visit visit) const
{
    const int16_t parentLevel = ParentLevel(parent);
    if (parentLevel < 0)
        return false;
    CPFilesPackItem item;
    // The test i > 0 ends the loop if the 16-bit index wraps past 32767.
    for (int16_t i = int16_t(parent + 1); i > 0 && i <= mCount; ++i) {
        mItems.GetItemAt(uint32_t(i), item);
        if (item.level <= parentLevel)
            return false;
        if (item.level == parentLevel + 1 && visit(item)) {
            index = i;
            if (isFolder != nullptr)
                *isFolder = item.IsFolder();
            return true;
        }
    }
    return false;
}

bool CPFilesPack::FindItem(int16_t parent, ConstPStr name, int16_t& index, bool* isFolder) const
{
    return FindChild(parent, index, isFolder,
                     [name](const CPFilesPackItem& item) { return item.HasName(name); });
}

bool CPFilesPack::ItemExists(int16_t parent, ConstPStr name) const
{
    int16_t index = 0;
    return FindItem(parent, name, index);
}

bool CPFilesPack::FindNthItem(int16_t parent, int16_t n, int16_t& index, bool* isFolder) const
{
    int16_t met = 0;
    // The count advances only on direct children, since the level is tested before the visitor is
    // called; n starts at 1, and 0 or less finds nothing.
    return FindChild(parent, index, isFolder, [&met, n](const CPFilesPackItem&) { return ++met == n; });
}

bool CPFilesPack::GetNthItemName(int16_t parent, int16_t n, PStr name, bool* isFolder) const
{
    int16_t index = 0;
    CPFilesPackItem item;
    if (!FindNthItem(parent, n, index, isFolder) || !GetItem(index, item))
        return false;
    // This is the name without its type, whereas FindItem compares names with the type included.
    CopyPString(name, item.name);
    return true;
}

bool CPFilesPack::FindParent(int16_t index, int16_t& parent) const
{
    CPFilesPackItem item;
    if (!GetItem(index, item))
        return false;
    if (item.level == 1) {
        parent = 0;
        return true;
    }
    CPFilesPackItem candidate;
    // In tree order the nearest earlier folder one level up is the parent.
    for (int16_t i = int16_t(index - 1); i >= 1; --i) {
        mItems.GetItemAt(uint32_t(i), candidate);
        if (candidate.IsFolder() && candidate.level == item.level - 1) {
            parent = i;
            return true;
        }
    }
    return false;
}

// The pack keeps ownership of the returned block. It stays in memory at least until its uses are
// released, so callers must not dispose of it.
Handle CPFilesPack::GetItemData(int16_t index)
{
    CPFilesPackItem item;
    if (!GetItem(index, item) || item.IsFolder())
        return nullptr;
    OwnedHandle& data = mData[size_t(index - 1)];
    if (!data) {
        // The budget is a soft limit: the result is ignored, and the item is loaded even when too
        // little could be dropped.
        if (uint64_t(mBytesInMemory) + item.dataSize > mCacheBudget)
            FreeCache(item.dataSize);
        OwnedHandle loaded(NewHandleOfSize(item.dataSize));
        mStream.Seek(int32_t(item.dataOffset), kSeekFromStart);
        if (item.dataSize > 0) {
            HandleLock lock(loaded.get());
            mStream.ReadBytes(lock.GetData(), int32_t(item.dataSize));
        }
        // The slot and the byte count change only after the read, so an exception while reading
        // leaves the item unloaded and the count unchanged.
        data = std::move(loaded);
        mBytesInMemory += item.dataSize;
    }
    ++item.useCount;
    item.lastUse = uint32_t(GetTicks());
    mItems.SetItemAt(uint32_t(index), item);
    return data.get();
}

Handle CPFilesPack::GetItemDataByName(int16_t parent, ConstPStr name, int16_t& index)
{
    // When the name belongs to a folder, `index` is set although the result is null.
    if (!FindItem(parent, name, index))
        return nullptr;
    return GetItemData(index);
}

// Gives back one use but keeps the block cached for a later request. A handle that is not the
// item's current block is ignored.
void CPFilesPack::ReleaseItemData(int16_t index, Handle handle)
{
    CPFilesPackItem item;
    if (!GetItem(index, item) || item.IsFolder() || handle == nullptr ||
        mData[size_t(index - 1)].get() != handle)
        return;
    if (item.useCount > 0)
        --item.useCount;
    mItems.SetItemAt(uint32_t(index), item);
}

bool CPFilesPack::GetItemFileSpec(int16_t index, CPFileSpec& spec)
{
    std::vector<int16_t> chain;
    // Collects the item and its ancestors from the bottom up; the path is then built in reverse,
    // from the pack's own folder down. Index 0 leaves the chain empty and fails.
    for (int16_t i = index; i != 0;) {
        int16_t parent = 0;
        if (!FindParent(i, parent))
            return false;
        chain.push_back(i);
        i = parent;
    }
    if (chain.empty())
        return false;

    CPFileSpec packSpec;
    CPFileSpec current;
    mStream.GetSpec(packSpec);
    FolderSpecOf(packSpec, current);
    uint8_t fullName[kPStringMax + 1];
    for (auto step = chain.rbegin(); step != chain.rend(); ++step) {
        CPFilesPackItem item;
        GetItem(*step, item);
        CPFileSpec next;
        if (!MakeFileSpecInFolder(current, item.GetFullName(fullName), next, 0))
            return false;
        current = next;
    }
    spec = current;
    return true;
}

// Drops unused blocks, least recently used first, until `needed` bytes are gone. For 300 bytes and
// blocks of 200, 150 and 400 from oldest to newest, it drops the first two and keeps the third. On
// false, whatever could be dropped is already gone.
bool CPFilesPack::FreeCache(uint32_t needed)
{
    CPArray_T<CPFilesPackFree> candidates;
    CPFilesPackItem item;
    for (int16_t i = 1; i <= mCount; ++i) {
        mItems.GetItemAt(uint32_t(i), item);
        if (mData[size_t(i - 1)] && item.useCount == 0)
            candidates.AppendItem(CPFilesPackFree{i, item.lastUse});
    }
    candidates.Sort(nullptr, &CompareFilesPackFree);

    uint64_t freed = 0;
    for (uint32_t k = 1; k <= candidates.GetCount() && freed < needed; ++k) {
        const CPFilesPackFree entry = candidates.GetItem(k);
        mItems.GetItemAt(uint32_t(entry.index), item);
        mData[size_t(entry.index - 1)].reset();
        mBytesInMemory -= std::min(mBytesInMemory, item.dataSize);
        freed += item.dataSize;
    }
    return freed >= needed;
}
