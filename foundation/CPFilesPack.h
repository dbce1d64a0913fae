#pragma once
// A read-only file holding a tree of folders and files, prepared outside the system: the show
// views of the graphic environment read their scripts and pictures from "Script.SVP". Loaded
// file data stay in memory within a budget; the least recently used data that no caller holds
// are freed first.

#include "foundation/CPArray.h"
#include "foundation/CPFileStream.h"
#include "foundation/FourCharCode.h"
#include "foundation/MemoryHandles.h"
#include "foundation/PStringFunctions.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

constexpr uint32_t kFilesPackVersion = 1;
constexpr uint8_t kFilesPackFolder = 1; // item kind; any other kind is a file

// One entry of the pack's item table, in the file and in memory.
#pragma pack(push, 1)
struct CPFilesPackItem {
    CPFilesPackItem();

    // A folder's name; a file's name followed by the four characters of its type (cut to 255).
    PStr GetFullName(PStr fullName) const;
    // The full name equals the text in the user's collation, case ignored.
    bool HasName(ConstPStr text) const;
    bool IsFolder() const { return kind == kFilesPackFolder; }

    uint8_t name[kPStringMax + 1]; // Pascal string, without the extension of a file
    uint8_t kind;
    uint8_t reserved;
    int16_t level;       // 1 at the top of the tree, one more per folder above
    FourCharCode type;   // a file's extension with its dot, in memory order
    uint32_t dataOffset; // from the start of the pack file
    uint32_t dataSize;
    uint32_t memoryHandle; // 0: the pack keeps the loaded handles in a table of its own
    uint32_t lastUse;      // in memory: ticks of the last use
    uint32_t useCount;     // in memory: callers holding the data
};
#pragma pack(pop)
static_assert(sizeof(CPFilesPackItem) == 284);
static_assert(offsetof(CPFilesPackItem, kind) == 256);
static_assert(offsetof(CPFilesPackItem, level) == 258);
static_assert(offsetof(CPFilesPackItem, type) == 260);
static_assert(offsetof(CPFilesPackItem, dataOffset) == 264);
static_assert(offsetof(CPFilesPackItem, dataSize) == 268);
static_assert(offsetof(CPFilesPackItem, memoryHandle) == 272);
static_assert(offsetof(CPFilesPackItem, lastUse) == 276);
static_assert(offsetof(CPFilesPackItem, useCount) == 280);

// An entry of the list of loaded data that may be freed.
struct CPFilesPackFree {
    int16_t index;
    uint32_t lastUse;
};

// Oldest use first; ticks compare by their difference, so the order holds across a wrap.
int32_t CompareFilesPackFree(const CPFilesPackFree* key, const CPFilesPackFree* item, int32_t index,
                             void* context);

class CPFilesPack {
public:
    // Opens the pack for reading, shared with nobody, and loads its item table. A pack of another
    // version opens empty; a damaged pack, or one whose names would reach outside its folder, is
    // refused with the file error message.
    CPFilesPack(const CPFileSpec& spec, uint32_t budgetKilobytes);
    virtual ~CPFilesPack();
    CPFilesPack(const CPFilesPack&) = delete;
    CPFilesPack& operator=(const CPFilesPack&) = delete;

    int16_t GetItemCount() const { return mCount; }
    uint32_t GetBytesInMemory() const { return mBytesInMemory; }
    // Item 1 ... count; false for any other index.
    bool GetItem(int16_t index, CPFilesPackItem& item) const;

    // Index 0 is the root. Names compare case ignored, with the type of a file.
    bool FindItem(int16_t parent, ConstPStr name, int16_t& index, bool* isFolder = nullptr) const;
    bool ItemExists(int16_t parent, ConstPStr name) const;
    bool FindNthItem(int16_t parent, int16_t n, int16_t& index, bool* isFolder = nullptr) const;
    // The name without the type of a file.
    bool GetNthItemName(int16_t parent, int16_t n, PStr name, bool* isFolder = nullptr) const;
    // 0 for a top-level item.
    bool FindParent(int16_t index, int16_t& parent) const;

    // The file's data, loaded when needed; the pack keeps owning the handle. 0 for a folder or
    // an index that names no file.
    Handle GetItemData(int16_t index);
    Handle GetItemDataByName(int16_t parent, ConstPStr name, int16_t& index);
    // The caller is done with the data it was given; the data stay loaded.
    void ReleaseItemData(int16_t index, Handle handle);
    // The file beside the pack that mirrors the item; true only when it exists.
    bool GetItemFileSpec(int16_t index, CPFileSpec& spec);
    // Frees loaded data that no caller holds, oldest use first; true when at least `needed`
    // bytes were freed.
    bool FreeCache(uint32_t needed);

private:
    struct HandleDisposer {
        void operator()(MemoryBlock* handle) const;
    };
    using OwnedHandle = std::unique_ptr<MemoryBlock, HandleDisposer>;

    void LoadItemTable();
    void CheckItems();
    int16_t ParentLevel(int16_t parent) const;
    // Walks the children of `parent`; `visit` answers true to stop at a child.
    template <typename Visit>
    bool FindChild(int16_t parent, int16_t& index, bool* isFolder, Visit visit) const;

    CPFileStream mStream;
    CPArray_T<CPFilesPackItem> mItems;
    int16_t mCount = 0;
    uint32_t mCacheBudget;
    uint32_t mBytesInMemory = 0;
    std::vector<OwnedHandle> mData; // the loaded data of item i at i - 1
};
