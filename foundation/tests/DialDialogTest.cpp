#include "foundation/CPDialDialog.h"
#include "foundation/CPScriptedDialogServices.h"
#include "foundation/CPViewServices.h"
#include "foundation/Str255.h"
#include "port/sys/Clock.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Kind = CPDialogCallKind;

class DialDialog : public testing::Test {
protected:
    DialDialog() { SetAt(100); }
    ~DialDialog() override { port::SetFrozenMillisecondCounter(std::nullopt); }

    static void SetAt(double seconds) { port::SetFrozenMillisecondCounter(uint64_t(seconds * 1000)); }
    bool Shown() const { return !mDialogs.CallsOf(Kind::kProgressShow).empty(); }
    std::vector<int32_t> BarMoves() const
    {
        std::vector<int32_t> moves;
        for (const CPDialogCall& call : mDialogs.CallsOf(Kind::kProgressBar))
            moves.push_back(call.value);
        return moves;
    }

    CPScriptedDialogServices mDialogs;
    const Str255 mMessage = Str255::FromUtf8("Traitement en cours...");
};

TEST_F(DialDialog, ShownAtOnceOrAfterItsDelayOrNever)
{
    {
        CPDialDialog now(mMessage, 0, 0);
        EXPECT_TRUE(Shown());
        EXPECT_EQ(mDialogs.CallsOf(Kind::kProgressMessage).at(0).text, "Traitement en cours...");
    }
    mDialogs.ClearCalls();
    {
        CPDialDialog later(mMessage, 0, 3);
        SetAt(103.9);
        later.SetProgress(10);
        EXPECT_FALSE(Shown());
        SetAt(104);
        later.SetProgress(20);
        EXPECT_TRUE(Shown());
    }
    mDialogs.ClearCalls();
    {
        CPDialDialog never(mMessage, 0, -1);
        SetAt(10000);
        EXPECT_FALSE(never.ShowIfDelayElapsed());
        never.SetMessage(mMessage);
        EXPECT_FALSE(Shown());
    }
}

TEST_F(DialDialog, ProgressIsMappedIntoTheRangeAndHeldWithinTheBar)
{
    struct Case {
        int16_t low, high, percent, bar;
    };
    const Case cases[] = {
        {34, 66, 50, 50}, {0, 100, 150, 100}, {0, 50, 100, 50}, {-5, 120, 100, 100},
        {-5, 120, 0, 0},  {67, 100, 0, 67},   {0, 100, 33, 33},
    };
    for (const Case& c : cases) {
        CPDialDialog dialog(mMessage, 40, 0);
        dialog.SetRange(c.low, c.high);
        dialog.SetProgress(c.percent);
        EXPECT_EQ(dialog.GetProgress(), c.bar) << c.low << ".." << c.high << " " << c.percent;
    }
    CPDialDialog dialog(mMessage, 0, 0);
    dialog.SetProgress(50);
    dialog.SetProgress(-10);
    EXPECT_EQ(dialog.GetProgress(), 0);
}

TEST_F(DialDialog, BarMovesOnlyByTwoOrMore)
{
    struct Counting : CPDialDialog {
        using CPDialDialog::CPDialDialog;
        void ProgressMoved() override { ++moved; }
        int moved = 0;
    };
    Counting dialog(mMessage, 0, 0);
    dialog.SetProgress(40);
    dialog.SetProgress(41);
    EXPECT_EQ(dialog.GetProgress(), 40);
    dialog.SetProgress(42);
    dialog.SetProgress(99);
    dialog.SetProgress(100);
    EXPECT_EQ(dialog.GetProgress(), 99);
    EXPECT_EQ(dialog.moved, 3);
    EXPECT_EQ(BarMoves(), (std::vector<int32_t>{0, 40, 42, 99}));
}

TEST_F(DialDialog, DestroyingClosesTheWindowAndRestoresTheArrow)
{
    CPHeadlessViewServices view;
    CPViewServices* previous = SetViewServices(&view);
    {
        CPDialDialog dialog(mMessage, 0, 0);
        SetCursorById(kCursorWait);
    }
    EXPECT_EQ(view.GetCursorId(), kCursorArrow);
    EXPECT_EQ(mDialogs.Calls().back().kind, Kind::kProgressClose);
    SetViewServices(previous);
}

} // namespace
