/*
 * Checks the telephone-style country code derived from the locale variables, and the modifier key
 * state supplied by an installable query. The locale fixture clears the variables first, so the
 * machine's own settings cannot decide a result. The key query is shared by the whole process, so
 * its test removes it again.
 */
#include "port/sys/SystemQueries.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// Sets the locale variables for one test and restores them afterwards.
class LocaleEnvironment : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            // The value is copied before the variable is unset, which may invalidate the pointer
            // from getenv.
            mSaved.emplace_back(value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
    }
    void TearDown() override
    {
        for (size_t i = 0; i < std::size(kNames); ++i) {
            if (mSaved[i])
                setenv(kNames[i], mSaved[i]->c_str(), 1);
            else
                unsetenv(kNames[i]);
        }
    }

    // mSaved holds one entry per name at the same index, so a name added here is saved, cleared
    // and restored without further changes.
    static constexpr const char* kNames[] = {"LC_ALL", "LC_MONETARY", "LANG"};
    std::vector<std::optional<std::string>> mSaved;
};

TEST_F(LocaleEnvironment, CountryCodeComesFromTheTerritoryOfTheLocale)
{
    struct Case {
        const char* lang;
        std::optional<std::string> code;
    };
    // The territory decides, not the language: nl_BE.ISO-8859-1@euro loses its character set and
    // modifier, BE remains and gives 32. C and POSIX name no territory and give 33, while the
    // unknown territory ZZ gives no code instead of that default.
    const Case cases[] = {
        {"fr_FR.UTF-8", "33"},           {"fr_CA.UTF-8", "2"}, {"en_US", "1"},  {"de_DE@euro", "49"},
        {"nl_BE.ISO-8859-1@euro", "32"}, {"C.UTF-8", "33"},    {"POSIX", "33"}, {"xx_ZZ.UTF-8", std::nullopt},
    };
    for (const Case& c : cases) {
        setenv("LANG", c.lang, 1);
        EXPECT_EQ(port::GetUserCountryCode(), c.code) << c.lang;
    }
    unsetenv("LANG");
    EXPECT_EQ(port::GetUserCountryCode(), "33") << "no locale set";
}

TEST_F(LocaleEnvironment, LcAllThenLcMonetaryOverrideLang)
{
    setenv("LANG", "en_US.UTF-8", 1);
    setenv("LC_MONETARY", "fr_CH.UTF-8", 1);
    // LC_MONETARY gives CH, hence 41, over the 1 that LANG would give; below, LC_ALL gives BE,
    // hence 32, over both.
    EXPECT_EQ(port::GetUserCountryCode(), "41");
    setenv("LC_ALL", "fr_BE.UTF-8", 1);
    EXPECT_EQ(port::GetUserCountryCode(), "32");
}

TEST(ModifierKeys, NoneHeldUntilAQueryIsInstalled)
{
    const port::ModifierKeyState none = port::GetModifierKeyState();
    EXPECT_FALSE(none.shift || none.control || none.rightButton);

    port::SetModifierKeyQuery([] { return port::ModifierKeyState{true, false, true}; });
    const port::ModifierKeyState held = port::GetModifierKeyState();
    // The query is removed before the checks, so a failing one cannot leave it installed; held is
    // already a copy of the answer.
    port::SetModifierKeyQuery({});
    EXPECT_TRUE(held.shift);
    EXPECT_FALSE(held.control);
    EXPECT_TRUE(held.rightButton);
}

} // namespace
