#pragma once
// Where a script and the files it refers to are found: a folder on disk, a web address or a
// folder entry of a files pack. The script loader and the show views address files relative
// to a location. Copied by value; a pack location does not own its pack.

#include "foundation/CPFileSpec.h"
#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"

#include <cstdint>

class CPFilesPack;

class ScriptLocation {
public:
    static constexpr uint8_t kNone = 0;
    static constexpr uint8_t kFolder = 1;
    static constexpr uint8_t kWebAddress = 2;
    static constexpr uint8_t kPackEntry = 3;

    ScriptLocation() = default;
    explicit ScriptLocation(const CPFileSpec& folder);
    explicit ScriptLocation(ConstPStr address);
    // Item 0 is the pack's root.
    ScriptLocation(CPFilesPack* pack, int16_t itemIndex);
    // The location of `name` within `other`: a sub-folder, the address followed by the name, or
    // the pack entry's child of that name (the root when it is missing).
    ScriptLocation(const ScriptLocation& other, ConstPStr name);

    uint8_t GetKind() const { return mKind; }
    const CPFileSpec& GetFolder() const { return mFolder; }
    CPFilesPack* GetPack() const { return mPack; }
    int16_t GetItemIndex() const { return mItemIndex; }
    const Str255& GetAddress() const { return mAddress; }

    // A web address cannot tell: it beeps and answers false.
    bool HasFile(ConstPStr name) const;
    // The n-th entry (from 1), its name without the type.
    bool FindNthFile(int16_t n, PStr name, bool* isFolder = nullptr) const;
    // The n-th entry on disk (for a pack, the mirror file beside it).
    bool GetNthFileSpec(int16_t n, CPFileSpec& spec, bool* isFolder = nullptr) const;
    // The file of that name on disk; true when it exists.
    bool GetFileSpecOfName(ConstPStr name, CPFileSpec& spec) const;

private:
    uint8_t mKind = kNone;
    CPFileSpec mFolder;
    CPFilesPack* mPack = nullptr;
    int16_t mItemIndex = 0;
    Str255 mAddress;
};
