/*
 * Cuts a page rectangle into header, content and footer, and draws one centred line of text in
 * each of the two bands. The line starts as a string table entry whose numbered placeholders are
 * filled in turn, and is drawn at a baseline counted up from the band's bottom. Both draw calls
 * set the text style themselves, so they do not depend on what was drawn before.
 */
#include "ui/views/CPPrintBands.h"

#include "foundation/DateFunctions.h"
#include "foundation/NumberDateTexts.h"
#include "foundation/Str255.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPPrintDoc.h"
#include "ui/views/CPPrintPage.h"
#include "ui/views/TextDrawing.h"

#include <string>

namespace {

constexpr int16_t kBandsList = 366;
constexpr int16_t kTextHeader = 1; // 36601 "^1 - ^2"
constexpr int16_t kTextExtra = 2;  // 36602 " [^4]"
constexpr int16_t kTextFooter = 3; // 36603 "Page ^1/^2"
constexpr int16_t kHeaderBaseline = 8;
constexpr int16_t kFooterBaseline = 3;

void SetBandStyle(CPGraphicEnv& env)
{
    ResetGraphicEnv(env);
    SetTextStyle(env, 1, 9, 0, 0);
}

} // namespace

void GetPrintHeaderRect(const Rect& pageRect, Rect& band)
{
    band = pageRect;
    band.bottom = int16_t(pageRect.top + kPrintHeaderHeight);
}

void GetPrintFooterRect(const Rect& pageRect, Rect& band)
{
    band = pageRect;
    band.top = int16_t(pageRect.bottom - kPrintFooterHeight);
}

Rect GetPrintContentRect(const Rect& pageRect)
{
    // A page from 0 to 770 has its content from 21 to 750, meeting both bands without a gap.
    Rect content = pageRect;
    content.top = int16_t(content.top + kPrintHeaderHeight);
    content.bottom = int16_t(content.bottom - kPrintFooterHeight);
    return content;
}

void DrawPrintHeader(CPGraphicEnv& env, const Rect& band, ConstPStr title, ConstPStr extra)
{
    DrawPrintHeader(env, band, title, extra, nullptr);
}

void DrawPrintHeader(CPGraphicEnv& env, const Rect& band, ConstPStr title, ConstPStr extra, ConstPStr second)
{
    // Read once, so that date and time belong to the same moment.
    const int32_t now = GetCurrentDateTime();
    SetBandStyle(env);
    Str255 text = Str255::FromStringTable(kBandsList, kTextHeader);
    Str255 piece;
    ReplacePlaceholder(text.GetPtr(), 1, title);
    ReplacePlaceholder(text.GetPtr(), 2, DateToShortText(now, piece.GetPtr()));
    ReplacePlaceholder(text.GetPtr(), 3, TimeToText(now, piece.GetPtr()));
    for (ConstPStr note : {extra, second}) {
        // A null note adds no brackets; an empty one that is not null still gets them.
        if (note == nullptr)
            continue;
        // The bracket is appended only now, after the previous note has filled its own ^4, so the
        // two notes can share one placeholder number.
        std::string whole(text.View());
        whole += Str255::FromStringTable(kBandsList, kTextExtra).View();
        text = Str255::FromBytes(whole);
        ReplacePlaceholder(text.GetPtr(), 4, note);
    }
    DrawStringCentered(env, band.left, band.right, int16_t(band.bottom - kHeaderBaseline), text.GetPtr());
}

void DrawPrintFooter(CPPrintDoc* job, CPPrintPage* page, CPGraphicEnv& env, const Rect& band)
{
    SetBandStyle(env);
    Str255 text = Str255::FromStringTable(kBandsList, kTextFooter);
    Str255 number;
    ReplacePlaceholder(text.GetPtr(), 1,
                       IntegerToPString(page != nullptr ? page->GetNumber() : 1, number.GetPtr()));
    ReplacePlaceholder(text.GetPtr(), 2,
                       IntegerToPString(job != nullptr ? job->GetPageCount() : 1, number.GetPtr()));
    // The baseline 3 points above the band's bottom, where the page ends: the drawing layer puts
    // it one unit below the row it is given, which would leave the text's descent past the page.
    DrawStringCentered(env, band.left, band.right, int16_t(band.bottom - kFooterBaseline - 1), text.GetPtr());
}
