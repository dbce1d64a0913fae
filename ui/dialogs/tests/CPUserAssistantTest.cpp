/*
 * Tests a step-by-step assistant dialog: how controls are placed on a page, how control numbers
 * are claimed and given back, and how the navigation buttons move between steps. A small assistant
 * subclass supplies numbered steps and lets each test run its own code while a page is up. Button
 * hits are scripted before Run, which consumes them as the pages wait for input. Placement works
 * through a shared cursor rectangle that shrinks as controls are stacked from its top or bottom,
 * so the order of construction matters.
 */
#include "ui/dialogs/CPUserAssistant.h"
#include "ui/dialogs/CPUserAssistantItem.h"

#include "foundation/CPException.h"
#include "foundation/CPScriptedDialogServices.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/PictureControl.h"
#include "port/gui/ScriptedUser.h"
#include "port/gui/tests/ScriptedUserFailures.h"
#include "port/sys/Beep.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int32_t kAssistant = CPUserAssistant::kTemplateId;

// An assistant of `mSteps` steps in a row; each page runs `mPage` (if set), then waits for a
// navigation button.
class RowAssistant : public CPUserAssistant {
public:
    RowAssistant() : CPUserAssistant(Str255::FromUtf8("Assistant d'essai"), 1, 9) {}

    // Builds the page's controls, runs the test's hook, then waits. The returned button number
    // tells Run where to go next.
    int16_t RunStep(int16_t step) override
    {
        mVisited.push_back(step);
        std::vector<std::unique_ptr<CPUserAssistEditText>> edits;
        for (int i = 0; i < mEditsPerPage; ++i)
            edits.push_back(std::make_unique<CPUserAssistEditText>(
                this, CPAssistPlacement{8, 0, 100, 10, 4, 18}, Str255(), false));
        if (mPage)
            mPage(step);
        for (;;) {
            const int32_t hit = WaitItemHit();
            // Back is tested by name beside the exit hits; other hits keep the page waiting.
            if (hit == kBackId || IsExitHit(hit)) {
                // Fields are released newest first, the reverse of the order in which they claimed
                // their controls. Letting the vector destroy them would not guarantee an order.
                while (!edits.empty())
                    edits.pop_back();
                return int16_t(hit);
            }
        }
    }
    // Returns false on the last step and leaves the step number unchanged; otherwise advances it
    // by one.
    bool GetNextStep(int16_t& step) override
    {
        if (step >= mSteps)
            return false;
        ++step;
        return true;
    }
    // Steps count from 1, so step 1 has nothing before it and keeps its number.
    bool GetPreviousStep(int16_t& step) override
    {
        if (step <= 1)
            return false;
        --step;
        return true;
    }
    void Finish() override { ++mFinished; }

    int16_t mSteps = 1;
    int mEditsPerPage = 0;
    std::function<void(int16_t)> mPage;
    std::vector<int16_t> mVisited;
    int mFinished = 0;
};

class UserAssistant : public testing::Test {
protected:
    void SetUp() override
    {
        port::gui::EnsureApplication();
        port::SetBeepHook([this] { ++mBeeps; });
        mAssistant = std::make_unique<RowAssistant>();
    }
    void TearDown() override
    {
        // The assistant goes while the beep hook is still in place; the hook captures this
        // fixture, so it must not outlive it.
        mAssistant.reset();
        port::SetBeepHook({});
    }
    port::gui::DialogWindow& Window() { return *mAssistant->GetWindow(); }
    std::string NextCaption() { return Window().GetControlText(CPUserAssistant::kNextId); }

    port::gui::ScriptedUser mUser;
    CPScriptedDialogServices mServices;
    std::unique_ptr<RowAssistant> mAssistant;
    int mBeeps = 0;
};

TEST(AssistantPlacement, CodesPlaceAgainstPageCursorAndReference)
{
    // Rect is ordered top, left, bottom, right. The page is 200 high and 365 wide, the reference
    // 20 high and 100 wide.
    const Rect page{10, 175, 210, 540};
    const Rect reference{100, 200, 120, 300};
    // Horizontal cursor edges are not compared; the stacking codes are checked through its top and
    // bottom.
    struct Case {
        CPAssistPlacement placement;
        Rect expected;
        int16_t cursorTop;
        int16_t cursorBottom;
    };
    // A placement is a code, offset and size for the horizontal axis, then the same for the
    // vertical one. Vertical code 10 stacks downwards: 60 + 4 gives top 64, height 18 gives bottom
    // 82, which becomes the cursor's top. Code 11 stacks upwards: bottom 210 - 5 = 205, top 185,
    // which becomes the cursor's bottom. With code 2, a size of 0 stretches to the page's far
    // edge. Codes 18 and 20 add the offset to the reference's far edge: 300 + 1 = 301.
    const Case cases[] = {
        // The list of the new-account assistant: (175 + 540 - 200) / 2 - 40 = 217.
        {{7, -40, 200, 7, 5, 82}, {99, 217, 181, 417}, 60, 210},
        {{1, 0, 101, 1, 0, 21}, {99, 307, 120, 408}, 60, 210}, // halves cut towards zero
        {{2, 3, 0, 2, 4, 0}, {14, 178, 210, 540}, 60, 210},
        {{3, 5, 50, 5, 6, 10}, {16, 180, 26, 230}, 60, 210},
        {{4, 5, 50, 6, 6, 10}, {194, 485, 204, 535}, 60, 210},
        {{8, 0, 300, 10, 4, 18}, {64, 175, 82, 475}, 82, 210},
        {{9, 10, 30, 11, 5, 20}, {185, 500, 205, 530}, 60, 185},
        {{12, 0, 20, 12, 0, 10}, {105, 240, 115, 260}, 60, 210},
        {{13, 4, 20, 15, 2, 10}, {88, 176, 98, 196}, 60, 210},
        {{14, 4, 20, 16, 2, 10}, {122, 304, 132, 324}, 60, 210},
        {{17, 1, 20, 19, 1, 10}, {101, 201, 111, 221}, 60, 210},
        {{18, 1, 20, 20, 1, 10}, {111, 281, 121, 301}, 60, 210},
    };
    for (const Case& test : cases) {
        // Compute may change the cursor, so each case gets a fresh one; otherwise results would
        // depend on the table's order.
        Rect cursor{60, 175, 210, 540};
        const Rect placed = CPUserAssistantItem::Compute(page, cursor, reference, test.placement);
        const auto& p = test.placement;
        EXPECT_EQ(placed, test.expected) << p.hCode << "/" << p.vCode;
        EXPECT_EQ(cursor.top, test.cursorTop) << p.hCode << "/" << p.vCode;
        EXPECT_EQ(cursor.bottom, test.cursorBottom) << p.hCode << "/" << p.vCode;
    }

    // A code without meaning for its axis is refused, the cursor untouched.
    for (const CPAssistPlacement bad :
         {CPAssistPlacement{5, 0, 10, 10, 0, 10}, CPAssistPlacement{8, 0, 10, 3, 0, 10}}) {
        // Code 5 is used above only vertically and 3 only horizontally; here they are swapped. The
        // first placement pairs its bad code with vertical code 10, which would normally move the
        // cursor, so the check below also shows that a refusal leaves no partial change.
        Rect cursor{60, 175, 210, 540};
        EXPECT_THROW(CPUserAssistantItem::Compute(page, cursor, reference, bad), CPException);
        EXPECT_EQ(cursor.top, 60);
    }
}

TEST_F(UserAssistant, PagesLayOutBelowTheExplanation)
{
    EXPECT_TRUE(port::gui::HasPicture(Window(), CPUserAssistant::kPictureId));
    Rect cursor;
    mAssistant->GetLayoutCursor(cursor);
    EXPECT_EQ(cursor.top, 60);
    // The explanation ends at 60, which is where the layout cursor starts.
    EXPECT_EQ(mAssistant->GetExplanationItem().GetPlacedRect(), (Rect{30, 175, 60, 540}));

    // This hook runs later, inside Run, while the page is displayed.
    mAssistant->mPage = [this](int16_t) {
        std::vector<std::unique_ptr<CPUserAssistStaticText>> texts;
        for (int i = 0; i < 3; ++i)
            texts.push_back(std::make_unique<CPUserAssistStaticText>(
                mAssistant.get(), CPAssistPlacement{8, 0, 300, 10, 4, 18}, Str255::FromUtf8("Ligne")));
        std::vector<int16_t> tops;
        for (const auto& text : texts) {
            tops.push_back(text->GetPlacedRect().top);
            EXPECT_TRUE(Window().IsControlVisible(text->GetAssistControlId()));
        }
        // Each text takes a gap of 4 and a height of 18, so the tops are 22 apart: 64, 86, 108.
        EXPECT_EQ(tops, (std::vector<int16_t>{64, 86, 108}));
        EXPECT_EQ(texts[0]->GetAssistControlId(), 112);
        // A radio button taking 161 as the second of three belongs to 160-162.
        CPUserAssistRadioBtn first(mAssistant.get(), {8, 0, 100, 10, 0, 12}, Str255::FromUtf8("Un"), 1, 3,
                                   true);
        CPUserAssistRadioBtn second(mAssistant.get(), {8, 0, 100, 10, 0, 12}, Str255::FromUtf8("Deux"), 2, 3,
                                    false);
        EXPECT_EQ(second.GetAssistControlId(), 161);
        // Control 163 lies just past the group and is checked beforehand, to show that selecting
        // the second button clears 160 but reaches no further.
        Window().SetCheck(163, 1);
        second.SetSelected(true);
        EXPECT_EQ(Window().GetCheck(160), 0);
        EXPECT_EQ(Window().GetCheck(163), 1);
        while (!texts.empty())
            texts.pop_back();
    };
    // The script must be queued before Run, which returns once the Quit hit has been handled.
    mUser.In(kAssistant).Hit(CPUserAssistant::kQuitId);
    EXPECT_FALSE(mAssistant->Run());
    // Every page starts from the same cursor.
    mAssistant->GetLayoutCursor(cursor);
    // The cursor is not moved back when controls are destroyed. Three texts of 22 and two radio
    // buttons of 12 leave it at 150.
    EXPECT_EQ(cursor.top, 60 + 3 * 22 + 2 * 12);
}

TEST_F(UserAssistant, ALoneStepShowsFinAndFinishes)
{
    // The scripted Back hit is delivered although the button is disabled, so the page runs again
    // and step 1 is visited twice.
    mUser.In(kAssistant)
        .Check([this] {
            EXPECT_EQ(NextCaption(), "Fin");
            EXPECT_FALSE(Window().IsControlEnabled(CPUserAssistant::kBackId));
        })
        .Hit(CPUserAssistant::kBackId) // no step before: the first step again
        .Hit(CPUserAssistant::kNextId);
    EXPECT_TRUE(mAssistant->Run());
    EXPECT_EQ(mAssistant->mFinished, 1);
    EXPECT_EQ(mAssistant->mVisited, (std::vector<int16_t>{1, 1}));
}

TEST_F(UserAssistant, StepsMoveBothWaysAndQuitFinishesNothing)
{
    mAssistant->mSteps = 2;
    mAssistant->mEditsPerPage = 2;
    std::vector<int32_t> firstEdits;
    // The hook runs after the page has built its two fields, so the next free number less 2 is the
    // number of the first one. Getting 130 on each of the three visits shows that leaving a page
    // returns its fields' controls.
    mAssistant->mPage = [&](int16_t) { firstEdits.push_back(mAssistant->mNextEditId - 2); };
    mUser.In(kAssistant)
        .Check([this] { EXPECT_EQ(NextCaption(), "Suite"); })
        .Hit(CPUserAssistant::kNextId)
        .Check([this] {
            EXPECT_EQ(NextCaption(), "Fin");
            EXPECT_TRUE(Window().IsControlEnabled(CPUserAssistant::kBackId));
        })
        .Hit(CPUserAssistant::kBackId)
        .Hit(CPUserAssistant::kQuitId);
    EXPECT_FALSE(mAssistant->Run());
    EXPECT_EQ(mAssistant->mFinished, 0);
    EXPECT_EQ(mAssistant->mVisited, (std::vector<int16_t>{1, 2, 1}));
    EXPECT_EQ(firstEdits, (std::vector<int32_t>{130, 130, 130}));
}

TEST_F(UserAssistant, AnExhaustedPoolRaisesAndKeepsItsCount)
{
    std::vector<std::unique_ptr<CPUserAssistEditText>> edits;
    for (int i = 0; i < 9; ++i)
        edits.push_back(std::make_unique<CPUserAssistEditText>(
            mAssistant.get(), CPAssistPlacement{8, 0, 50, 10, 0, 12}, Str255(), false));
    // Nine fields take 130 to 138, which uses up the pool.
    EXPECT_EQ(edits.back()->GetAssistControlId(), 138);
    try {
        CPUserAssistEditText tenth(mAssistant.get(), {8, 0, 50, 10, 0, 12}, Str255(), false);
        // Reached only if the constructor did not throw; without it, the test would pass silently
        // in that case.
        ADD_FAILURE() << "a tenth edit field took control " << tenth.GetAssistControlId();
    } catch (const CPException& error) {
        EXPECT_EQ(error.MessageView(), "L'assistant n'a plus de zone de saisie libre !");
    }
    // Frees 138. The refused placement that follows can then get past the pool and fail on its
    // code 0 instead.
    edits.pop_back();
    // A refused placement gives its control back too.
    EXPECT_THROW(CPUserAssistEditText(mAssistant.get(), {0, 0, 50, 10, 0, 12}, Str255(), false), CPException);
    CPUserAssistEditText again(mAssistant.get(), {8, 0, 50, 10, 0, 12}, Str255(), false);
    // Getting 138 again shows that neither failed construction changed the count: a number lost by
    // either would leave a different one, or none, here.
    EXPECT_EQ(again.GetAssistControlId(), 138);
}

} // namespace
