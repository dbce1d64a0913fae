#pragma once
// The one text of a command that the files of an account or a group refused, as every table of
// refused commands checks it against what the files then hold.

#include "foundation/CPScriptedDialogServices.h"
#include "port/gui/DeferredClose.h"
#include "port/gui/GuiApplication.h"
#include "port/sys/WriteFaults.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Exactly one text, naming one of `owners` (the account or the group whose file refused) and the cause, in
// the words of what its files hold once the program read them again: the command stored and finished at the
// next opening (`finished`), else nothing of it; never a stop of the program, never the person's file.
inline void ExpectOneRefusalText(const std::vector<CPDialogCall>& said,
                                 const std::vector<std::string>& owners, const char* cause, bool finished)
{
    std::string all;
    for (const CPDialogCall& call : said)
        all += "\n  " + call.text;
    ASSERT_EQ(said.size(), 1u) << all;
    const std::string& text = said[0].text;
    bool named = false;
    for (const std::string& owner : owners)
        named = named || text.find(owner) != std::string::npos;
    EXPECT_TRUE(named) << text;
    EXPECT_NE(text.find(cause), std::string::npos) << text;
    EXPECT_NE(text.find(finished ? "est enregistrée, mais" : "n'a pas été enregistrée"), std::string::npos)
        << (finished ? "the files hold the command: " : "the files hold nothing of it: ") << text;
    EXPECT_EQ(text.find("format"), std::string::npos) << text;
}

// The person's action made with room first, as every table of refused writes starts: nothing said,
// what `shown` reads after it in `after`, and the write points it met (the knob counts them).
template <class Make, class Shown>
long WritePointsWithRoom(port::WriteFaults& knob, Make make, Shown shown, std::string& after)
{
    CPScriptedDialogServices dialogs;
    knob.counted = 0;
    make(dialogs);
    port::gui::RunPostedTasks();
    port::gui::RunDeferredCloses();
    after = shown();
    EXPECT_TRUE(dialogs.CallsOf(CPDialogCallKind::kAlert).empty());
    return knob.counted;
}
