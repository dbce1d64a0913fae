/*
 * Opens the script while constructing, by the kind of its location, and hands it out as one stream
 * pointer. A disk file is read through the file stream; a web text and a pack entry share the
 * handle stream, which owns the web copy and borrows the pack's. The destructor gives a pack item
 * back, so the pack must outlive the object.
 */
#include "web/ScriptSource.h"

#include "foundation/CPException.h"
#include "foundation/CPFilesPack.h"
#include "foundation/MemoryHandles.h"
#include "foundation/ScriptLocation.h"
#include "port/sys/Files.h"
#include "web/SignedWebScripts.h"

#include <cstdint>
#include <limits>
#include <string>

namespace {

// The location's address followed by the name, cut at 255 characters.
Str255 UrlOf(const ScriptLocation& location, ConstPStr name)
{
    std::string url(location.GetAddress().View());
    url.append(PStringView(name));
    return Str255::FromBytes(url);
}

} // namespace

ScriptSource::ScriptSource(const ScriptLocation& location, ConstPStr name)
    : mKind(location.GetKind()), mFileStream(location.GetFolder(), name), mUrl(UrlOf(location, name)),
      mHandleStream(true, true)
{
    switch (mKind) {
    case ScriptLocation::kFolder:
        OpenDiskFile(name);
        break;
    case ScriptLocation::kWebAddress:
        OpenWebScript();
        break;
    case ScriptLocation::kPackEntry:
        OpenPackEntry(location, name);
        break;
    default:
        break;
    }
}

ScriptSource::~ScriptSource()
{
    // The item number stays 0 until an entry is found, so a failed lookup releases nothing. The
    // handle stream is still alive here: members are destroyed after this body.
    if (mPack != nullptr && mPackItem > 0)
        mPack->ReleaseItemData(mPackItem, mHandleStream.GetHandle());
}

CPStream* ScriptSource::GetStream()
{
    switch (mKind) {
    case ScriptLocation::kFolder:
        return &mFileStream;
    case ScriptLocation::kWebAddress:
    case ScriptLocation::kPackEntry:
        return &mHandleStream;
    default:
        return nullptr;
    }
}

bool ScriptSource::IsPlainFileName(std::string_view name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    return name.find_first_of("\\/") == std::string_view::npos;
}

void ScriptSource::ThrowNoSuchFile()
{
    throw CPException(int32_t(port::kErrorFileNotFound), kErrorTextList, kTextGeneralError);
}

void ScriptSource::OpenDiskFile(ConstPStr name)
{
    // Checked before the file is opened: "..\a.txt" holds a separator and raises the same error as
    // a missing file.
    if (!IsPlainFileName(PStringView(name)))
        ThrowNoSuchFile();
    mFileStream.Open(kPermissionRead);
}

void ScriptSource::OpenWebScript()
{
    std::string body;
    // A refusal leaves through the constructor as an exception; false leaves the handle stream
    // without a handle, with the session's text, if there was one, in mFailureText.
    if (!FetchSignedWebScript(mUrl.View(), body, &mFailureText))
        return;
    // Stream positions are 32-bit: a larger text would not read as one.
    if (body.size() > size_t(std::numeric_limits<int32_t>::max()))
        return;
    mHandleStream.SetHandle(NewHandleFromData(body.data(), uint32_t(body.size())), true);
}

void ScriptSource::OpenPackEntry(const ScriptLocation& location, ConstPStr name)
{
    mPack = location.GetPack();
    if (mPack == nullptr)
        return;
    int16_t item = 0;
    Handle data = mPack->GetItemDataByName(location.GetItemIndex(), name, item);
    if (data == nullptr)
        return;
    mPackItem = item;
    // The pack keeps owning its data: the stream only borrows it.
    mHandleStream.SetHandle(data, false);
}
