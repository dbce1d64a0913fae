/*
 * Checks the drag source and drop target when no drag takes place, then the cursor functions
 * against headless view services. LoggingSource overrides the two methods that hand out an item's
 * data, so the test sees which items and sizes the base class passes on.
 */
#include "ui/views/CPDraggable.h"
#include "foundation/CPHandleStream.h"
#include "foundation/CPViewServices.h"
#include "ui/views/CPDroppable.h"
#include "ui/views/CursorAndMouse.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class LoggingSource : public CPDraggable {
public:
    void AddItemFlavors(DragReference, int16_t item) override { items.push_back(item); }
    void AddFlavor(DragReference, int32_t, FourCharCode type, int32_t size, const void*, int32_t) override
    {
        sizes.push_back(size);
        types.push_back(type);
    }
    std::vector<int16_t> items;
    std::vector<int32_t> sizes;
    std::vector<FourCharCode> types;
};

} // namespace

TEST(DragAndDrop, ItemsAreWalkedInOrderAndNothingIsReceived)
{
    LoggingSource source;
    // Starts as true so that the check below shows BeginDrag writing false into it.
    bool started = true;
    EXPECT_FALSE(source.BeginDrag(nullptr, 0, 0, {5, 6}, 3, started));
    EXPECT_FALSE(started);
    // Although the drag did not start, the source kept the count of 3 given to BeginDrag and walks
    // items 1 to 3.
    source.AddFlavors(1);
    EXPECT_EQ(source.items, (std::vector<int16_t>{1, 2, 3}));
    source.BeginDrag(nullptr, 0, 0, {}, 0, started);
    source.items.clear();
    source.AddFlavors(1);
    EXPECT_TRUE(source.items.empty());

    CPHandleStream empty(true, true);
    // An empty stream is still offered as one flavor, of size 0.
    source.AddFlavorStream(1, 1, FourCharLo(".TXT"), empty, 0);
    EXPECT_EQ(source.sizes, (std::vector<int32_t>{0}));

    CPDroppable target(nullptr);
    CPHandleStream stream(true, true);
    EXPECT_FALSE(target.GetFlavorStream(1, 1, kFlavorSelf, stream));
    EXPECT_EQ(stream.GetLength(), 0);
    EXPECT_FALSE(target.DragIsAcceptable(1, 1));
}

TEST(Cursors, ProgramCursorsAndTheHand)
{
    CPHeadlessViewServices services;
    // The services are shared by the whole program, so the previous ones are put back before this
    // local object goes away.
    CPViewServices* previous = SetViewServices(&services);
    SetCursorEx(kCursorDivider);
    // The divider's cursor is shown as the hand, while the list header's keeps its own id.
    EXPECT_EQ(services.GetCursorId(), kCursorHand);
    SetCursorEx(kCursorListHeader);
    EXPECT_EQ(services.GetCursorId(), kCursorListHeader);
    Rect bounds;
    GetScreenBounds(bounds);
    EXPECT_EQ(bounds.top, 0);
    EXPECT_EQ(bounds.left, 0);
    SetViewServices(previous);
}
