/*
 * Exercises a multi-line text view through its whole cycle: bytes written to the control, typed,
 * pasted or inserted there, read back, and drawn on pages. The fixture owns a parent window and a
 * view on it, with a command handler that logs what reaches it. Text is stored as Windows-1252
 * bytes while typing and pasting use UTF-8, so many checks compare the two forms. Printing goes to
 * a recording device whose text calls give the positions to compare.
 */
#include "ui/dialogs/CPTextView.h"

#include "foundation/CPCommandHandler.h"
#include "foundation/CPText.h"
#include "foundation/MemoryHandles.h"
#include "port/gui/GuiApplication.h"
#include "port/gui/MultiLineEditControl.h"
#include "port/gui/RecordingContext.h"
#include "port/gui/ViewWindow.h"
#include "port/sys/Beep.h"
#include "port/sys/TextEncoding.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPPrintPage.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Accepts whatever command it is given and logs it, so a false answer from the view means the view
// itself declined the command.
class RecordingHandler : public CPCommandHandler {
public:
    void CommandHook() override {}
    bool FindCommandStatus(int32_t command, bool* enabled, bool* checked) override
    {
        mAsked.push_back(command);
        *enabled = true;
        *checked = false;
        return true;
    }
    bool ObeyCommand(int32_t command) override
    {
        mObeyed.push_back(command);
        return true;
    }

    std::vector<int32_t> mAsked;
    std::vector<int32_t> mObeyed;
};

class TextView : public testing::Test {
protected:
    void SetUp() override
    {
        port::gui::EnsureApplication();
        port::SetBeepHook([this] { ++mBeeps; });
        mParent =
            std::make_unique<port::gui::ViewWindow>(nullptr, port::gui::DeviceRect{0, 0, 400, 300}, nullptr);
        mView = std::make_unique<CPTextView>(&mHandler, mParent.get(), Rect{10, 10, 200, 300}, 1000);
    }
    void TearDown() override
    {
        // The view was built on the parent's raw pointer, so it goes first. The beep hook captures
        // this fixture and must be cleared before the fixture dies.
        mView.reset();
        mParent.reset();
        port::SetBeepHook({});
    }

    std::string Stored()
    {
        CPText text;
        mView->ReadFromEdit(text);
        // The handle stays locked while its bytes are copied. The explicit size keeps the copy
        // independent of any terminator.
        const HandleLock lock(text.GetCharacters());
        return std::string(reinterpret_cast<const char*>(lock.GetData()),
                           GetHandleSize(text.GetCharacters()));
    }
    void Show(const std::string& bytes)
    {
        CPText text;
        text.SetCharacters(NewHandleFromData(bytes.data(), uint32_t(bytes.size())));
        mView->WriteToEdit(text);
    }
    // The words drawn on one page: left edge and baseline.
    std::vector<std::pair<int32_t, int32_t>> Printed(int16_t pageNumber, const Rect& pageRect,
                                                     std::vector<std::string>* words = nullptr)
    {
        port::gui::RecordingContext device;
        CPGraphicEnv env;
        InitGraphicEnv(env, &device);
        CPPrintPage page(&env, pageNumber, 1, pageNumber);
        mView->DrawPrintPage(nullptr, &page, env, pageRect);
        int32_t ascent = 0;
        int32_t descent = 0;
        device.GetFontMetrics(ascent, descent);
        std::vector<std::pair<int32_t, int32_t>> placed;
        for (const auto& call : device.CallsNamed("DrawText")) {
            // The recorded vertical position is turned into a baseline by adding the font's ascent
            // less one, so expected values don't depend on where the device anchors text.
            placed.emplace_back(call.args[0], call.args[1] + ascent - 1);
            if (words)
                words->push_back(call.text);
        }
        return placed;
    }

    RecordingHandler mHandler;
    std::unique_ptr<port::gui::ViewWindow> mParent;
    std::unique_ptr<CPTextView> mView;
    int mBeeps = 0;
};

TEST_F(TextView, TextsRoundTripByteForByte)
{
    EXPECT_EQ(Stored(), "");
    CPText empty;
    mView->ReadFromEdit(empty);
    // An empty control still yields a handle, of size zero, rather than null.
    ASSERT_NE(empty.GetCharacters(), nullptr);
    EXPECT_EQ(GetHandleSize(empty.GetCharacters()), 0u);

    // The text is 150 + 7 + 143 = 300 bytes, more than a Str255 can hold, with a line break and
    // non-ASCII bytes in the middle.
    std::string longText(150, 'a');
    longText += "\r\n\xE9t\xE9 \x80";
    longText += std::string(300 - longText.size(), 'z');
    Show(longText);
    EXPECT_EQ(Stored(), longText);

    // A text without characters empties the control.
    mView->WriteToEdit(CPText());
    EXPECT_EQ(Stored(), "");
}

TEST_F(TextView, EveryTypedCharacterComesBackThroughSaveAndReopen)
{
    // Bytes from 0x20 that hold a character: all but DEL and the five control codes.
    std::string typed;
    // The counter is an int because an 8-bit one would wrap after 0xFF and never end the loop.
    for (int byte = 0x20; byte <= 0xFF; ++byte) {
        const char16_t code = port::Win1252ToUnicode(uint8_t(byte));
        // Bytes without a character map to codes 0x80 to 0x9F and are skipped. The test is on the
        // Unicode code, so byte 0x80, the euro sign at 0x20AC, is kept.
        if (code != 0x7F && (code < 0x80 || code >= 0xA0))
            typed += char(byte);
    }
    mView->Edit().TakeFocus();
    for (const char c : typed)
        mView->Edit().Type(port::Win1252ToUtf8(std::string(1, c)));
    const std::string saved = Stored();
    EXPECT_EQ(saved, typed);
    EXPECT_EQ(mBeeps, 0);

    // The new view is constructed before the assignment destroys the old one, so for a moment both
    // exist on the same parent.
    mView = std::make_unique<CPTextView>(&mHandler, mParent.get(), Rect{10, 10, 200, 300}, 1000);
    Show(saved);
    EXPECT_EQ(Stored(), typed);
}

TEST_F(TextView, InsertTextGoesInAtTheCaret)
{
    Show("ab\r\ncd");
    // The caret counts the CR LF pair as one position: two letters, the break and "c" make 4,
    // although five bytes are stored.
    mView->Edit().SetSelection(4, 4); // after "ab", the break, "c"
    // A Pascal string: the first byte, 8, is the length of the text that follows.
    const uint8_t date[] = {8, '1', '3', '/', '1', '2', '/', '2', '6'};
    mView->InsertText(date);
    EXPECT_EQ(Stored(), "ab\r\nc13/12/26d");
}

TEST_F(TextView, CharactersWindows1252LacksAreRefused)
{
    mView->Edit().TakeFocus();
    mView->Edit().Type("\xE2\x82\xAC"); // the euro sign is in Windows-1252
    mView->Edit().Type("\xC4\x81");     // a with macron is not
    // One unsupported character refuses the whole paste: the "x" before it is not stored either.
    // With the refused keystroke, that makes two beeps.
    mView->Edit().Paste("x\xE6\xBC\xA2");
    mView->Edit().Paste("\xC3\xA9");
    EXPECT_EQ(Stored(), "\x80\xE9");
    EXPECT_EQ(mBeeps, 2);
}

TEST_F(TextView, LinesWrapAndContinueOnTheNextPage)
{
    // Rect is ordered top, left, bottom, right, so this page is 50 high. Lines are 14 apart: three
    // take 42 and fit, a fourth would need 56 and opens page 2, where baselines start again at 14.
    const Rect page{0, 0, 50, 100};
    Show("a\rb\rc\rd");
    using Placed = std::vector<std::pair<int32_t, int32_t>>;
    EXPECT_EQ(Printed(1, page), (Placed{{0, 14}, {0, 28}, {0, 42}}));
    EXPECT_EQ(Printed(2, page), (Placed{{0, 14}}));
    int16_t across = 0;
    int16_t down = 0;
    // Starts as true so that the false expected below proves CountPages wrote it.
    bool acrossFirst = true;
    mView->CountPages(page, across, down, acrossFirst);
    EXPECT_EQ(across, 1);
    EXPECT_EQ(down, 2);
    EXPECT_FALSE(acrossFirst);

    // A last line ended by CR does not add an empty page.
    Show("a\rb\rc\r");
    mView->CountPages(page, across, down, acrossFirst);
    EXPECT_EQ(down, 1);

    // 5 pixels a character in the recorder at size 9: a word that does not fit starts the next
    // line, one blank's width after the word before.
    Show("aaaa bbbb cccc dddd");
    std::vector<std::string> words;
    // Words are 20 wide and blanks 5, so they start at 0, 25 and 50. The fourth would span 75 to
    // 95, past the right edge at 90, and wraps to the next line.
    EXPECT_EQ(Printed(1, Rect{0, 0, 50, 90}, &words), (Placed{{0, 14}, {25, 14}, {50, 14}, {0, 28}}));
    EXPECT_EQ(words, (std::vector<std::string>{"aaaa", "bbbb", "cccc", "dddd"}));
}

TEST_F(TextView, PageSetupAndPrintGoToTheHandler)
{
    // Both flags start at the opposite of the handler's answer, so a view that left them alone
    // would fail.
    bool enabled = false;
    bool checked = true;
    EXPECT_TRUE(mView->FindCommandStatus(CPTextView::kCmdPageSetup, enabled, checked));
    EXPECT_TRUE(enabled);
    EXPECT_FALSE(checked);
    EXPECT_FALSE(mView->FindCommandStatus(57606, enabled, checked));
    EXPECT_TRUE(mView->ObeyCommand(CPTextView::kCmdPrint));
    EXPECT_FALSE(mView->ObeyCommand(57600));
    // The two declined commands are absent from the logs, so they were turned down without asking
    // the handler.
    EXPECT_EQ(mHandler.mAsked, (std::vector<int32_t>{CPTextView::kCmdPageSetup}));
    EXPECT_EQ(mHandler.mObeyed, (std::vector<int32_t>{CPTextView::kCmdPrint}));
}

} // namespace
