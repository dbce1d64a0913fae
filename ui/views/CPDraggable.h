#pragma once
// The drag source mixed into every view: a drag is a set of numbered items, each carrying
// typed flavours. The system starts no drag through the platform, so the base operations only
// keep the start point and the item count; lists and table cells fill the hooks in.

#include "foundation/FourCharCode.h"
#include "foundation/Point.h"
#include "foundation/Rect.h"

#include <cstdint>

class CPHandleStream;
struct CPGraphicEnv;

using DragReference = uint32_t;

// The flavour a list adds to each dragged item: 4 bytes identifying the list it comes from.
constexpr FourCharCode kFlavorSelf = FourCharHi("Self");
// A plain text flavour (file type ".TXT"): the item's characters, without a length byte.
constexpr FourCharCode kFlavorText = FourCharHi(".TXT");

class CPDraggable {
public:
    CPDraggable() = default;
    virtual ~CPDraggable() = default;

    // Keeps the start and the item count; the platform drag is not started (false).
    virtual bool BeginDrag(void* reference, int32_t, int32_t, Point start, int16_t itemCount, bool& started);
    // AddItemFlavors for items 1 to the count, in order.
    virtual void AddFlavors(DragReference drag);
    virtual void AddItemFlavors(DragReference /*drag*/, int16_t /*item*/) {}
    virtual void AddFlavor(DragReference /*drag*/, int32_t /*item*/, FourCharCode /*type*/, int32_t /*size*/,
                           const void* /*data*/, int32_t /*flags*/)
    {
    }
    virtual void AddFlavorStream(DragReference drag, int32_t item, FourCharCode type, CPHandleStream& stream,
                                 int32_t flags);
    virtual void ExtraHook(DragReference, int32_t, int32_t, int32_t) {}
    virtual void WalkItems(DragReference, int32_t, int32_t, int32_t, int32_t);
    virtual void DrawDragOutline(DragReference, Rect, int32_t, int32_t, CPGraphicEnv&) {}

    Point GetDragStart() const { return mDragStart; }
    int16_t GetDragItemCount() const { return mItemCount; }

private:
    Point mDragStart;
    int16_t mItemCount = 0;
    bool mFlag = false;
};
