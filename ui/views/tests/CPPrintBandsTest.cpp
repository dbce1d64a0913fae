// The printed page's header and footer bands.

#include "ui/views/CPPrintBands.h"
#include "foundation/DateFunctions.h"
#include "foundation/Str255.h"
#include "ui/views/CPPrintDoc.h"
#include "ui/views/CPPrintPage.h"
#include "ui/views/tests/ViewTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Today()
{
    Str255 date;
    DateToShortText(GetCurrentDateTime(), date.GetPtr());
    return date.ToUtf8();
}

// The text the header band draws for a title and an extra text (empty: none).
std::string Header(const std::string& title, const char* extra = nullptr)
{
    RecordedEnv recorded;
    const Str255 titleText = Str255::FromUtf8(title);
    const Str255 extraText = Str255::FromUtf8(extra != nullptr ? extra : "");
    DrawPrintHeader(recorded.env, Rect{0, 0, 21, 500}, titleText.GetPtr(),
                    extra != nullptr ? extraText.GetPtr() : nullptr);
    const auto texts = recorded.device.CallsNamed("DrawText");
    return texts.size() == 1 ? texts[0].text : "";
}

} // namespace

TEST(CPPrintBands, BandsAndContent)
{
    const Rect page{10, 20, 810, 620};
    Rect header;
    Rect footer;
    GetPrintHeaderRect(page, header);
    GetPrintFooterRect(page, footer);
    EXPECT_EQ(header, (Rect{10, 20, 31, 620}));
    EXPECT_EQ(footer, (Rect{790, 20, 810, 620}));
    const Rect content = GetPrintContentRect(page);
    EXPECT_EQ(content, (Rect{31, 20, 790, 620}));
    EXPECT_EQ((page.bottom - page.top) - (content.bottom - content.top), 41);
}

TEST(CPPrintBands, HeaderTexts)
{
    EXPECT_EQ(Header("Famille"), "Famille - " + Today());
    EXPECT_EQ(Header(""), " - " + Today());
    EXPECT_EQ(Header("Famille", "Feuille de base"), "Famille - " + Today() + " [Feuille de base]");
    // A title holding "^2" gets the date in its own text; the header's own stays.
    EXPECT_EQ(Header("a^2"), "a" + Today() + " - ^2");
    // A long title: the whole stays within 255 characters.
    EXPECT_EQ(Header(std::string(250, 'x'), "Feuille").size(), 255u);
}

TEST(CPPrintBands, FooterNumbersEveryPageOfTheGrid)
{
    CPPrintDoc job(nullptr, nullptr, 3, 2, 1, 6);
    for (int16_t number : {1, 4, 6}) {
        RecordedEnv recorded;
        CPPrintPage page(&recorded.env, number, 1, 1);
        DrawPrintFooter(&job, &page, recorded.env, Rect{780, 0, 800, 500});
        const auto texts = recorded.device.CallsNamed("DrawText");
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, "Page " + std::to_string(number) + "/6");
    }
}
