/*
 * Fetches a flavour into a temporary buffer sized by GetFlavorSize, and writes to the stream only
 * once both queries have succeeded.
 */
#include "ui/views/CPDroppable.h"

#include "foundation/CPHandleStream.h"

#include <vector>

bool CPDroppable::GetFlavorStream(DragReference drag, int32_t item, FourCharCode type, CPHandleStream& stream)
{
    int32_t size = 0;
    if (!GetFlavorSize(drag, item, type, size) || size < 0)
        return false;
    std::vector<uint8_t> data(static_cast<std::size_t>(size));
    if (!GetFlavorData(drag, item, type, size, data.data()))
        return false;
    stream.WriteBytes(data.data(), size);
    return true;
}
