#pragma once
// Texts of a recorded page that something else covers: the check of printed and drawn pages
// that no text meets another text, a line or a later fill.

#include "foundation/Str255.h"
#include "port/gui/RecordingContext.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

// A box on a recorded page, in device units (right and bottom excluded).
struct PageBox {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    bool Meets(const PageBox& other) const
    {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
    bool Holds(const PageBox& other) const
    {
        return left <= other.left && other.right <= right && top <= other.top && other.bottom <= bottom;
    }
};

// The pixels a line from (x1, y1) to (x2, y2) sets, its end left out, as a box (a slanted
// line by the box around it).
inline PageBox LineBox(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    auto span = [](int32_t from, int32_t to) {
        return from < to   ? std::pair{from, to}
               : from > to ? std::pair{to + 1, from + 1}
                           : std::pair{from, from + 1};
    };
    if (x1 == x2 || y1 == y2) {
        const auto [left, right] = span(x1, x2);
        const auto [top, bottom] = span(y1, y2);
        return {left, top, right, bottom};
    }
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2) + 1, std::max(y1, y2) + 1};
}

// Every text of a recorded page that something else covers (only the texts `concerns` names,
// as drawn, when given): another text's box, a line
// drawn over its box before or after it, or a fill drawn after it (a fill before it is its
// background only when it holds the whole box). A text's box is its font's ascent and
// descent high (the recorder's font height) and its width wide.
inline std::vector<std::string> CoveredTexts(const port::gui::RecordingContext& page,
                                             const std::function<bool(const std::string&)>& concerns = {})
{
    struct Drawn {
        PageBox box;
        std::string text; // as drawn, in Windows-1252
        std::string what;
        size_t order;
        bool fill;
    };
    std::vector<Drawn> texts, marks;
    const std::vector<port::gui::DrawCall>& calls = page.Calls();
    for (size_t n = 0; n < calls.size(); ++n) {
        const port::gui::DrawCall& call = calls[n];
        const int32_t dx = call.originX, dy = call.originY;
        auto clipped = [&call](PageBox box) {
            if (call.clipped) {
                box.left = std::max(box.left, call.clip.left);
                box.top = std::max(box.top, call.clip.top);
                box.right = std::min(box.right, call.clip.right);
                box.bottom = std::min(box.bottom, call.clip.bottom);
            }
            return box;
        };
        auto line = [&](int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
            marks.push_back({clipped(LineBox(x1 + dx, y1 + dy, x2 + dx, y2 + dy)),
                             {},
                             call.op + " " + std::to_string(y1 + dy) + "-" + std::to_string(y2 + dy),
                             n,
                             false});
        };
        const std::vector<int32_t>& a = call.args;
        if (call.op == "DrawText" && !call.text.empty()) {
            const int32_t height = call.font.pixelHeight;
            const PageBox box{a[0] + dx, a[1] + dy, a[0] + dx + int32_t(call.text.size()) * (height / 2),
                              a[1] + dy + height};
            texts.push_back({box, call.text,
                             "\"" + Str255::FromBytes(call.text).ToUtf8() + "\" at " +
                                 std::to_string(box.top) + "-" + std::to_string(box.bottom),
                             n, false});
        } else if (call.op == "LineTo") {
            line(a[0], a[1], a[2], a[3]);
        } else if (call.op == "FillRect") {
            marks.push_back({clipped({a[0] + dx, a[1] + dy, a[2] + dx, a[3] + dy}),
                             {},
                             "FillRect " + std::to_string(a[1] + dy) + "-" + std::to_string(a[3] + dy),
                             n,
                             true});
        } else if (call.op == "Rectangle") {
            line(a[0], a[1], a[2] - 1, a[1]);
            line(a[2] - 1, a[1], a[2] - 1, a[3] - 1);
            line(a[2] - 1, a[3] - 1, a[0], a[3] - 1);
            line(a[0], a[3] - 1, a[0], a[1]);
        }
    }
    std::vector<std::string> covered;
    for (const Drawn& text : texts) {
        if (concerns && !concerns(text.text))
            continue;
        for (const Drawn& other : texts)
            if (&other != &text && other.box.Meets(text.box))
                covered.push_back(text.what + " under text " + other.what);
        for (const Drawn& mark : marks)
            if (mark.box.Meets(text.box) &&
                (!mark.fill || mark.order > text.order || !mark.box.Holds(text.box)))
                covered.push_back(text.what + " under " + mark.what);
    }
    return covered;
}
