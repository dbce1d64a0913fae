#include "foundation/ClipboardFunctions.h"

#include "foundation/CPClipboard.h"
#include "foundation/CPHandleStream.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

void PutClipboardData(FourCharCode type, const void* data, int32_t size)
{
    if (type != kClipboardTypeText)
        return;
    const size_t count = data != nullptr ? size_t(std::max(size, 0)) : 0;
    GetClipboard().PutText(std::string_view(static_cast<const char*>(data), count));
}

void PutClipboardHandle(FourCharCode type, Handle handle)
{
    if (handle == nullptr) {
        PutClipboardData(type, nullptr, 0);
        return;
    }
    HandleLock lock(handle);
    PutClipboardData(type, lock.GetData(), int32_t(GetHandleSize(handle)));
}

void PutClipboardStream(FourCharCode type, CPHandleStream& stream)
{
    PutClipboardHandle(kClipboardTypeText, stream.GetHandle());
}

bool IsClipboardTypeAvailable(FourCharCode type)
{
    return type == kClipboardTypeText && GetClipboard().HasText();
}

bool GetClipboardDataHandle(FourCharCode type, Handle& handle)
{
    if (type != kClipboardTypeText)
        return false;
    CPClipboard& clipboard = GetClipboard();
    std::string block;
    if (!clipboard.HasText() || !clipboard.GetText(block))
        return false;
    const uint32_t length = uint32_t(std::min(block.find('\0'), block.size()));
    if (handle == nullptr)
        handle = NewHandleOfSize(length);
    else
        SetHandleSize(handle, length);
    if (length > 0) {
        HandleLock lock(handle);
        std::memcpy(lock.GetData(), block.data(), length);
    }
    return true;
}
