// Damaged and hostile script texts: random bytes, NULs, open strings and references, very long
// lines and every kind of line end must be read and run without reading outside the text and
// without hanging (an endless GOTO loop is ended by the cancel the wait double requests).

#include "foundation/CPException.h"
#include "web/CPSimpleScriptReader.h"
#include "web/tests/ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> kFragments = {
    "ALERT", "SET",   "GOTO",   "LABEL",   "CALLBACK", "REM",   "INCLUDE", "DO",     "WAIT",
    "ASK",   "BEEP",  "SCRIPT", "CONFIRM", "YESORNOT", "NAME=", "LABEL=",  "VALUE=", "MESSAGE=",
    "FILE=", "TIME=", "VERS=",  "FROM=",   "TO=",      "AS=",   "NUMBER",  "DATE",   "\"",
    "<",     ">",     "=",      ",",       "\t",       "\r",    "\n",      "\r\n",   std::string(1, '\0'),
    "\\",    "\\\"",  " ",      "x",       "<N>",      "1.0",   "fin",     "N",      "\xff\xfe",
};

// A text made of script fragments and random bytes, sometimes with a 10,000-character line.
std::string RandomScript(std::mt19937& random)
{
    std::string text;
    const int pieces = std::uniform_int_distribution<int>(0, 120)(random);
    for (int i = 0; i < pieces; ++i) {
        switch (std::uniform_int_distribution<int>(0, 9)(random)) {
        case 0:
            text += char(std::uniform_int_distribution<int>(0, 255)(random));
            break;
        case 1:
            if (std::uniform_int_distribution<int>(0, 20)(random) == 0)
                text += std::string(10000, char("a\"<,"[i % 4]));
            break;
        default:
            text += kFragments[std::uniform_int_distribution<size_t>(0, kFragments.size() - 1)(random)];
            break;
        }
    }
    return text;
}

// Reads keywords and items in turn until the end, checking that every read moves on.
void ReadAll(const std::string& text)
{
    TextStream stream(text);
    CPSimpleScriptRunner runner(nullptr, ScriptLocation());
    runner.SetVariable(0, S("N"), Str255::FromBytes(std::string(255, 'n')));
    CPSimpleScriptReader reader(&runner, stream);
    bool atEnd = false;
    size_t reads = 0;
    while (!atEnd) {
        const int32_t before = stream.GetPos();
        Str255 name;
        Str255 raw;
        Str255 value;
        bool more = false;
        atEnd =
            (reads % 3 == 0) ? reader.ReadKeyword(name, more) : reader.ReadParameter(name, raw, value, more);
        ASSERT_TRUE(atEnd || stream.GetPos() > before) << "a read must move on";
        ASSERT_LE(stream.GetPos(), stream.GetLength());
        ++reads;
    }
    EXPECT_EQ(stream.GetLength(), int32_t(text.size()));
}

TEST(ScriptFuzz, ReaderReadsAnyTextToItsEnd)
{
    std::mt19937 random(20040305);
    for (int round = 0; round < 400; ++round) {
        const std::string text = RandomScript(random);
        SCOPED_TRACE(round);
        ReadAll(text);
    }
    for (const std::string& text :
         {std::string(10000, 'A') + "\r", "SET\tV=\"" + std::string(10000, 'x'), std::string("A\rB\rC=1\r"),
          std::string("A\nB\nC=1\n"), std::string(300, '\0'), std::string("V=<") + std::string(600, 'r')})
        ReadAll(text);
}

// Runs the text under a cancel requested at the 2000th statement.
void RunAll(const std::string& text, CPScriptedWaitServices& waits, bool stopAtCallBack)
{
    RecordingRunner runner(nullptr, ScriptLocation());
    runner.mStopAtCallBack = stopAtCallBack;
    waits.CancelAtCheck(2000);
    TextStream stream(text);
    TextStream trace("");
    runner.SetTraceStream(&trace);
    try {
        runner.RunStream(stream, 1);
    } catch (const CPException& e) {
        EXPECT_EQ(e.GetCode(), kExceptionSilent) << "only a cancel ends these runs";
    }
    EXPECT_EQ(stream.GetLength(), int32_t(text.size()));
}

TEST(ScriptFuzz, RunnerRunsAnyTextToItsEndOrToACancel)
{
    std::mt19937 random(19500101);
    CPScriptedDialogServices user;
    CPScriptedWaitServices waits;
    port::SetBeepHook([] {});
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(round);
        RunAll(RandomScript(random), waits, round % 2 == 0);
    }
    for (const std::string& text :
         {std::string("LABEL\tNAME=a\rGOTO\tLABEL=a\r"), std::string("LABEL\tNAME=a\nGOTO\tLABEL=a\n"),
          "SET\tNAME=V,VALUE=\"" + std::string(10000, 'x'),
          "ALERT\tMESSAGE=" + std::string(10000, 'm') + "\r\n", std::string(5000, '\t'),
          std::string("SET\0\tNAME=\0,VALUE=\0\r", 20)})
        RunAll(text, waits, true);
    port::SetBeepHook({});
}

} // namespace
