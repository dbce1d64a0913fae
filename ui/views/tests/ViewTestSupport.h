#pragma once
// Helpers of the view tests: an environment over a recorder or an image, and a top-level
// window to hold views.

#include "foundation/Str255.h"
#include "port/gui/OffscreenImage.h"
#include "port/gui/PainterContext.h"
#include "port/gui/RecordingContext.h"
#include "port/gui/ViewWindow.h"
#include "ui/views/CPGraphicEnv.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

// A graphic environment over a recorder, reset as a view's drawing would be.
struct RecordedEnv {
    port::gui::RecordingContext device;
    CPGraphicEnv env;

    RecordedEnv()
    {
        InitGraphicEnv(env, &device);
        ResetGraphicEnv(env);
    }
};

// A graphic environment over a white image.
struct ImageEnv {
    port::gui::OffscreenImage image;
    port::gui::PainterContext device;
    CPGraphicEnv env;

    ImageEnv(int32_t width, int32_t height) : image(width, height), device(image)
    {
        InitGraphicEnv(env, &device);
        ResetGraphicEnv(env);
    }
    uint32_t At(int32_t x, int32_t y) const { return image.Pixel(x, y); }
};

// The texts drawn on an image in the screen's fonts, as measured and cut there (UTF-8).
struct TextsDrawnContext : port::gui::PainterContext {
    using PainterContext::PainterContext;
    void DrawText(int32_t x, int32_t top, std::string_view text, uint32_t rgb) override
    {
        texts.push_back(Str255::FromBytes(text).ToUtf8());
        PainterContext::DrawText(x, top, text, rgb);
    }
    void DrawKeptText(int32_t x, int32_t top, std::string_view text, uint32_t rgb) override
    {
        texts.push_back(Str255::FromBytes(text).ToUtf8());
        PainterContext::DrawKeptText(x, top, text, rgb);
    }
    std::vector<std::string> texts;
};

// Each text drawn on an image in the screen's fonts with where it starts, its top and the
// width it is drawn (UTF-8).
struct PlacedTextsContext : port::gui::PainterContext {
    using PainterContext::PainterContext;
    struct Placed {
        int32_t x, top, width;
        std::string text;
    };
    void DrawText(int32_t x, int32_t top, std::string_view text, uint32_t rgb) override
    {
        placed.push_back({x, top, TextWidth(text), Str255::FromBytes(text).ToUtf8()});
        PainterContext::DrawText(x, top, text, rgb);
    }
    void DrawKeptText(int32_t x, int32_t top, std::string_view text, uint32_t rgb) override
    {
        placed.push_back({x, top, KeptTextWidth(text), Str255::FromBytes(text).ToUtf8()});
        PainterContext::DrawKeptText(x, top, text, rgb);
    }
    std::vector<Placed> placed;
};

// The top-level window that test views live in.
inline std::unique_ptr<port::gui::ViewWindow> MakeTopWindow(int32_t width = 800, int32_t height = 600)
{
    return std::make_unique<port::gui::ViewWindow>(nullptr, port::gui::DeviceRect{0, 0, width, height},
                                                   nullptr);
}
