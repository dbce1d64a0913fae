/*
 * Checks how «name» references in a text are replaced by values from a chain of providers, with
 * the local clock frozen so that dates come out the same in each run. Expand puts a UTF-8 text
 * into a Str255, lets ExpandVariables rewrite it in place and converts it back. A provider passes
 * names it does not know to the next one, and questions to the user are answered from a script.
 */
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/CPStandardFunctions.h"
#include "foundation/CPStandardVariables.h"
#include "foundation/DateFunctions.h"
#include "foundation/Str255.h"
#include "port/sys/Clock.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// 15 March 2024, 10:00.
class VariablesProvider : public ::testing::Test {
protected:
    void SetUp() override { port::SetFrozenLocalTime(DateToSeconds(MakeDate(15, 3, 2024)) + 10 * 3600); }
    // Releases the clock, so the frozen time does not carry over into other tests of the same
    // process.
    void TearDown() override { port::SetFrozenLocalTime(std::nullopt); }

    static std::string Expand(const std::string& utf8, bool ask, CPVariablesProvider& provider)
    {
        Str255 text = Str255::FromUtf8(utf8);
        ExpandVariables(text, ask, provider);
        return text.ToUtf8();
    }
};

// A provider of the application: X has a value that itself looks like a reference.
class ReferenceValueVariables : public CPVariablesProvider {
public:
    explicit ReferenceValueVariables(CPVariablesProvider* next)
        : CPVariablesProvider(next, kVariableTextList, 1, 3)
    {
    }

    // Answers X alone; through the base class other names reach the next provider, which is how
    // Mois is still found.
    bool GetValue(ConstPStr name, bool ask, Str255& value) override
    {
        if (PStringView(name) != "X")
            return CPVariablesProvider::GetValue(name, ask, value);
        value = Str255::FromUtf8("«Mois»");
        return true;
    }
};

TEST_F(VariablesProvider, ExpandsKnownNamesAndKeepsEveryOtherReference)
{
    struct Case {
        const char* text;
        const char* expanded;
    };
    const Case cases[] = {
        {"Loyer «Mois» «Année»", "Loyer Mars 2024"},
        {"Le «Date»", "Le 15/03/24"},
        {"«Inconnu» et «»", "«Inconnu» et «»"},
        {"Fin «Mois", "Fin Mars"},
        {"Fin «Xyz", "Fin «Xyz»"},
        {"«A«B»»", "«A«B»»"},
        {"«date» «mois»", "«date» «mois»"},
        {"«X» puis «Mois»", "«Mois» puis Mars"},
    };
    // In the X row the value's own «Mois» stays as it is, so values are not expanded again. A
    // reference left open runs to the end of the text, and an unknown one gets its closing mark.
    // Names must match in case.
    CPStandardVariables standard;
    ReferenceValueVariables provider(&standard);
    for (const Case& c : cases)
        EXPECT_EQ(Expand(c.text, false, provider), c.expanded) << c.text;
}

TEST_F(VariablesProvider, ExpansionIsCutAt255Characters)
{
    CPStandardVariables standard;
    // The text has 248 + 6 characters, but the date takes 8, which would make 256, so the last
    // digit is lost.
    const std::string expanded = Expand(std::string(248, 'x') + "«Date»", false, standard);
    EXPECT_EQ(expanded, std::string(248, 'x') + "15/03/2");
}

TEST_F(VariablesProvider, QuestionAsksOnlyWhenAllowedAndCancelGivesTheMark)
{
    CPStandardVariables standard;
    // Not passed to Expand, yet the questions reach it, so it has to exist before the first one is
    // asked.
    CPScriptedDialogServices user;
    EXPECT_EQ(Expand("Loyer «¿Montant?»", false, standard), "Loyer «¿Montant?»");
    EXPECT_TRUE(user.Calls().empty());

    // Used up in order: the first question gets 120, the second is cancelled.
    user.AnswerText("120").Cancel();
    EXPECT_EQ(Expand("«¿Montant?»", true, standard), "120");
    EXPECT_EQ(Expand("«¿Montant?»", true, standard), "¿");
    const auto asked = user.CallsOf(CPDialogCallKind::kAskText);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].text, "Montant?");
    EXPECT_EQ(asked[0].proposal, "");

    // '¿' alone is no question.
    EXPECT_EQ(Expand("«¿»", true, standard), "«¿»");
    EXPECT_TRUE(user.ScriptErrors().empty());
}

TEST_F(VariablesProvider, DescriptorsRunOverTheWholeChain)
{
    CPStandardVariables standard;
    CPVariablesProvider own(&standard, kFunctionTextList, 1, 3);
    // Positions start at 1 and run on from `own` into `standard`; 8 is past the last and gives "?"
    // texts, not an error.
    EXPECT_EQ(own.Count(), 7);

    VariableDescriptor d;
    own.GetDescriptor(1, d);
    EXPECT_EQ(PStringView(d.name), "ABS");
    EXPECT_EQ(PStringView(d.help), "val");
    own.GetDescriptor(5, d);
    EXPECT_EQ(PStringView(d.name), "Mois");
    EXPECT_EQ(PStringView(d.help), "Mois courant");
    EXPECT_TRUE(d.defined);
    own.GetDescriptor(7, d);
    EXPECT_EQ(Str255(d.name).ToUtf8(), "¿Question?");
    own.GetDescriptor(8, d);
    EXPECT_EQ(PStringView(d.name), "?");
    EXPECT_EQ(PStringView(d.help), "?");
    EXPECT_FALSE(d.defined);
}

} // namespace
