#include "web/CPSimpleScriptReader.h"
#include "web/tests/ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ScriptRunner : public ScriptFolderTest {};

TEST_F(ScriptRunner, EmptyTextRunsNothing)
{
    Run(Runner(), "");
    EXPECT_EQ(Runner().GetScriptCounter(), 1);
    EXPECT_EQ(Runner().CountVariables(), 0u);
    EXPECT_TRUE(mUser.Calls().empty());
}

TEST_F(ScriptRunner, GotoJumpsForwardAndBack)
{
    Run(Runner(), "GOTO\tLABEL=b\r\n"
                  "LABEL\tNAME=a\r\n"
                  "SET\tNAME=T,VALUE=<T>a\r\n"
                  "GOTO\tLABEL=C\r\n"
                  "LABEL\tNAME=b\r\n"
                  "SET\tNAME=T,VALUE=<T>b\r\n"
                  "GOTO\tLABEL=a\r\n"
                  "LABEL\tNAME=c\r\n"
                  "SET\tNAME=T,VALUE=<T>c");
    EXPECT_EQ(Runner().Variable("T"), "bac");
}

TEST_F(ScriptRunner, ALabelDefinedTwiceJumpsToTheLaterLine)
{
    Run(Runner(), "GOTO\tLABEL=fin\r\n"
                  "SET\tNAME=A,VALUE=1\r\n"
                  "LABEL\tNAME=fin\r\n"
                  "SET\tNAME=B,VALUE=1\r\n"
                  "LABEL\tNAME=FIN\r\n"
                  "SET\tNAME=C,VALUE=1\r\n");
    EXPECT_EQ(Runner().Variable("A") + Runner().Variable("B") + Runner().Variable("C"), "(absent)(absent)1");
    EXPECT_EQ(Runner().CountLabels(), 1u);
}

TEST_F(ScriptRunner, KeywordsAreExactAndUnknownLinesAreSkipped)
{
    Run(Runner(), "alert\tMESSAGE=minuscules\r\n"
                  "ALERT \tMESSAGE=blanc\r\n"
                  "\tMESSAGE=vide\r\n"
                  "LABEL\tNAME=x\r\n"
                  "ALERT\tMESSAGE=oui\r\n");
    EXPECT_EQ(Alerts(), std::vector<std::string>{"oui"});
}

TEST_F(ScriptRunner, BeepBreakAndRem)
{
    // BEEP reads nothing of its line: X=1 is then a field of its own. REM ended by a lone CR
    // takes the next line as its item.
    Run(Runner(), "BEEP\tX=1\r\n"
                  "BREAK\r\n"
                  "REM\tALERT\tMESSAGE=rem\r\n"
                  "REM\r"
                  "ALERT\tMESSAGE=mangée\r"
                  "ALERT\tMESSAGE=lue\r");
    EXPECT_EQ(Alerts(), std::vector<std::string>{"lue"});
    EXPECT_EQ(mBeeps, 2); // BEEP, and the alert's own
}

TEST_F(ScriptRunner, BaseRunnerStopsAtCallBack)
{
    CPSimpleScriptRunner base(nullptr, Location());
    Make("main.txt", "SET\tNAME=A,VALUE=1\r\nCALLBACK\r\nSET\tNAME=B,VALUE=2\r\n");
    base.RunScript(S("main.txt"));
    int32_t number = 0;
    Str255 value;
    EXPECT_TRUE(base.GetVariable(S("a"), number, value));
    EXPECT_FALSE(base.GetVariable(S("B"), number, value));

    Runner().mStopAtCallBack = false;
    Run(Runner(), "CALLBACK\r\nSET\tNAME=B,VALUE=2\r\n");
    EXPECT_EQ(Runner().Variable("B"), "2");
}

TEST_F(ScriptRunner, TraceHoldsTheSecondPassOnly)
{
    TextStream trace("");
    Runner().SetTraceStream(&trace);
    Run(Runner(), "GOTO\tLABEL=fin\r\nALERT\tMESSAGE=x\r\nLABEL\tNAME=fin\r\n");
    EXPECT_EQ(trace.Text(), "\r\rSCRIPT: GOTO, LABEL=fin [fin]\r\rSCRIPT: LABEL, NAME=fin [fin]");
    EXPECT_TRUE(Alerts().empty());
}

TEST_F(ScriptRunner, VariablesIgnoreCaseAndKeepTheirFirstSpelling)
{
    EXPECT_FALSE(Runner().SetVariable(0, S("Total"), S("1")));
    EXPECT_TRUE(Runner().SetVariable(3, S("TOTAL"), S("2")));
    int32_t number = -1;
    Str255 value;
    ASSERT_TRUE(Runner().GetVariable(S("total"), number, value));
    EXPECT_EQ(number, 0);
    EXPECT_EQ(value.ToUtf8(), "2");
    EXPECT_EQ(Runner().CountVariables(), 1u);

    number = 7;
    value = S("untouched");
    EXPECT_FALSE(Runner().GetVariable(S("Autre"), number, value));
    EXPECT_EQ(number, 7);
    EXPECT_EQ(value.ToUtf8(), "untouched");
}

TEST_F(ScriptRunner, ForgetScriptRemovesWhatItsRunCreated)
{
    Runner().SetVariable(1, S("Un"), S("1"));
    Runner().SetVariable(2, S("Deux"), S("2"));
    Runner().SetVariable(2, S("un"), S("changé par 2"));
    Runner().SetLabel(1, S("fin"), 10);
    Runner().SetLabel(2, S("fin"), 20);
    Runner().SetLabel(2, S("autre"), 30);

    EXPECT_TRUE(Runner().ForgetScript(2));
    EXPECT_EQ(Runner().Variable("Un"), "changé par 2");
    EXPECT_EQ(Runner().Variable("Deux"), "(absent)");
    EXPECT_EQ(Runner().CountLabels(), 1u);
    int32_t position = 0;
    EXPECT_TRUE(Runner().FindLabel(S("FIN"), 1, position));
    EXPECT_EQ(position, 10);
    EXPECT_FALSE(Runner().FindLabel(S("fin"), 2, position));

    EXPECT_TRUE(Runner().ForgetScript(1));
    EXPECT_EQ(Runner().CountVariables(), 0u);
    EXPECT_EQ(Runner().CountLabels(), 0u);
    EXPECT_TRUE(Runner().ForgetScript(9));
}

TEST_F(ScriptRunner, LabelsMoveAndStayWithinTheirRun)
{
    EXPECT_FALSE(Runner().SetLabel(1, S("fin"), 10));
    EXPECT_TRUE(Runner().SetLabel(1, S("FIN"), 40));
    EXPECT_FALSE(Runner().SetLabel(2, S("fin"), 70));
    int32_t position = -1;
    ASSERT_TRUE(Runner().FindLabel(S("Fin"), 1, position));
    EXPECT_EQ(position, 40);
    position = -1;
    EXPECT_FALSE(Runner().FindLabel(S("fin"), 3, position));
    EXPECT_EQ(position, -1);
}

TEST_F(ScriptRunner, TablesPassTheSixteenBitLimit)
{
    constexpr int32_t kCount = 32770;
    for (int32_t n = 1; n <= kCount; ++n)
        Runner().SetLabel(n, S("L"), n * 2);
    EXPECT_EQ(Runner().CountLabels(), uint32_t(kCount));
    int32_t position = 0;
    ASSERT_TRUE(Runner().FindLabel(S("L"), kCount, position));
    EXPECT_EQ(position, kCount * 2);
    ASSERT_TRUE(Runner().FindLabel(S("L"), 1, position));
    EXPECT_EQ(position, 2);
    EXPECT_TRUE(Runner().SetLabel(32768, S("l"), 5));
    ASSERT_TRUE(Runner().FindLabel(S("L"), 32768, position));
    EXPECT_EQ(position, 5);
    Runner().ForgetScript(32769);
    EXPECT_EQ(Runner().CountLabels(), uint32_t(kCount - 1));
    EXPECT_TRUE(Runner().FindLabel(S("L"), kCount, position));
}

TEST_F(ScriptRunner, ExpandTextKeepsUnknownReferencesAndDropsQuotes)
{
    struct Case {
        const char* text;
        const char* expanded;
    };
    const Case withoutTaux[] = {
        {"Cours <Taux> EUR", "Cours <Taux> EUR"},
        {"\"a b\"", "a b"},
        {"x\"a\\\"b", "xa\\b"},
        {"<open", "<open>"},
    };
    Str255 out;
    for (const Case& c : withoutTaux)
        EXPECT_EQ(Runner().ExpandText(S(c.text), out).ToUtf8(), c.expanded) << c.text;
    Runner().SetVariable(0, S("taux"), S("1,25"));
    EXPECT_EQ(Runner().ExpandText(S("Cours <Taux> EUR"), out).ToUtf8(), "Cours 1,25 EUR");
    Runner().SetVariable(0, S("Long"), Str255::FromBytes(std::string(200, 'x')));
    EXPECT_EQ(Runner().ExpandText(S("<Long><Long>"), out).GetLength(), 255);
}

} // namespace
