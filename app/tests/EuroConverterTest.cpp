// The euro converter: conversion while typing, the characters it takes, its fixed size, one
// converter at a time, its settings and place kept by the group, damaged settings, and its
// closing with the group.

#include "app/euroconverter/VRLMFCEuroConverter.h"
#include "app/tests/AppFixture.h"
#include "foundation/NumberDateTexts.h"
#include "model/account/AccountRecords.h"
#include "model/group/GroupResourceSets.h"
#include "model/group/VRLContainer.h"
#include "port/gui/ComboControl.h"
#include "port/gui/EditControl.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/MdiWindow.h"
#include "port/sys/Beep.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace {

constexpr FourCharCode kEUR = FourCharLo("EUR ");
constexpr FourCharCode kUSD = FourCharLo("USD ");

class EuroConverter : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE(Start());
        ASSERT_NE(CurrentGroupe, nullptr);
        port::gui::EnsureApplication();
        port::SetBeepHook([this] { ++mBeeps; });
        Devise dollar;
        dollar.rate = 0.8;
        SetPString(dollar.name, "Dollar US");
        Str255 code = Str255::FromUtf8("USD");
        if (!CurrentGroupe->GetDevisesSet().NameExists(code))
            CurrentGroupe->GetDevisesSet().AddRecord(CurrentGroupe->GetDevisesSet().NewUniqueId(), code,
                                                     dollar, nullptr);
        EuroConverterPrefs prefs;
        InitConversion(prefs);
        prefs.fromCurrency = kEUR;
        prefs.toCurrency = kUSD;
        CurrentGroupe->SetEuroConverterPrefs(prefs);
    }
    void TearDown() override
    {
        port::SetBeepHook(nullptr);
        AppFixture::TearDown();
    }
    static std::string Text(bool top) { return TheEuroConverter->GetField(top).GetControl().GetText(); }
    static std::string Converted(double amount)
    {
        const double value =
            CurrentGroupe->ConvertFromReference(kUSD, CurrentGroupe->ConvertToReference(kEUR, amount));
        Str255 text;
        NumberToPString(value, text.GetPtr(), uint16_t(CurrentGroupe->GetAmountDecimals()),
                        CurrentGroupe->GetUseThousandsSeparator());
        return std::string(text.View());
    }
    static void Type(bool top, const char* characters)
    {
        for (const char* c = characters; *c != 0; ++c)
            TheEuroConverter->GetField(top).GetControl().Type(uint8_t(*c));
    }
    static void Open() { TheMainFrame->ObeyCommand(kCmdEuroConverter); }

    int mBeeps = 0;
};

} // namespace

// Each key converts the line's text as every typed amount reads; the point typed from the
// keyboard's main row is the decimal comma ("12.5" shows and reads 12,5), blanks group
// thousands. A text that is no amount shows as typed and has no result beside it, never the
// result of the text before it.
TEST_F(EuroConverter, ConvertsAtEachKeyByTheAmountRule)
{
    EXPECT_TRUE(Enabled(kCmdEuroConverter));
    Open();
    ASSERT_NE(TheEuroConverter, nullptr);
    EXPECT_EQ(Text(true), "0,00");
    const struct {
        const char* typed;
        const char* shown; // the text after each key, as typed
        bool read;
        double amount;
    } cases[] = {
        {"1.500", "1,500", true, 1.5},          {"1 500", "1 500", true, 1500.0},
        {"1 500.50", "1 500,50", true, 1500.5}, {"12,5", "12,5", true, 12.5},
        {"12.50", "12,50", true, 12.5},         {"12.5", "12,5", true, 12.5},
        {"1.500,50", "1,500,50", false, 0.0},   {"1e3", "1e3", false, 0.0},
        {"12,5a", "12,5a", false, 0.0},         {"abc", "abc", false, 0.0},
        {"12,50 EUR", "12,50 EUR", false, 0.0}, {"-12", "-12", true, -12.0},
        {"12,505", "12,505", false, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // A result first, so that a text read as nothing cannot leave it standing.
        TheEuroConverter->GetField(true).GetControl().SetText("");
        Type(true, "7");
        ASSERT_EQ(Text(false), Converted(7.0));
        TheEuroConverter->GetField(true).GetControl().SelectAll();
        Type(true, c.typed);
        EXPECT_EQ(Text(true), c.shown);
        EXPECT_EQ(Text(false), c.read ? Converted(c.amount) : std::string());
        EXPECT_TRUE(TheEuroConverter->GetArrow().GetDirection());
    }
    EXPECT_EQ(mBeeps, 0);

    // The keypad's decimal key types the comma; Backspace converts what is left.
    TheEuroConverter->GetField(true).GetControl().SetText("");
    Type(true, "12");
    TheEuroConverter->GetField(true).GetControl().TypeKeypadDecimal();
    Type(true, "5");
    EXPECT_EQ(Text(true), "12,5");
    EXPECT_EQ(Text(false), Converted(12.5));
    Type(true, "e");
    EXPECT_EQ(Text(false), "");
    Type(true, "\b");
    EXPECT_EQ(Text(true), "12,5");
    EXPECT_EQ(Text(false), Converted(12.5));

    // Tab moves to the other line; the bottom line then converts upwards.
    Type(true, "\t");
    EXPECT_EQ(Text(true), "12,5");
    TheEuroConverter->GetField(false).GetControl().SetText("");
    Type(false, "8");
    EXPECT_FALSE(TheEuroConverter->GetArrow().GetDirection());
    EXPECT_EQ(TheEuroConverter->GetSettings().flag, 0);
}

TEST_F(EuroConverter, KeepsItsSizeAndIsOpenedOnce)
{
    Open();
    VRLMFCEuroConverter* first = TheEuroConverter;
    ASSERT_NE(first, nullptr);
    CPWindow* window = first->GetWindow();
    // A tool window kept above the others.
    EXPECT_TRUE(window->GetPlatformWindow()->StaysOnTop());
    window->SetFrame(Rect{10, 10, 400, 600});
    window->SetMaximized(true);
    WindowPlacement placement;
    window->GetPlacement(placement);
    EXPECT_EQ(placement.normal.Width(), kEuroConverterWidth);
    EXPECT_EQ(placement.normal.Height(), kEuroConverterHeight);
    EXPECT_EQ(placement.showCommand, kShowNormal);
    Open();
    EXPECT_EQ(TheEuroConverter, first);
    // While it is active, 57602 reaches it from the main window.
    window->ShowAndActivate();
    EXPECT_TRUE(Enabled(kCmdClose));
}

TEST_F(EuroConverter, ClosedAndReopenedShowsCurrenciesAmountsArrowAndPlace)
{
    Open();
    TheEuroConverter->GetField(false).GetControl().SetText("40");
    TheEuroConverter->GetList(false).GetControl().Choose(CurrentGroupe->GetDevisePosition(int32_t(kUSD)) -
                                                         1); // the bottom line converts upwards
    ASSERT_FALSE(TheEuroConverter->GetArrow().GetDirection());
    const std::string top = Text(true);
    TheEuroConverter->GetWindow()->SetFrame(
        Rect{60, 30, 60 + kEuroConverterHeight, 30 + kEuroConverterWidth});
    TheEuroConverter->ObeyCommand(kCmdClose);
    ASSERT_EQ(TheEuroConverter, nullptr);

    Open();
    ASSERT_NE(TheEuroConverter, nullptr);
    EXPECT_EQ(Text(false), "40,00");
    EXPECT_EQ(Text(true), top);
    EXPECT_FALSE(TheEuroConverter->GetArrow().GetDirection());
    EXPECT_EQ(TheEuroConverter->GetList(true).GetControl().GetCurrent(),
              CurrentGroupe->GetDevisePosition(int32_t(kEUR)) - 1);
    WindowPlacement placement;
    TheEuroConverter->GetWindow()->GetPlacement(placement);
    EXPECT_EQ(placement.normal.left, 30);
    EXPECT_EQ(placement.normal.top, 60);
}

// An amount typed with the point is kept at the close as it reads; a line left with a text that
// is no amount keeps the amount last converted, never 0.
TEST_F(EuroConverter, TypedAmountsAreKeptAtTheClose)
{
    Open();
    TheEuroConverter->GetField(true).GetControl().SelectAll();
    Type(true, "12.5");
    ASSERT_EQ(Text(false), Converted(12.5));
    TheEuroConverter->ObeyCommand(kCmdClose);
    ASSERT_EQ(TheEuroConverter, nullptr);
    Open();
    ASSERT_NE(TheEuroConverter, nullptr);
    EXPECT_EQ(Text(true), "12,50");
    EXPECT_EQ(Text(false), Converted(12.5));

    Type(true, "x");
    ASSERT_EQ(Text(false), "");
    TheEuroConverter->ObeyCommand(kCmdClose);
    Open();
    ASSERT_NE(TheEuroConverter, nullptr);
    EXPECT_EQ(Text(true), "12,50");
    EXPECT_EQ(Text(false), Converted(12.5));
}

TEST_F(EuroConverter, DamagedSettingsOpenWithTheDefaults)
{
    EuroConverterPrefs damaged;
    InitConversion(damaged);
    damaged.fromCurrency = kEUR;
    damaged.fromAmount = std::numeric_limits<double>::quiet_NaN();
    damaged.flag = 7;
    CurrentGroupe->SetEuroConverterPrefs(damaged);
    Open();
    ASSERT_NE(TheEuroConverter, nullptr);
    EXPECT_TRUE(std::isfinite(TheEuroConverter->GetSettings().fromAmount));
    EXPECT_EQ(Text(true), "0,00");
    EXPECT_EQ(Text(false), "0,00");

    const struct {
        const char* what;
        double amount;
        uint8_t flag;
        uint32_t code;
        bool sound;
    } cases[] = {
        {"as made", 12.5, 1, kEUR, true},
        {"infinite amount", std::numeric_limits<double>::infinity(), 1, kEUR, false},
        {"direction 2", 1.0, 2, kEUR, false},
        {"a control character in the code", 1.0, 0, FourCharLo("E\001R "), false},
    };
    for (const auto& c : cases) {
        EuroConverterPrefs prefs;
        InitConversion(prefs);
        prefs.toAmount = c.amount;
        prefs.flag = c.flag;
        prefs.toCurrency = c.code;
        const EuroConverterPrefs sound = SoundEuroConverterPrefs(prefs);
        EXPECT_EQ(std::memcmp(&sound, &prefs, sizeof prefs) == 0, c.sound) << c.what;
    }
}

TEST_F(EuroConverter, ClosesWithItsGroupAndWaitsForAGroup)
{
    Open();
    ASSERT_NE(TheEuroConverter, nullptr);
    TheContainer->CloseGroupe(&CurrentGroupe);
    EXPECT_EQ(TheEuroConverter, nullptr);
    EXPECT_FALSE(Enabled(kCmdEuroConverter));
    Open();
    EXPECT_EQ(TheEuroConverter, nullptr);
}
