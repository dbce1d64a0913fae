// A view window's scroll bars: made when first shown, with the range and position set before,
// as a bar shown first and set afterwards; clicked, they reach the window's handler.

#include "port/gui/ViewWindow.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

using port::gui::DeviceRect;
using port::gui::ViewWindow;

// Keeps the scroll actions in the order they arrive, so the actions of two windows can be compared
// by count, code and position.
struct ScrollRecorder : port::gui::WindowHandler {
    void ScrollAction(bool horizontal, int32_t code, int32_t position) override
    {
        actions.push_back({horizontal, code, position});
    }
    struct Action {
        bool horizontal;
        int32_t code;
        int32_t position;
    };
    std::vector<Action> actions;
};

// Looks at direct children only, so bars inside nested widgets don't count. Hidden bars are listed
// too, because the search ignores visibility. The window keeps ownership of the pointers.
std::vector<QScrollBar*> BarsOf(const ViewWindow& window)
{
    std::vector<QScrollBar*> bars;
    for (QScrollBar* bar : window.Widget()->findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly))
        bars.push_back(bar);
    return bars;
}

TEST(ViewWindowScrollBars, AWindowThatShowsNoBarMakesNone)
{
    ViewWindow window(nullptr, DeviceRect{0, 0, 200, 150}, nullptr);
    window.SetScrollRange(false, 0, 500, 100);
    window.SetScrollPosition(false, 30);
    // The first argument picks the horizontal bar, the second shows or hides it: hiding a bar
    // never shown must not make one.
    window.ShowScrollBar(true, false);
    EXPECT_TRUE(BarsOf(window).empty());
    EXPECT_EQ(window.ClientWidth(), 200);
    EXPECT_EQ(window.GetScrollPosition(false), 30);
    int32_t minimum = 0, maximum = 0, page = 0;
    // The position set above reads back without a bar, but the range is reported as absent.
    EXPECT_FALSE(window.GetScrollRange(false, minimum, maximum, page));
}

TEST(ViewWindowScrollBars, ABarMadeWhenShownTakesTheRangeSetBefore)
{
    ScrollRecorder early, late;
    // Both windows get the same calls; only the place of ShowScrollBar in the order differs.
    ViewWindow setFirst(nullptr, DeviceRect{0, 0, 200, 150}, &early);
    ViewWindow shownFirst(nullptr, DeviceRect{0, 0, 200, 150}, &late);
    setFirst.SetScrollRange(false, 0, 500, 100);
    setFirst.SetScrollPosition(false, 120);
    setFirst.ShowScrollBar(false, true);
    shownFirst.ShowScrollBar(false, true);
    shownFirst.SetScrollRange(false, 0, 500, 100);
    shownFirst.SetScrollPosition(false, 120);
    // A child widget counts as visible only once its window is shown, which the isVisible check
    // below needs.
    for (ViewWindow* window : {&setFirst, &shownFirst})
        window->Widget()->show();

    // Asserted, not expected, because the lines below index the first bar.
    ASSERT_EQ(BarsOf(setFirst).size(), 1u);
    ASSERT_EQ(BarsOf(shownFirst).size(), 1u);
    const QScrollBar* made = BarsOf(setFirst)[0];
    const QScrollBar* plain = BarsOf(shownFirst)[0];
    EXPECT_EQ(made->orientation(), Qt::Vertical);
    EXPECT_EQ(made->minimum(), plain->minimum());
    EXPECT_EQ(made->maximum(), plain->maximum());
    EXPECT_EQ(made->pageStep(), plain->pageStep());
    EXPECT_EQ(made->value(), plain->value());
    EXPECT_EQ(made->value(), 120);
    EXPECT_EQ(made->geometry(), plain->geometry());
    EXPECT_TRUE(made->isVisible());
    EXPECT_EQ(setFirst.ClientWidth(), 200 - ViewWindow::ScrollBarSize());
    EXPECT_TRUE(setFirst.IsScrollBarEnabled(false));

    // A click below the thumb pages down, from the position set before the bar was made.
    for (ViewWindow* window : {&setFirst, &shownFirst}) {
        QScrollBar* bar = BarsOf(*window)[0];
        // 24 pixels above the bottom end: under the thumb, yet short of the end, where a click
        // could step by a line instead.
        const QPointF below(bar->width() / 2.0, bar->height() - 24.0);
        QMouseEvent press(QEvent::MouseButtonPress, below, bar->mapToGlobal(below), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &press);
        // The release ends the repeat that a held press starts, so each window records exactly one
        // action.
        QMouseEvent release(QEvent::MouseButtonRelease, below, bar->mapToGlobal(below), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &release);
    }
    ASSERT_EQ(early.actions.size(), 1u);
    ASSERT_EQ(late.actions.size(), 1u);
    EXPECT_FALSE(early.actions[0].horizontal);
    EXPECT_EQ(early.actions[0].code, port::gui::kScrollPageDown);
    EXPECT_EQ(early.actions[0].position, late.actions[0].position);
    // A bar that had started at 0 would report about one page, 100, and fail here.
    EXPECT_GT(early.actions[0].position, 120);

    // Hidden again and shown: the same bar.
    setFirst.ShowScrollBar(false, false);
    EXPECT_EQ(setFirst.ClientWidth(), 200);
    setFirst.ShowScrollBar(false, true);
    // A second bar would raise this count to 2, since a hidden one is still listed.
    EXPECT_EQ(BarsOf(setFirst).size(), 1u);
}

} // namespace
