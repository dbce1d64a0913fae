#pragma once
// The drop target mixed into list views. No window registers for the platform's drops, so
// every query finds nothing and every drag is refused; subclasses replace the hooks.

#include "foundation/CPNullObject.h"
#include "foundation/FourCharCode.h"
#include "ui/views/CPDraggable.h"

#include <cstdint>

class CPHandleStream;
class CPPane;
struct CPFileSpec;

class CPDroppable : public CPNullObject {
public:
    explicit CPDroppable(CPPane* owner) : mOwner(owner) {}
    virtual ~CPDroppable() = default;

    virtual bool DragIsAcceptable(DragReference, int32_t) { return false; }
    virtual bool ReceiveDrop(DragReference, int32_t, int32_t, int32_t, int32_t) { return false; }
    virtual void LeaveDropArea(DragReference, int32_t) {}
    virtual void EnterDropArea(DragReference) {}
    virtual void InsideDropArea(DragReference, int32_t) {}
    virtual int32_t CountDragItems(DragReference) { return 0; }
    virtual int32_t GetDragItem(DragReference, int32_t) { return 0; }
    virtual bool QueryFlavor(DragReference, int32_t, FourCharCode, int32_t&) { return false; }
    virtual bool GetFlavorSize(DragReference, int32_t, FourCharCode, int32_t&) { return false; }
    virtual bool GetFlavorData(DragReference, int32_t, FourCharCode, int32_t, void*) { return false; }
    // Copies the flavour's bytes onto the stream; false, the stream untouched, without them.
    virtual bool GetFlavorStream(DragReference drag, int32_t item, FourCharCode type, CPHandleStream& stream);
    virtual bool GetFlavorFileType(DragReference, int32_t, int32_t&, FourCharCode&) { return false; }
    virtual bool GetFlavorFileSpec(DragReference, int32_t, CPFileSpec&) { return false; }

    CPPane* GetOwner() const { return mOwner; }

private:
    CPPane* mOwner;
    bool mFlag = false;
};
