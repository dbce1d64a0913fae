#pragma once
// The drawing state that every drawing operation takes first: the device (not owned), the
// colours, the font id, size and style, and a small cache of face names behind hashed font
// ids. Plain functions set it up; shapes and texts draw with it (ShapeDrawing, TextDrawing).

#include "foundation/PStringFunctions.h"
#include "port/gui/DrawContext.h"

#include "ui/views/TextStyle.h"

#include <cstdint>
#include <memory>

namespace port::gui {
class OffscreenImage;
class PainterContext;
} // namespace port::gui

struct CPRGBColor;

struct EnvColor {
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;

    uint32_t ToRgb() const { return (uint32_t(red) << 16) | (uint32_t(green) << 8) | blue; }
};

struct EnvFontCacheEntry {
    int16_t fontId = 0;
    uint8_t faceName[33] = {};
};

constexpr int16_t kFontIdSystem = 0;
constexpr int16_t kFontIdGeneva = 1;
constexpr int16_t kFontIdArial = 2;
constexpr int16_t kFontCacheSize = 10;

struct CPGraphicEnv {
    port::gui::DrawContext* device = nullptr;
    EnvColor foreColor;
    EnvColor backColor;
    int16_t pen[3] = {0, 4, 1};
    int16_t fontId = 0;
    int16_t textSize = 0;
    int16_t textStyle = 0;
    int16_t textMode = 0;
    EnvFontCacheEntry fontCache[kFontCacheSize];
    int16_t fontCacheCount = 0;
};

// Construction and reset.
void InitGraphicEnv(CPGraphicEnv& env, port::gui::DrawContext* device);
void ResetGraphicEnv(CPGraphicEnv& env);
void ResetColors(CPGraphicEnv& env);
void SetTextStyle(CPGraphicEnv& env, int16_t fontId, int16_t size, int16_t style, int16_t mode);
void SetTextFace(CPGraphicEnv& env, int16_t style);

// Colours: channels from 0 to 65535; the environment keeps their high bytes.
void SetForeColor(CPGraphicEnv& env, int32_t red, int32_t green, int32_t blue);
void SetBackColor(CPGraphicEnv& env, int32_t red, int32_t green, int32_t blue);
void SetForeColor(CPGraphicEnv& env, const CPRGBColor& color);
void SetForeToSystemColor(CPGraphicEnv& env, int32_t index);
bool IsColorEnv(const CPGraphicEnv& env);
// Series colour of graphs: black without colour; entry index mod 13 and pattern 4 with it.
void GetGraphSerieColor(const CPGraphicEnv& env, int16_t index, bool colour, CPRGBColor& color,
                        int16_t& pattern);

// Fonts: ids 0 and 1 draw in "MS Sans Serif", 2 in "Arial", any other id is a 16-bit hash of
// a face name; documents store the ids.
int16_t FontIdFromName(ConstPStr name);
PStr FontNameFromId(int16_t fontId, PStr name);
// Pixel height of a text size: 8 -> 9, 9 and 10 -> 11, 12 -> 14.
int16_t FontPixelHeight(int16_t textSize);
// Makes the environment's font in `font` and selects it; answers the font selected before.
port::gui::FontSpec SelectEnvFont(CPGraphicEnv& env, port::gui::FontSpec& font);
port::gui::FontSpec SelectEnvFontObject(CPGraphicEnv& env, const port::gui::FontSpec& font);
int32_t FontSizeFromText(ConstPStr text);
PStr FontSizeToText(int16_t size, PStr text);

// An environment over the screen's fonts that draws nowhere: what measures texts before any
// device exists (a printout's page count lays out its lines as the preview's pages measure them).
class ScreenMeasuringEnv {
public:
    ScreenMeasuringEnv();
    ~ScreenMeasuringEnv();
    ScreenMeasuringEnv(const ScreenMeasuringEnv&) = delete;
    ScreenMeasuringEnv& operator=(const ScreenMeasuringEnv&) = delete;

    CPGraphicEnv& Env() { return mEnv; }

private:
    std::unique_ptr<port::gui::OffscreenImage> mNone;
    std::unique_ptr<port::gui::PainterContext> mDevice;
    CPGraphicEnv mEnv;
};

// The environment's font, selected for the length of one text operation.
class EnvFontScope {
public:
    explicit EnvFontScope(CPGraphicEnv& env);
    ~EnvFontScope();
    EnvFontScope(const EnvFontScope&) = delete;
    EnvFontScope& operator=(const EnvFontScope&) = delete;

private:
    CPGraphicEnv& mEnv;
    port::gui::FontSpec mPrevious;
    port::gui::FontSpec mFont;
};
