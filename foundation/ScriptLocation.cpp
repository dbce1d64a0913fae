/*
 * Answers file questions for one location by switching on its kind: folders go to the file
 * functions, pack entries to the pack, and a web address can only be extended by a name. Just the
 * members belonging to the kind carry meaning. The pack is held as a bare pointer, so it must
 * outlive every location copied from this one.
 */
#include "foundation/ScriptLocation.h"

#include "foundation/CPFilesPack.h"
#include "foundation/FileFunctions.h"
#include "foundation/SystemUtilities.h"

ScriptLocation::ScriptLocation(const CPFileSpec& folder) : mKind(kFolder), mFolder(folder) {}

ScriptLocation::ScriptLocation(ConstPStr address) : mKind(kWebAddress), mAddress(address) {}

ScriptLocation::ScriptLocation(CPFilesPack* pack, int16_t itemIndex)
    : mKind(kPackEntry), mPack(pack), mItemIndex(itemIndex)
{
}

// Copies `other` whole first, so the kind and the pack carry over, then replaces the one member
// that the kind uses.
ScriptLocation::ScriptLocation(const ScriptLocation& other, ConstPStr name) : ScriptLocation(other)
{
    switch (mKind) {
    case kFolder:
        // The result is ignored, so the location is made whether or not the call reports success;
        // HasFile is the way to ask.
        MakeFileSpecInFolder(other.mFolder, name, mFolder, 0);
        break;
    case kWebAddress:
        // No separator is added: the address must already end with one if the name needs it. A
        // name that would pass 255 characters is cut.
        InsertPString(mAddress.GetPtr(), int16_t(mAddress.GetLength() + 1), name);
        break;
    case kPackEntry:
        if (mPack == nullptr || !mPack->FindItem(other.mItemIndex, name, mItemIndex))
            mItemIndex = 0;
        break;
    default:
        break;
    }
}

bool ScriptLocation::HasFile(ConstPStr name) const
{
    switch (mKind) {
    case kFolder: {
        CPFileSpec spec;
        return MakeFileSpecInFolder(mFolder, name, spec, 0);
    }
    case kWebAddress:
        Beep();
        return false;
    case kPackEntry:
        return mPack != nullptr && mPack->ItemExists(mItemIndex, name);
    default:
        return false;
    }
}

bool ScriptLocation::FindNthFile(int16_t n, PStr name, bool* isFolder) const
{
    if (mKind == kFolder) {
        CPFileSpec spec;
        if (!FindNthFileInFolder(mFolder, n, spec, isFolder))
            return false;
        // `name` is written only once an entry was found.
        CopyPString(name, spec.name);
        return true;
    }
    if (mKind == kPackEntry && mPack != nullptr)
        return mPack->GetNthItemName(mItemIndex, n, name, isFolder);
    return false;
}

bool ScriptLocation::GetNthFileSpec(int16_t n, CPFileSpec& spec, bool* isFolder) const
{
    if (mKind == kFolder)
        return FindNthFileInFolder(mFolder, n, spec, isFolder);
    int16_t index = 0;
    // Two steps for a pack: the position within the folder entry gives an item index, which the
    // pack then turns into a file on disk.
    if (mKind == kPackEntry && mPack != nullptr && mPack->FindNthItem(mItemIndex, n, index, isFolder))
        return mPack->GetItemFileSpec(index, spec);
    return false;
}

bool ScriptLocation::GetFileSpecOfName(ConstPStr name, CPFileSpec& spec) const
{
    if (mKind == kFolder)
        return MakeFileSpecInFolder(mFolder, name, spec, 0);
    int16_t index = 0;
    if (mKind == kPackEntry && mPack != nullptr && mPack->FindItem(mItemIndex, name, index))
        return mPack->GetItemFileSpec(index, spec);
    return false;
}
