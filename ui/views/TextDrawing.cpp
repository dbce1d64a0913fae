/*
 * Draws, measures, shortens and wraps Pascal strings on the device of a CPGraphicEnv. The drawing
 * functions share one path: return if there is no device, select the font through EnvFontScope,
 * work out a top-left corner and hand it to DrawAt. Shortening, marking, shrinking and wrapping
 * hold no font themselves; they ask StringWidth again after each change, so they follow the font
 * the environment has at that moment. ShrinkTextToWidth is the one that changes the environment's
 * text size and leaves it changed.
 */
#include "ui/views/TextDrawing.h"

#include "foundation/Str255.h"
#include "port/gui/DrawContext.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/TextWrapping.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr uint8_t kEllipsis[] = {3, '.', '.', '.'};

// Reads the font selected on the device, so the caller must already hold an EnvFontScope.
int32_t Ascent(CPGraphicEnv& env)
{
    int32_t ascent = 0, descent = 0;
    env.device->GetFontMetrics(ascent, descent);
    return ascent;
}

// Draws with the cell's top-left at (x, top); the pen ends at the text's right end.
void DrawAt(CPGraphicEnv& env, int32_t x, int32_t top, ConstPStr text)
{
    std::string_view characters = PStringView(text);
    env.device->DrawText(x, top, characters, env.foreColor.ToRgb());
    env.device->MoveTo(x + env.device->TextWidth(characters), top);
}

// Adds as many dots as the length byte leaves room for, so the count cannot pass kPStringMax on a
// nearly full string.
void AppendEllipsis(PStr text)
{
    const int room = std::min(3, kPStringMax - text[0]);
    for (int i = 0; i < room; ++i)
        text[++text[0]] = '.';
}

} // namespace

int16_t StringWidth(CPGraphicEnv& env, ConstPStr text)
{
    // Without a device a text measures 0, so for a width of 0 or more the shortening loops below
    // keep it whole.
    if (!env.device)
        return 0;
    EnvFontScope scope(env);
    return int16_t(env.device->TextWidth(PStringView(text)));
}

void DrawString(CPGraphicEnv& env, int16_t h, int16_t v, ConstPStr text)
{
    if (!env.device)
        return;
    EnvFontScope scope(env);
    // v is the baseline while DrawAt takes the top: with an ascent of 12, v = 20 gives a top of 20
    // + 1 - 12 = 9.
    DrawAt(env, h, v + 1 - Ascent(env), text);
}

void DrawStringAtPen(CPGraphicEnv& env, ConstPStr text)
{
    if (!env.device)
        return;
    EnvFontScope scope(env);
    int32_t h = 0, v = 0;
    env.device->GetPenPosition(h, v);
    // The pen's v is used as the top, without the ascent, because DrawAt leaves the pen at the top
    // right of what it drew. Calls in a row thus continue on one line.
    DrawAt(env, h, v, text);
}

void DrawStringCentered(CPGraphicEnv& env, int16_t h1, int16_t h2, int16_t v, ConstPStr text)
{
    if (!env.device)
        return;
    EnvFontScope scope(env);
    const int32_t width = env.device->TextWidth(PStringView(text));
    // Between 10 and 110, a text 40 wide starts at (120 - 40) / 2 = 40 and ends at 80. A wider
    // text than the span sticks out on both sides.
    DrawAt(env, (h1 + h2 - width) / 2, v + 1 - Ascent(env), text);
}

void DrawStringRight(CPGraphicEnv& env, int16_t h, int16_t v, ConstPStr text)
{
    if (!env.device)
        return;
    EnvFontScope scope(env);
    const int32_t width = env.device->TextWidth(PStringView(text));
    DrawAt(env, h - width, v + 1 - Ascent(env), text);
}

void DrawTextInBox(CPGraphicEnv& env, uint8_t hAlign, int16_t left, int16_t right, uint8_t vAlign,
                   int16_t top, int16_t bottom, ConstPStr text)
{
    if (!env.device)
        return;
    EnvFontScope scope(env);
    const int32_t width = env.device->TextWidth(PStringView(text));
    int32_t ascent = 0, descent = 0;
    env.device->GetFontMetrics(ascent, descent);
    int32_t x = left;
    if (hAlign == kBoxAlignRight)
        x = right - width;
    else if (hAlign == kBoxAlignCentre)
        x = (left + right) / 2 - width / 2;
    // y is a baseline and starts at the bottom edge, which stays in force when vAlign is neither
    // top nor centre.
    int32_t y = bottom;
    if (vAlign == kBoxAlignTop)
        y = top + ascent;
    else if (vAlign == kBoxAlignCentre)
        y = (top + bottom) / 2 + ascent / 2 - descent / 2;
    // For a box from 0 to 20 with ascent 12 and descent 4, the centred baseline is 10 + 6 - 2 =
    // 14, so the text's top is 2. Unlike the baseline functions this adds no pixel downwards, but
    // it adds one to the right.
    DrawAt(env, x + 1, y - ascent, text);
}

PStr TruncateToWidth(CPGraphicEnv& env, PStr text, int16_t width, int32_t, bool ellipsis)
{
    // The dots' width is reserved from the start, even for a text that would fit without them: 48
    // pixels of text with 6 of dots is cut at a width of 50, where TruncateEndToWidth leaves it
    // whole.
    const int16_t extra = ellipsis ? StringWidth(env, kEllipsis) : 0;
    bool cut = false;
    while (text[0] > 0 && StringWidth(env, text) + extra > width) {
        --text[0];
        cut = true;
    }
    if (cut && ellipsis)
        AppendEllipsis(text);
    return text;
}

PStr TruncateEndToWidth(CPGraphicEnv& env, PStr text, int16_t width, int32_t, bool ellipsis)
{
    // The whole text is tried first, so the room for dots is taken off only once a cut is certain.
    if (StringWidth(env, text) <= width)
        return text;
    if (!ellipsis) {
        while (text[0] > 0 && StringWidth(env, text) > width)
            --text[0];
        return text;
    }
    const int16_t extra = StringWidth(env, kEllipsis);
    while (text[0] > 0 && StringWidth(env, text) + extra > width)
        --text[0];
    AppendEllipsis(text);
    return text;
}

PStr TruncateStartToWidth(CPGraphicEnv& env, PStr text, int16_t width)
{
    int start = 0;
    const int length = text[0];
    uint8_t work[256];
    std::memcpy(work, text, size_t(length) + 1);
    // Drops characters from the front until the rest fits. Each round copies the tail from the
    // untouched text, so text must not change before the loop ends: "12345" with start = 2 gives
    // length 3 and "345".
    while (work[0] > 0 && StringWidth(env, work) > width) {
        ++start;
        work[0] = uint8_t(length - start);
        std::memmove(work + 1, text + 1 + start, work[0]);
    }
    std::memcpy(text, work, size_t(work[0]) + 1);
    return text;
}

bool IsFigureText(ConstPStr text)
{
    constexpr uint8_t kNoBreakSpace = 0xA0;
    bool digit = false;
    for (int i = 1; i <= text[0]; ++i) {
        const uint8_t c = text[i];
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c != '-' && c != '+' && c != ',' && c != '.' && c != ' ' && c != '\'' && c != '%' &&
                 c != kNoBreakSpace)
            return false;
    }
    // A text of signs and separators alone, such as "-", is no figure, nor is an empty one. "1
    // 234,50" is one; "12 EUR" stops at the E.
    return digit;
}

// Adds marks until one is too wide and takes that one back; if not even one fits, the text ends
// empty. The marks may outnumber the figure's characters, so the buffer must hold kPStringMax
// characters whatever the text's length was.
void MarkFigureTooWide(CPGraphicEnv& env, PStr text, int16_t width)
{
    text[0] = 0;
    while (text[0] < kPStringMax) {
        text[text[0] + 1] = '#';
        ++text[0];
        if (StringWidth(env, text) > width) {
            --text[0];
            return;
        }
    }
}

void ShrinkTextToWidth(CPGraphicEnv& env, ConstPStr text, int16_t width)
{
    constexpr int16_t kSmallestSize = 4;
    // The smaller size stays in the environment for the drawing that follows; a caller that needs
    // the former size must set it again.
    while (env.textSize > kSmallestSize && StringWidth(env, text) > width)
        SetTextStyle(env, env.fontId, int16_t(env.textSize - 1), env.textStyle, env.textMode);
}

int16_t GetFontHeight(CPGraphicEnv& env)
{
    const int16_t height = FontPixelHeight(env.textSize);
    // Falls back on the text size itself when FontPixelHeight answers 0. No device is needed here.
    return height != 0 ? height : env.textSize;
}

int16_t GetFontAscent(CPGraphicEnv& env)
{
    if (!env.device)
        return 0;
    EnvFontScope scope(env);
    return int16_t(Ascent(env));
}

int16_t GetFontDescent(CPGraphicEnv& env)
{
    if (!env.device)
        return 0;
    EnvFontScope scope(env);
    int32_t ascent = 0, descent = 0;
    env.device->GetFontMetrics(ascent, descent);
    return int16_t(descent);
}

std::vector<std::string> WrapTextAtWords(CPGraphicEnv& env, std::string_view text, int16_t room,
                                         int16_t breakPast)
{
    const auto width = [&](const std::string& line) {
        return StringWidth(env, Str255::FromBytes(line).GetPtr());
    };
    std::vector<std::string> lines;
    std::string line;
    // A word too wide for a line of its own: its letters up to the room on each line, the rest
    // left to go on with.
    auto breakWord = [&](std::string word) {
        // With a room of 50 and breakPast 54, a word of 52 pixels stays whole. One of twelve
        // 10-pixel letters gives two lines of five and returns the last two letters.
        if (breakPast <= 0 || width(word) <= breakPast)
            return word;
        while (word.size() > 1 && width(word) > room) {
            // At least one letter goes on each line, even if it is wider than the room; otherwise
            // the word would not get shorter and the loop would not end.
            size_t fits = 1;
            while (fits + 1 < word.size() && width(word.substr(0, fits + 1)) <= room)
                ++fits;
            lines.push_back(word.substr(0, fits));
            word.erase(0, fits);
        }
        return word;
    };
    ForEachWord(text, [&](std::string_view piece, bool spaced) {
        const std::string word(piece);
        // A piece that follows a ':' directly is joined without a space, and a line's first word
        // drops the space before it.
        const std::string longer = line.empty() ? word : line + (spaced ? " " : "") + word;
        if (width(longer) <= room) {
            line = longer;
            return;
        }
        // The finished line must be stored before breakWord runs, since that appends its own
        // pieces to lines.
        if (!line.empty())
            lines.push_back(line);
        line = breakWord(word);
    });
    // An empty text, or one of spaces only, still gives one empty line.
    if (!line.empty() || lines.empty())
        lines.push_back(line);
    return lines;
}
