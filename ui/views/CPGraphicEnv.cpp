/*
 * Keeps the colours and font choice that drawing calls carry with them, and turns them into device
 * fonts and RGB values. Setters only write fields of the environment; the device hears of a font
 * when SelectEnvFont builds a FontSpec from those fields and selects it. A font id is either one
 * of three fixed numbers or a hash of a face name, so going back from id to name means hashing
 * family names until one matches. Two memories shorten that search: a small cache in the
 * environment and a map shared by the whole program. EnvFontScope wraps the selection so that the
 * former font returns afterwards.
 */
#include "ui/views/CPGraphicEnv.h"

#include "foundation/CPRGBColor.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/StoredFormatReaders.h"
#include "port/gui/OffscreenImage.h"
#include "port/gui/PainterContext.h"
#include "port/gui/SystemColors.h"
#include "port/sys/Collation.h"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>

namespace {

constexpr std::string_view kFaceSansSerif = "MS Sans Serif";
constexpr std::string_view kFaceArial = "Arial";
constexpr int16_t kGraphSeriePattern = 4;

// Red, green and blue in percent of full intensity; GetGraphSerieColor scales them to 65535.
constexpr std::array<std::array<uint32_t, 3>, 13> kGraphSeriePercents = {{
    {35, 9, 73},
    {9, 13, 80},
    {18, 55, 13},
    {100, 92, 9},
    {100, 46, 9},
    {93, 9, 12},
    {42, 9, 69},
    {27, 9, 78},
    {9, 46, 20},
    {36, 64, 20},
    {100, 80, 9},
    {100, 57, 9},
    {94, 12, 11},
}};

// The mask drops anything above 16 bits, so 65535 gives 255 but 65536 wraps round to 0.
EnvColor HighBytes(int32_t red, int32_t green, int32_t blue)
{
    return {uint8_t((red >> 8) & 0xFF), uint8_t((green >> 8) & 0xFF), uint8_t((blue >> 8) & 0xFF)};
}

uint8_t Low7(uint8_t c)
{
    return c & 0x7F;
}

// The first family whose hashed name is the wanted id, as the enumeration meets them.
bool FindFamilyOfId(const std::vector<std::string>& families, int16_t fontId, std::string& face)
{
    for (const std::string& family : families) {
        // A Pascal string keeps its length in one byte, so a longer name could not be hashed
        // whole.
        if (family.size() > 255)
            continue;
        uint8_t name[256];
        SetPString(name, family);
        if (FontIdFromName(name) == fontId) {
            face = family;
            return true;
        }
    }
    return false;
}

// The family of a hashed id among the installed families, looked for once in the program's run
// (found or not): every text measured or drawn selects its font, and a face that is not
// installed (the platform's default draws it) would walk and hash every family each time.
bool FindInstalledFamilyOfId(int16_t fontId, std::string& face)
{
    static std::unordered_map<int16_t, std::string> looked;
    // An empty string in the map stands for "searched and not found", which spares the walk on
    // later calls for that id as well.
    auto [at, added] = looked.try_emplace(fontId);
    if (added && !FindFamilyOfId(port::gui::InstalledFontFamilies(), fontId, at->second))
        at->second.clear();
    if (at->second.empty())
        return false;
    face = at->second;
    return true;
}

// The shared map knows only the installed families, so a device with a list of its own is searched
// directly, on each call.
bool FindDeviceFamilyOfId(port::gui::DrawContext& device, int16_t fontId, std::string& face)
{
    return device.ListsInstalledFamilies() ? FindInstalledFamilyOfId(fontId, face)
                                           : FindFamilyOfId(device.FontFamilies(), fontId, face);
}

} // namespace

// Also empties the font cache and leaves the text size at 0, which FontPixelHeight turns into 1
// pixel; set a text style or reset the environment before drawing text.
void InitGraphicEnv(CPGraphicEnv& env, port::gui::DrawContext* device)
{
    env = CPGraphicEnv{};
    env.device = device;
}

void ResetColors(CPGraphicEnv& env)
{
    env.foreColor = {0, 0, 0};
    env.backColor = {255, 255, 255};
    env.pen[0] = 0;
}

// The device and the font cache survive this reset, unlike in InitGraphicEnv, and of the pen only
// the first entry is set.
void ResetGraphicEnv(CPGraphicEnv& env)
{
    ResetColors(env);
    env.fontId = 0;
    env.textSize = 12;
    env.textStyle = 0;
    env.textMode = 0;
}

void SetTextStyle(CPGraphicEnv& env, int16_t fontId, int16_t size, int16_t style, int16_t mode)
{
    env.fontId = fontId;
    env.textSize = size;
    env.textStyle = style;
    env.textMode = mode;
}

void SetTextFace(CPGraphicEnv& env, int16_t style)
{
    env.textStyle = style;
}

void SetForeColor(CPGraphicEnv& env, int32_t red, int32_t green, int32_t blue)
{
    env.foreColor = HighBytes(red, green, blue);
}

void SetBackColor(CPGraphicEnv& env, int32_t red, int32_t green, int32_t blue)
{
    env.backColor = HighBytes(red, green, blue);
}

void SetForeColor(CPGraphicEnv& env, const CPRGBColor& color)
{
    SetForeColor(env, int32_t(color.red), int32_t(color.green), int32_t(color.blue));
}

void SetForeToSystemColor(CPGraphicEnv& env, int32_t index)
{
    const uint32_t rgb = port::gui::GetSystemColor(index);
    // The colour is packed as 0xRRGGBB and each cast keeps the lowest byte: 0x336699 gives 51,
    // 102, 153.
    env.foreColor = {uint8_t(rgb >> 16), uint8_t(rgb >> 8), uint8_t(rgb)};
}

bool IsColorEnv(const CPGraphicEnv& env)
{
    return env.device && env.device->BitsPerPixel() >= 8;
}

void GetGraphSerieColor(const CPGraphicEnv&, int16_t index, bool colour, CPRGBColor& color, int16_t& pattern)
{
    // Without colour the caller's pattern stays as it was.
    if (!colour) {
        color = {0, 0, 0};
        return;
    }
    pattern = kGraphSeriePattern;
    // Negative indexes share entry 0. Index 14 takes entry 1, {9, 13, 80}, which becomes 5898,
    // 8519, 52428 after the integer division.
    const auto& entry = kGraphSeriePercents[size_t(std::max<int16_t>(index, 0) % 13)];
    color = {entry[0] * 65535 / 100, entry[1] * 65535 / 100, entry[2] * 65535 / 100};
}

// Packs three parts into 16 bits: 5 from the first character, 6 from one further character and 5
// from a sum. "Courier" gives 4096 + 1728 + 29 = 5853. Documents store the result, so any change
// to the arithmetic would detach their ids from the faces. Different names can share an id; the
// search then takes the first family it meets.
int16_t FontIdFromName(ConstPStr name)
{
    const std::string_view text = PStringView(name);
    if (port::CompareText(text, kFaceArial, false) == 0)
        return kFontIdArial;
    if (port::CompareText(text, "Geneva", false) == 0)
        return kFontIdGeneva;
    if (port::CompareText(text, "System", false) == 0)
        return kFontIdSystem;
    const int n = int(text.size());
    if (n == 0)
        return 0;
    auto c = [&](int i) { return uint8_t(text[size_t(i - 1)]); };

    uint32_t a = Low7(c(1));
    // The offsets bring digits, capitals and small letters to multiples of 32, so "A" and "a" both
    // give 0 here.
    a += a <= 57 ? 80 : (a <= 90 ? 63 : 31);
    const uint32_t first = (a % 32) << 11;

    int last = 0;
    for (int i = n; i >= 1; --i)
        if (c(i) == ' ') {
            last = i;
            break;
        }
    // A trailing space does not start a last word; such a name is hashed like one without spaces.
    const bool hasLastWord = last > 0 && last < n;

    uint32_t b = Low7(hasLastWord ? c(last + 1) : c(n));
    b += b <= 57 ? 17 : (b <= 90 ? 10 : 4);
    const uint32_t second = (b % 64) << 5;

    // The sum starts from the length of the whole name but adds only the last word's characters,
    // or all but the first character when there is no last word.
    uint32_t s = uint32_t(n);
    for (int i = hasLastWord ? last + 1 : 2; i <= n; ++i)
        s += c(i);
    const uint32_t third = s % 32;
    // First parts of 16 and above set the top bit, so names from "Q" onwards get negative ids.
    return int16_t(uint16_t(first + second + third));
}

PStr FontNameFromId(int16_t fontId, PStr name)
{
    if (fontId == kFontIdArial)
        return SetPString(name, kFaceArial);
    // Written first as the fallback, so an id that matches no installed family still yields a
    // usable name.
    SetPString(name, kFaceSansSerif);
    if (fontId == kFontIdSystem || fontId == kFontIdGeneva)
        return name;
    std::string face;
    if (FindInstalledFamilyOfId(fontId, face))
        SetPString(name, face);
    return name;
}

int16_t FontPixelHeight(int16_t textSize)
{
    if (textSize <= 8)
        return int16_t(textSize + 1);
    if (textSize <= 10)
        return 11;
    return int16_t(textSize + 2);
}

port::gui::FontSpec SelectEnvFont(CPGraphicEnv& env, port::gui::FontSpec& font)
{
    font = port::gui::FontSpec{};
    font.pixelHeight = FontPixelHeight(env.textSize);
    font.bold = (env.textStyle & kTextStyleBold) != 0;
    font.italic = (env.textStyle & kTextStyleItalic) != 0;
    font.underline = (env.textStyle & kTextStyleUnderline) != 0;
    if (env.fontId == kFontIdSystem || env.fontId == kFontIdGeneva) {
        font.face = kFaceSansSerif;
    } else if (env.fontId == kFontIdArial) {
        font.face = kFaceArial;
    } else {
        auto cached =
            std::find_if(env.fontCache, env.fontCache + env.fontCacheCount,
                         [&](const EnvFontCacheEntry& entry) { return entry.fontId == env.fontId; });
        if (cached != env.fontCache + env.fontCacheCount) {
            font.face = std::string(PStringView(cached->faceName));
        } else if (env.device && FindDeviceFamilyOfId(*env.device, env.fontId, font.face) &&
                   env.fontCacheCount < kFontCacheSize) {
            EnvFontCacheEntry& entry = env.fontCache[env.fontCacheCount++];
            entry.fontId = env.fontId;
            // The entry has 33 bytes, one for the length and 32 for characters.
            SetPString(entry.faceName, std::string_view(font.face).substr(0, 32));
        }
    }
    return SelectEnvFontObject(env, font);
}

port::gui::FontSpec SelectEnvFontObject(CPGraphicEnv& env, const port::gui::FontSpec& font)
{
    // Without a device nothing is selected and a default FontSpec is the answer.
    if (!env.device)
        return {};
    return env.device->SelectFont(font);
}

int32_t FontSizeFromText(ConstPStr text)
{
    return stored::PStringToInteger(text);
}

PStr FontSizeToText(int16_t size, PStr text)
{
    return IntegerToPString(size, text);
}

// The image must exist before the context that paints on it; the members' declaration order
// ensures this and destroys them in reverse.
ScreenMeasuringEnv::ScreenMeasuringEnv()
    : mNone(std::make_unique<port::gui::OffscreenImage>()),
      mDevice(std::make_unique<port::gui::PainterContext>(*mNone))
{
    InitGraphicEnv(mEnv, mDevice.get());
}

// Defined here because the header only declares the image and context types, and unique_ptr needs
// them complete to delete them.
ScreenMeasuringEnv::~ScreenMeasuringEnv() = default;

EnvFontScope::EnvFontScope(CPGraphicEnv& env) : mEnv(env)
{
    mPrevious = SelectEnvFont(env, mFont);
}

// Scopes on one environment must end in reverse order of their start, and the environment must
// outlive them.
EnvFontScope::~EnvFontScope()
{
    SelectEnvFontObject(mEnv, mPrevious);
}
