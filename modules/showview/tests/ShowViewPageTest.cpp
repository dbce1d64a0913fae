/*
 * Drives a page through scripts, events, a frozen clock and pointer moves, then reads back its
 * actions, variables, items and draw calls. An ACTION line stores an action, which runs later
 * through a DO line, an event, a due time or a click. Tests that depend on time freeze the clock
 * before Run, since due times are computed while the script is read; the fixture releases the
 * clock afterwards. Items and script levels are numbered from 1, and releasing a level takes its
 * items and actions with it.
 */
#include "ShowViewTestSupport.h"

#include "foundation/CPException.h"
#include "foundation/DateFunctions.h"

namespace {

// The expectations use only offsets from this instant, not its own value.
constexpr int64_t kNow = 1'700'000'000;

TEST_F(ShowViewTest, ActionsOfOneRunShareANameWhateverItsCaseAndTimedOnesAreScheduled)
{
    port::SetFrozenLocalTime(kNow);
    const int32_t now = GetCurrentDateTime();
    Run("ACTION\tNAME=home\tTYPE=SET\n"
        "ACTION\tNAME=HOME\tTYPE=WEB\tEVENT=4\n"
        "ACTION\tNAME=later\tAUTO=WAIT\tTIME=30\n"
        "ACTION\tNAME=often\tAUTO=REPEAT\tTIME=30\n"
        "ACTION\tNAME=never\tAUTO=REPEAT\tTIME=0\n"
        "ACTION\tNAME=quiet\tAUTO=wait\tTIME=30\n"
        "ACTION\tNAME=a-name-much-longer-than-thirty-two-characters\n");
    const auto& actions = mPage->GetActions();
    // Seven lines make six actions, because HOME replaces home. The slot keeps its first spelling
    // and takes the new text, from which NAME and EVENT have been lifted into fields.
    ASSERT_EQ(actions.size(), 6u);
    EXPECT_EQ(actions[0].name.ToUtf8(), "home");
    EXPECT_EQ(actions[0].text.ToUtf8(), "TYPE=WEB\t");
    EXPECT_EQ(actions[0].event, 4);
    // WAIT is due one interval from now and keeps no interval, so it runs once. REPEAT is due at
    // once and keeps its interval.
    EXPECT_EQ(actions[1].nextTime, now + 30);
    EXPECT_EQ(actions[1].interval, 0);
    EXPECT_EQ(actions[2].nextTime, now);
    EXPECT_EQ(actions[2].interval, 30);
    // A repeat of zero seconds is not scheduled. The small-letter "wait" is not scheduled either,
    // though its 30 is still stored as the interval.
    EXPECT_EQ(actions[3].nextTime, 0);
    EXPECT_EQ(actions[4].nextTime, 0);
    EXPECT_EQ(actions[4].interval, 30);
    EXPECT_EQ(actions[5].name.GetLength(), kShowViewNameMax);
    // A nextTime of 0 means not scheduled and is left out when the earliest due time is sought.
    EXPECT_EQ(mPage->GetNextDueTime(), now);
}

TEST_F(ShowViewTest, ColoursReadNamesAndChannelLists)
{
    struct Case {
        const char* text;
        bool ok;
        ShowViewColor color;
    };
    const Case cases[] = {
        {"255,128,0", true, {65025, 32640, 0}},
        {"blue", true, {0, 0, 54272}},
        {"White", true, {61166, 61166, 61166}},
        {"LIGHTBLUE", false, {1, 2, 3}},
        {"12,34", false, {3060, 2, 3}},
    };
    for (const Case& c : cases) {
        // The odd starting values show which channels were written. Each channel read is
        // multiplied by 255, so 128 gives 32640. "12,34" fails after writing its first channel (12
        // * 255 = 3060), so a false answer does not promise an untouched colour.
        ShowViewColor color{1, 2, 3};
        EXPECT_EQ(CPShowView::ParseColor(S(c.text), color), c.ok) << c.text;
        EXPECT_EQ(color, c.color) << c.text;
    }
}

TEST_F(ShowViewTest, StylesKeepTheirRawValuesAndAddOnlyCapitalFaces)
{
    Run("SET\tNAME=teinte\tVALUE=RED\n"
        "STYLE\tNAME=titre\tFACE=BI\tCOLOR=<teinte>\tsize=20\tface=U\n"
        "STYLE\tNAME=petit\tFACE=bi\n");
    int32_t number = 0;
    Str255 text;
    ASSERT_TRUE(mPage->FindStyle(S("TITRE"), number, text));
    // The text is kept as written, less NAME: <teinte> is resolved only when the style is applied,
    // which is why the colour below comes out as the red of RED.
    EXPECT_EQ(text.ToUtf8(), "FACE=BI\tCOLOR=<teinte>\tsize=20\tface=U\t");
    int16_t font = 0, size = 12, face = 0, shadow = 0;
    ShowViewColor color;
    mPage->ApplyTextStyle(text, 0, font, size, face, color, shadow);
    EXPECT_EQ(face, 1 | 4);
    EXPECT_EQ(size, 20);
    EXPECT_EQ(color, (ShowViewColor{56683, 2242, 1698}));
    ASSERT_TRUE(mPage->FindStyle(S("petit"), number, text));
    // The face still holds the bits from the first style; clearing it lets the zero below prove
    // that "bi" adds none.
    face = 0;
    mPage->ApplyTextStyle(text, 0, font, size, face, color, shadow);
    EXPECT_EQ(face, 0);
}

TEST_F(ShowViewTest, SetActionStoresItsTextAndSetsTheVariable)
{
    port::SetFrozenLocalTime(kNow);
    Run("ACTION\tNAME=home\tTYPE=SET\tVARNAME=x\tVALUE=1\n"
        "DO\tDO=home\n");
    EXPECT_EQ(mPage->GetActions()[0].text.ToUtf8(), "TYPE=SET\tVARNAME=x\tVALUE=1\t");
    EXPECT_EQ(Variable("x"), "1");
}

TEST_F(ShowViewTest, ReturnSendsItsCommandOnceAndReleasesTheLevelBeforeTheScript)
{
    Make("Suite.SVS", "SET\tNAME=suite\tVALUE=oui\r\n");
    Run("TEXT\tNAME=t\tTEXT=Titre\n"
        "ACTION\tNAME=fin\tTYPE=RETURN\tCMD=57601\tSCRIPT=Suite.SVS\n");
    ASSERT_NE(Item("t"), nullptr);
    int32_t number = 0;
    Str255 text;
    ASSERT_TRUE(mPage->FindAction(S("FIN"), number, text));
    // The number and text are the test's own copies, so they outlast the action, which is released
    // with its level during this call.
    mPage->ExecuteAction(number, text);
    EXPECT_EQ(mTarget.commands, std::vector<int32_t>{57601});
    EXPECT_EQ(Item("t"), nullptr);
    EXPECT_FALSE(mPage->FindAction(S("fin"), number, text));
    EXPECT_EQ(Variable("suite"), "oui");
}

TEST_F(ShowViewTest, DeferredEventsKeepTheLastAndAFailingOneRunsOnce)
{
    Run("ACTION\tNAME=cinq\tEVENT=5\tTYPE=SET\tVARNAME=vu\tVALUE=5\n"
        "ACTION\tNAME=sept\tEVENT=7\tTYPE=SET\tVARNAME=vu\tVALUE=7\n"
        "ACTION\tNAME=casse\tEVENT=9\tSCRIPT=Absent.SVS\tTYPE=SET\tVARNAME=essais\tVALUE=<n>\n");
    mPage->PostEvent(5, true);
    // A deferred event waits in a single place: 7 overwrites 5, and the tick runs only the last
    // one.
    mPage->PostEvent(7, true);
    mPage->Tick();
    EXPECT_EQ(Variable("vu"), "7");
    mPage->PostEvent(9, true);
    EXPECT_THROW(mPage->Tick(), CPException);
    // The pending event is cleared before its action runs, so an action that throws is not tried
    // again at the next tick.
    EXPECT_EQ(mPage->GetPendingEvent(), 0);
    mPage->FireEvent(0);
}

TEST_F(ShowViewTest, TimedActionsRunWhenDueAndRepeat)
{
    port::SetFrozenLocalTime(kNow);
    Run("SET\tNAME=n\tVALUE=0\n"
        "ACTION\tNAME=une\tAUTO=WAIT\tTIME=30\tTYPE=SET\tVARNAME=une\tVALUE=faite\n"
        "ACTION\tNAME=tic\tAUTO=REPEAT\tTIME=30\tTYPE=SET\tVARNAME=tic\tVALUE=<tic>x\n");
    mPage->Tick();
    // The first tick comes before the 30 seconds are up, so only the repeating action is due.
    EXPECT_EQ(Variable("une"), "(absent)");
    port::SetFrozenLocalTime(kNow + 30);
    mPage->Tick();
    EXPECT_EQ(Variable("une"), "faite");
    // A one-time action goes back to 0 after running, while the repeating one is set again from
    // the current time.
    EXPECT_EQ(mPage->GetActions()[0].nextTime, 0);
    EXPECT_EQ(mPage->GetActions()[1].nextTime, GetCurrentDateTime() + 30);
}

TEST_F(ShowViewTest, AnActionChainingToItselfStops)
{
    Run("ACTION\tNAME=boucle\tACTION=boucle\tTYPE=SET\tVARNAME=v\tVALUE=1\n"
        "DO\tDO=boucle\n");
    // The main check is that Run returns at all; the value shows that the action still did its
    // work.
    EXPECT_EQ(Variable("v"), "1");
}

TEST_F(ShowViewTest, ItemsAreFoundByExactNameAndLevelsReleaseTheirOwn)
{
    Make("Deux.SVS", "TEXT\tNAME=deux\tTEXT=b\r\n");
    Run("TEXT\tNAME=Logo\tTEXT=a\n"
        "TEXT\tNAME=Logo\tTEXT=second\n"
        "pict\tNAME=petit\n"
        "DO\tSCRIPT=Deux.SVS\n"
        "DO\tSCRIPT=Deux.SVS\n");
    // Two items named Logo and one from each run of Deux.SVS; "pict" in small letters makes no
    // item. A shared name finds the first item made.
    ASSERT_EQ(mPage->CountItems(), 4u);
    EXPECT_EQ(Item("Logo"), mPage->GetItem(1));
    EXPECT_EQ(Item("logo"), nullptr);
    EXPECT_EQ(mPage->GetItem(3)->GetScriptNumber(), 2);
    EXPECT_EQ(mPage->GetItem(4)->GetScriptNumber(), 3);
    mPage->ForgetScript(2);
    // Only the item of level 2 goes. The last item moves up to number 3 but keeps its own script
    // number.
    ASSERT_EQ(mPage->CountItems(), 3u);
    EXPECT_EQ(mPage->GetItem(3)->GetScriptNumber(), 3);
    // The answer tells whether the state changed: the page starts inactive, so false changes
    // nothing, and neither does a second true.
    EXPECT_FALSE(mPage->SetActive(false));
    EXPECT_TRUE(mPage->SetActive(true));
    EXPECT_TRUE(mFrame.shown);
    EXPECT_FALSE(mPage->SetActive(true));
}

TEST_F(ShowViewTest, ClearRedrawsBeforeTheScriptAndRefreshAfter)
{
    Make("Plus.SVS", "TEXT\tNAME=plus\tTEXT=Plus\r\n");
    Run("TEXT\tNAME=a\tTEXT=Avant\n");
    mView.context.ClearCalls();
    Run("DO\tCLEAR=ALL\tSCRIPT=Plus.SVS\n", "Un.SVS");
    std::vector<std::string> order;
    for (const auto& call : Calls("DrawText"))
        order.push_back(call.text);
    EXPECT_EQ(order, (std::vector<std::string>{"Avant", "Plus"}));
    mView.context.ClearCalls();
    Run("DO\tREFRESH=ALL\tSCRIPT=Plus.SVS\n", "Deux.SVS");
    order.clear();
    for (const auto& call : Calls("DrawText"))
        order.push_back(call.text);
    // The new Plus is drawn when its line runs, then the refresh redraws all three items: Avant,
    // the earlier Plus and the new one.
    EXPECT_EQ(order, (std::vector<std::string>{"Plus", "Avant", "Plus", "Plus"}));
}

TEST_F(ShowViewTest, DrawingOffKeepsNewItemsForTheDrawLine)
{
    Run("DRAW\tSTATE=FALSE\n"
        "TEXT\tNAME=a\tTEXT=Attend\n");
    EXPECT_TRUE(Calls("DrawText").empty());
    Run("DRAW\tSTATE=TRUE\n", "Un.SVS");
    // Turning drawing back on does not draw what was held back; it takes a DRAW line with
    // ITEM=ALL.
    EXPECT_TRUE(Calls("DrawText").empty());
    Run("DRAW\tSTATE=true\n"
        "DRAW\tSTATE=TRUE\tITEM=ALL\n",
        "Deux.SVS");
    ASSERT_EQ(Calls("DrawText").size(), 1u);
    EXPECT_EQ(Calls("DrawText")[0].text, "Attend");
}

TEST_F(ShowViewTest, TheTopButtonHilitesAndAPressReleasedElsewhereStillClicks)
{
    Run("ACTION\tNAME=go\tTYPE=SET\tVARNAME=clic\tVALUE=b\n"
        "TEXT\tNAME=a\tTYPE=BTN\tHPOS=10\tVPOS=30\tTEXT=Premier\tACTION=go\n"
        "TEXT\tNAME=b\tTYPE=BTN\tHPOS=12\tVPOS=30\tTEXT=Second\tACTION=go\n"
        "TEXT\tNAME=c\tHPOS=12\tVPOS=30\tTEXT=Dessus\n");
    Move(20, 25);
    // All three texts lie under the point. The topmost, c, is not a button and is passed over, and
    // b wins over a because it was made later.
    EXPECT_EQ(mPage->GetHilitedItem(), Item("b"));
    Press(20, 25);
    EXPECT_EQ(mPage->GetPushedItem(), Item("b"));
    Move(700, 500);
    EXPECT_EQ(mPage->GetHilitedItem(), Item("b"));
    Release(700, 500);
    // Both buttons run the same action, so this value proves only that the click ran; which button
    // took it is shown by GetPushedItem above.
    EXPECT_EQ(Variable("clic"), "b");
    EXPECT_EQ(mPage->GetPushedItem(), nullptr);
    // No action has an event 0 here and no press is under way, so both calls must pass without
    // effect or error.
    mPage->PostEvent(0, false);
    Release(1, 1);
}

TEST_F(ShowViewTest, AClickThatReleasesItsOwnItemEndsSafely)
{
    Make("Page.SVS", "ACTION\tNAME=retour\tTYPE=RETURN\r\n"
                     "TEXT\tNAME=x\tTYPE=BTN\tHPOS=10\tVPOS=30\tTEXT=Retour\tACTION=retour\r\n");
    Run("DO\tSCRIPT=Page.SVS\n");
    ASSERT_NE(Item("x"), nullptr);
    Move(15, 25);
    Press(15, 25);
    // The action returns from the level that owns the clicked button, so the item is destroyed
    // while its click is still being handled. The page must drop its pointer to it, which the null
    // hilited item confirms.
    Release(15, 25);
    EXPECT_EQ(Item("x"), nullptr);
    EXPECT_EQ(mPage->GetHilitedItem(), nullptr);
}

TEST_F(ShowViewTest, AThrowingTickDoesNotStopTheNext)
{
    port::SetFrozenLocalTime(kNow);
    Run("ACTION\tNAME=casse\tAUTO=REPEAT\tTIME=1\tSCRIPT=Absent.SVS\n"
        "ACTION\tNAME=compte\tAUTO=REPEAT\tTIME=1\tTYPE=SET\tVARNAME=n\tVALUE=<n>x\n");
    // Tick lets the exception out, as an earlier test shows, but OnTimer must hold it back. The
    // failing action is listed first, so three calls one second apart are made for the other to
    // get its turn; how often it ran is left open.
    mView.OnTimer();
    port::SetFrozenLocalTime(kNow + 1);
    mView.OnTimer();
    port::SetFrozenLocalTime(kNow + 2);
    mView.OnTimer();
    EXPECT_NE(Variable("n"), "(absent)");
}

TEST_F(ShowViewTest, EitherEndGoingFirstUnlinksBoth)
{
    {
        RecordingView view;
        view.SetShowView(mPage.get());
        EXPECT_EQ(mPage->GetView(), &view);
    }
    // Leaving the block destroyed the view, and its destruction must clear the page's pointer.
    // Below, the page goes first and the frame and view must lose theirs.
    EXPECT_EQ(mPage->GetView(), nullptr);
    RecordingFrame frame;
    frame.SetShowView(mPage.get());
    mPage.reset();
    EXPECT_EQ(frame.GetShowView(), nullptr);
    EXPECT_EQ(mView.GetShowView(), nullptr);
    // A timer may still fire after the page has gone, so a view without a page must accept the
    // call.
    mView.OnTimer();
}

} // namespace
