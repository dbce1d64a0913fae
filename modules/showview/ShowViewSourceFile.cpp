#include "modules/showview/ShowViewSourceFile.h"

#include "foundation/CPFilesPack.h"
#include "foundation/MemoryHandles.h"
#include "port/gui/PictureBytes.h"
#include "port/sys/Files.h"
#include "web/ScriptSource.h"

#include <algorithm>
#include <string>

ShowViewSourceFile::ShowViewSourceFile(const ScriptLocation& location, ConstPStr name)
    : mKind(location.GetKind()), mLocation(location), mName(name)
{
}

ShowViewSourceFile::~ShowViewSourceFile() = default;

const port::gui::BytesPicture* ShowViewSourceFile::LoadPicture()
{
    if (mTried)
        return mPicture.get();
    mTried = true;
    if (mKind == ScriptLocation::kFolder) {
        // Only one plain name joins the folder: a script cannot reach outside it.
        if (!ScriptSource::IsPlainFileName(mName.View()))
            return nullptr;
        CPFileSpec spec{};
        if (!mLocation.GetFileSpecOfName(mName.GetPtr(), spec))
            return nullptr;
        Str255 path;
        FileSpecToPath(spec, path.GetPtr());
        std::string bytes;
        if (port::ReadFileContents(path.View(), bytes) != 0 || bytes.empty())
            return nullptr;
        mPicture = port::gui::LoadPictureFromBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    } else if (mKind == ScriptLocation::kPackEntry && mLocation.GetPack() != nullptr) {
        CPFilesPack& pack = *mLocation.GetPack();
        int16_t index = 0;
        Handle data = pack.GetItemDataByName(mLocation.GetItemIndex(), mName.GetPtr(), index);
        if (data == nullptr)
            return nullptr;
        const uint32_t size = GetHandleSize(data);
        const uint8_t* bytes = LockHandle(data);
        mPicture = port::gui::LoadPictureFromBytes(bytes, size);
        UnlockHandle(data);
        pack.ReleaseItemData(index, data);
    }
    return mPicture.get();
}

bool ShowViewSourceFile::GetPictureFrame(Rect& frame) const
{
    if (!mPicture)
        return false;
    frame = Rect{0, 0, int16_t(std::min(mPicture->himetricHeight, 32767)),
                 int16_t(std::min(mPicture->himetricWidth, 32767))};
    return true;
}
