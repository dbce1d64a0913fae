#include "foundation/CPException.h"
#include "foundation/CPFilesPack.h"
#include "foundation/FileFunctions.h"
#include "web/tests/ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ScriptStatements : public ScriptFolderTest {};

TEST_F(ScriptStatements, SetCutsBetweenMarkersAndFilters)
{
    struct Case {
        const char* line;
        const char* value;
    };
    const Case cases[] = {
        {"VALUE=\"Cours [1 234,56] EUR\",FROM=[,TO=],AS=NUMBER", "1234,56"},
        {"VALUE=le 05/03/2004.,AS=DATE", "05/03/2004"},
        {"VALUE=xabyb,FROM=ab,TO=b", "ab"},
        {"VALUE=a[b[c,FROM=[", "[b[c"},
        {"VALUE=abc]d,FROM=zz,TO=]", "abc]"},
        {"VALUE=-12.5 kg,as=NUMBER", "-12.5"},
        {"value=1.234\\,56,AS=NUMBER", "1.234"},
        {"VALUE=-12.5 kg,AS=number", "-12.5 kg"},
        {"VALUE=court,FROM=beaucoup trop long", "court"},
        {"VALUE=a,VALUE=b", "b"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        RecordingRunner runner(nullptr, Location());
        Run(runner, std::string("SET\tNAME=V") + (*c.line != 0 ? "," : "") + c.line + "\r\n");
        EXPECT_EQ(runner.Variable("V"), c.value);
    }
}

TEST_F(ScriptStatements, SetNeedsTheNameInCapitalsAndAppendsThroughAReference)
{
    Run(Runner(), "SET\tname=X,VALUE=1\r\n"
                  "SET\tVALUE=2\r\n"
                  "SET\tNAME=N,VALUE=a\r\n"
                  "SET\tNAME=N,VALUE=<N>x\r\n"
                  "SET\tNAME=n,VALUE=<n>y\r\n");
    EXPECT_EQ(Runner().CountVariables(), 1u);
    EXPECT_EQ(Runner().Variable("N"), "axy");
}

TEST_F(ScriptStatements, ValuesAreCutAt255)
{
    Runner().SetVariable(0, S("A"), Str255::FromBytes(std::string(200, 'a')));
    Run(Runner(), "SET\tNAME=B,VALUE=<A><A>\r\n");
    EXPECT_EQ(Runner().Variable("B"), std::string(255, 'a'));
}

TEST_F(ScriptStatements, AlertShowsItsMessageOnly)
{
    Run(Runner(), "ALERT\tMESSAGE=Bonjour <Qui>,AUTRE=1\r\nALERT\tTEXT=rien\r\n");
    EXPECT_EQ(Alerts(), std::vector<std::string>{"Bonjour "});
    EXPECT_EQ(mBeeps, 1);
}

TEST_F(ScriptStatements, ConfirmWithoutLabelsGoesOnWhateverTheAnswer)
{
    mUser.AnswerYes().AnswerNo();
    Run(Runner(), "CONFIRM\tMESSAGE=Un ?\r\nSET\tNAME=A,VALUE=1\r\n"
                  "CONFIRM\tMESSAGE=Deux ?\r\nSET\tNAME=B,VALUE=2\r\n");
    EXPECT_EQ(mUser.CallsOf(CPDialogCallKind::kAskConfirm).size(), 2u);
    EXPECT_EQ(Runner().Variable("A") + Runner().Variable("B"), "12");
}

TEST_F(ScriptStatements, YesOrNotFollowsOkOrCancel)
{
    // A question before its label loops until the user answers Yes.
    const std::string script = "LABEL\tNAME=encore\r\n"
                               "SET\tNAME=T,VALUE=<T>q\r\n"
                               "YESORNOT\tMESSAGE=Fini ?,OK=fin,CANCEL=encore\r\n"
                               "SET\tNAME=T,VALUE=<T>!\r\n"
                               "LABEL\tNAME=fin\r\n";
    mUser.AnswerNo().AnswerNo().AnswerYes();
    Run(Runner(), script);
    EXPECT_EQ(Runner().Variable("T"), "qqq");
    EXPECT_EQ(mUser.CallsOf(CPDialogCallKind::kAskYesNo).size(), 3u);

    // A jump from the last line of the text, which has no line end, goes on too.
    mUser.AnswerNo().AnswerYes();
    RecordingRunner last(nullptr, Location());
    Run(last, "LABEL\tNAME=a\r\nSET\tNAME=T,VALUE=<T>q\r\nCONFIRM\tMESSAGE=Encore ?,CANCEL=a");
    EXPECT_EQ(last.Variable("T"), "qq");
}

TEST_F(ScriptStatements, QuestionWithoutMessageAsksNothingAndAnUnknownLabelGoesOn)
{
    mUser.AnswerYes();
    Run(Runner(), "YESORNOT\tOK=fin\r\nASK\tVAR=X,DEFAULT=d\r\n"
                  "CONFIRM\tMESSAGE=?,OK=nulle,CANCEL=fin\r\nSET\tNAME=A,VALUE=1\r\nLABEL\tNAME=fin\r\n");
    EXPECT_EQ(mUser.Calls().size(), 1u);
    EXPECT_EQ(Runner().Variable("X"), "(absent)");
    EXPECT_EQ(Runner().Variable("A"), "1");
}

TEST_F(ScriptStatements, AskStoresTheTypedAnswerOnOkOnly)
{
    mUser.Cancel().AnswerText("tapé");
    Run(Runner(), "ASK\tMESSAGE=Nom ?,VAR=Nom,CANCEL=annule\r\n"
                  "SET\tNAME=Suite,VALUE=sautée\r\n"
                  "LABEL\tNAME=annule\r\n"
                  "ASK\tMESSAGE=Encore ?,VAR=Nom,DEFAULT=x,OK=ok\r\n"
                  "SET\tNAME=Suite,VALUE=sautée\r\n"
                  "LABEL\tNAME=ok\r\n");
    EXPECT_EQ(Runner().Variable("Nom"), "tapé");
    EXPECT_EQ(Runner().Variable("Suite"), "(absent)");
    const auto asks = mUser.CallsOf(CPDialogCallKind::kAskText);
    ASSERT_EQ(asks.size(), 2u);
    EXPECT_EQ(asks[0].proposal, "");
    EXPECT_EQ(asks[1].proposal, "x");
}

TEST_F(ScriptStatements, WaitAsksTheWaitServiceAndCancelEndsTheRun)
{
    Run(Runner(), "WAIT\tTIME=3\r\nWAIT\r\nWAIT\tTIME=-2\r\nSET\tNAME=A,VALUE=1\r\n");
    EXPECT_EQ(mWaits.Waits(), std::vector<int32_t>{3});
    EXPECT_EQ(Runner().Variable("A"), "1");

    mWaits.CancelDuringNextWait();
    Make("main.txt", "WAIT\tTIME=5\r\nSET\tNAME=B,VALUE=1\r\n");
    try {
        Runner().RunScript(S("main.txt"));
        FAIL() << "a cancelled wait must end the run";
    } catch (const CPException& e) {
        EXPECT_EQ(e.GetCode(), kExceptionSilent);
    }
    EXPECT_EQ(Runner().Variable("B"), "(absent)");
}

TEST_F(ScriptStatements, CancelIsAskedAtEveryStatementEvenInAnEndlessLoop)
{
    mWaits.CancelAtCheck(50);
    Make("main.txt", "LABEL\tNAME=boucle\r\nSET\tNAME=T,VALUE=<T>x\r\nGOTO\tLABEL=boucle\r\n");
    EXPECT_THROW(Runner().RunScript(S("main.txt")), CPException);
    EXPECT_EQ(mWaits.CancelChecks(), 50);
    EXPECT_EQ(Runner().Variable("T").size(), 10u); // one SET in each five lines read
}

TEST_F(ScriptStatements, ScriptVersionOtherThanOneEndsSilently)
{
    struct Case {
        const char* line;
        const char* after;
    };
    const Case cases[] = {
        {"SCRIPT\tVERS=1.0\r\n", "1"},
        {"SCRIPT\tVERS=2.0\r\n", "(absent)"},
        {"SCRIPT\tVERS=\"1.0 \"\r\n", "(absent)"},
        {"SCRIPT\r\n", "1"},
        {"SCRIPT\tAUTRE=3\r\n", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        RecordingRunner runner(nullptr, Location());
        Run(runner, std::string(c.line) + "SET\tNAME=A,VALUE=1\r\n");
        EXPECT_EQ(runner.Variable("A"), c.after);
    }
    EXPECT_TRUE(mUser.Calls().empty());
}

TEST_F(ScriptStatements, DoRunsUnderNewNumbersAndSharesVariables)
{
    Make("sous.txt", "SET\tNAME=Compte,VALUE=<Compte>x\r\nLABEL\tNAME=interne\r\n");
    Run(Runner(), "DO\tSCRIPT=sous.txt\r\nDO\tSCRIPT=sous.txt\r\n"
                  "GOTO\tLABEL=interne\r\nSET\tNAME=Apres,VALUE=oui\r\n");
    EXPECT_EQ(Runner().GetScriptCounter(), 3);
    EXPECT_EQ(Runner().Variable("Compte"), "xx");
    EXPECT_EQ(Runner().Variable("Apres"), "oui");
    int32_t number = 0;
    Str255 value;
    ASSERT_TRUE(Runner().GetVariable(S("Compte"), number, value));
    EXPECT_EQ(number, 2);
    Runner().ForgetScript(2);
    EXPECT_EQ(Runner().Variable("Compte"), "(absent)");
}

TEST_F(ScriptStatements, IncludeSharesTheNumberAndItsLabels)
{
    Make("outils/inclus.txt", "GOTO\tLABEL=fin\r\nSET\tNAME=Saute,VALUE=1\r\nLABEL\tNAME=fin\r\n");
    Run(Runner(), "INCLUDE\tFOLDER=outils,FILE=inclus.txt\r\n"
                  "SET\tNAME=Apres,VALUE=oui\r\n"
                  "LABEL\tNAME=fin\r\n");
    EXPECT_EQ(Runner().GetScriptCounter(), 1);
    EXPECT_EQ(Runner().Variable("Saute"), "(absent)");
    EXPECT_EQ(Runner().Variable("Apres"), "oui");
    EXPECT_EQ(Runner().CountLabels(), 1u);
}

TEST_F(ScriptStatements, AJumpToAPositionOfALongerTextEndsTheShortOne)
{
    // The included text's label "loin" lies past the end of the including text: a jump there
    // ends the run without reading outside the text.
    Make("long.txt", std::string(400, '\r') + "LABEL\tNAME=loin\r\n");
    Run(Runner(), "INCLUDE\tFILE=long.txt\r\nGOTO\tLABEL=loin\r\nSET\tNAME=A,VALUE=1\r\n");
    EXPECT_EQ(Runner().Variable("A"), "(absent)");
    EXPECT_EQ(Runner().GetScriptCounter(), 1);
}

TEST_F(ScriptStatements, IncludeOrDoWithoutAFileRunsNothing)
{
    Run(Runner(), "INCLUDE\tFOLDER=outils\r\nDO\tFOLDER=..\r\nSET\tNAME=A,VALUE=1\r\n");
    EXPECT_EQ(Runner().Variable("A"), "1");
    EXPECT_EQ(Runner().GetScriptCounter(), 1);
}

TEST_F(ScriptStatements, SelfIncludeStopsAtThe32ndLevel)
{
    CPFilesPack pack(FixturePack(), 64);
    RecordingRunner runner(nullptr, ScriptLocation(&pack, 0));
    try {
        runner.RunScript(S("SELF.TXT"));
        FAIL() << "endless nesting must end with an error";
    } catch (const CPException& e) {
        EXPECT_EQ(e.GetCode(), kExceptionMessage);
        EXPECT_NE(e.MessageView().find("32"), std::string_view::npos);
    }
    EXPECT_EQ(runner.Variable("N").size(), size_t(kMaxScriptNesting));
    EXPECT_EQ(runner.GetScriptCounter(), 1);

    // The same runner runs again afterwards; DO nests the same way under new numbers.
    runner.ForgetScript(1);
    EXPECT_THROW(runner.RunScript(S("SELFDO.TXT")), CPException);
    EXPECT_EQ(runner.Variable("N").size(), size_t(kMaxScriptNesting));
    EXPECT_EQ(runner.GetScriptCounter(), 1 + kMaxScriptNesting);
    runner.RunScript(S("MAIN.TXT"));
    EXPECT_EQ(runner.Variable("Ajout"), "oui");

    // A disk file is opened for this reader alone: including itself finds it in use.
    Make("self.txt", "INCLUDE\tFILE=self.txt\r\n");
    RecordingRunner onDisk(nullptr, Location());
    try {
        onDisk.RunScript(S("self.txt"));
        FAIL() << "a disk file open for reading cannot be opened again";
    } catch (const CPException& e) {
        EXPECT_EQ(e.GetCode(), 32);
    }
}

TEST_F(ScriptStatements, NamesFromScriptsStayInsideTheFolder)
{
    Make("secret.txt", "SET\tNAME=Fuite,VALUE=1\r\n");
    Make("scripts/ok.txt", "SET\tNAME=Ok,VALUE=1\r\n");
    const char* lines[] = {
        "INCLUDE\tFILE=..\\secret.txt\r\n",
        "INCLUDE\tFILE=../secret.txt\r\n",
        "DO\tSCRIPT=<Chemin>\r\n",
        "INCLUDE\tFOLDER=..,FILE=secret.txt\r\n",
        "DO\tFOLDER=\\tmp,SCRIPT=secret.txt\r\n",
        "INCLUDE\tFILE=..\r\n",
    };
    CPFileSpec scripts;
    MakeSubfolderSpec(Folder(), S("scripts").GetPtr(), scripts);
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        RecordingRunner runner(nullptr, ScriptLocation(scripts));
        runner.SetVariable(0, S("Chemin"), Str255::FromBytes(std::string(Disk("secret.txt").string())));
        Make("scripts/main.txt", line);
        try {
            runner.RunScript(S("main.txt"));
            FAIL() << "a name outside the folder must not open";
        } catch (const CPException& e) {
            EXPECT_EQ(e.GetCode(), 2);
        }
        EXPECT_EQ(runner.Variable("Fuite"), "(absent)");
    }
    RecordingRunner runner(nullptr, Location());
    Run(runner, "INCLUDE\tFOLDER=scripts,FILE=ok.txt\r\n");
    EXPECT_EQ(runner.Variable("Ok"), "1");
}

TEST_F(ScriptStatements, CallBackHandsTheNamedValuesOfItsLine)
{
    Runner().SetVariable(0, S("CODE"), S("EUR"));
    Run(Runner(), "CALLBACK\tCOURS=1 234,56\r\n"
                  "CALLBACK\tCOURS=\"1 234,56\", CODE =<CODE>,X=<Absent>,=perdu,,CODE=2\r\n"
                  "CALLBACK\r\n");
    using Line = std::vector<std::pair<std::string, std::string>>;
    ASSERT_EQ(Runner().mCallBacks.size(), 3u);
    EXPECT_EQ(Runner().mCallBacks[0], (Line{{"COURS", "1 234"}, {"56", ""}}));
    EXPECT_EQ(Runner().mCallBacks[1],
              (Line{{"COURS", "1 234,56"}, {"CODE", "EUR"}, {"X", ""}, {"CODE", "2"}}));
    EXPECT_TRUE(Runner().mCallBacks[2].empty());
}

} // namespace
