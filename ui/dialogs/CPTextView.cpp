/*
 * Wraps a multi-line edit control as a pane, copies text between it and a CPText, and lays the
 * text out for printing. Counting and drawing pages share LayOutText, which walks the whole text
 * each time and draws only the words of the requested page. Page setup and print commands are
 * passed to the handler; other commands are declined. mPrintedState goes up whenever the text is
 * written or edited.
 */
#include "ui/dialogs/CPTextView.h"

#include "foundation/CPCommandHandler.h"
#include "foundation/CPText.h"
#include "foundation/MemoryHandles.h"
#include "port/gui/MultiLineEditControl.h"
#include "port/gui/ViewWindow.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPPrintPage.h"
#include "ui/views/TextDrawing.h"

#include <string_view>

namespace {

port::gui::DeviceRect FrameOf(const Rect& rect)
{
    return {rect.left, rect.top, rect.right, rect.bottom};
}

// The word-wrapping walk over the text: words placed one after the other, lines of a fixed
// height, pages of the page rectangle.
class TextLayout {
public:
    // mY is where a line's text is drawn, so it starts one line height below the top of the page.
    TextLayout(CPGraphicEnv& env, const Rect& page, int16_t drawPage)
        : mEnv(env), mPage(page), mDrawPage(drawPage), mX(page.left),
          mY(page.top + CPTextView::kPrintLineHeight)
    {
        const uint8_t blank[] = {1, ' '};
        mBlankWidth = StringWidth(mEnv, blank);
    }

    void Walk(std::string_view text)
    {
        for (char c : text) {
            // Lines end at the carriage return alone, so a return and line feed pair counts as one
            // line end.
            if (c == '\n')
                continue;
            if (c == ' ')
                EndWord(true);
            else if (c == '\r')
                EndLine();
            else if (mWord[0] < kPStringMax)
                mWord[++mWord[0]] = uint8_t(c);
        }
        // A last word without a line end after it is still waiting in mWord and is placed here.
        if (mWord[0] > 0)
            EndLine();
    }
    int16_t LastPage() const { return mLastPage; }

private:
    void EndWord(bool blank)
    {
        const int32_t width = StringWidth(mEnv, mWord);
        // The following blank counts in the fit. With the right edge at 100, a word of 25 at 70
        // and a blank of 6 make 101, so the word wraps although it alone would end at 95. A word
        // wider than the page is placed all the same, on a line of its own.
        if (mX + width + (blank ? mBlankWidth : 0) > mPage.right)
            NewLine();
        Place();
        mX += width + (blank ? mBlankWidth : 0);
        mWord[0] = 0;
    }
    void EndLine()
    {
        EndWord(false);
        NewLine();
    }
    void NewLine()
    {
        mY += CPTextView::kPrintLineHeight;
        mX = mPage.left;
        // With a line height of 12 and a page from 0 to 30, lines stand at 12 and 24; the next, at
        // 36, goes to 12 on a new page.
        if (mY > mPage.bottom) {
            ++mPageNumber;
            mY = mPage.top + CPTextView::kPrintLineHeight;
        }
    }
    void Place()
    {
        // Only a placed word sets mLastPage, so empty lines at the end of the text do not add a
        // page.
        if (mWord[0] == 0)
            return;
        mLastPage = mPageNumber;
        if (mPageNumber == mDrawPage)
            DrawString(mEnv, int16_t(mX), int16_t(mY), mWord);
    }

    CPGraphicEnv& mEnv;
    Rect mPage;
    int16_t mDrawPage;
    int32_t mX;
    int32_t mY;
    int32_t mBlankWidth = 0;
    int16_t mPageNumber = 1;
    int16_t mLastPage = 1;
    uint8_t mWord[kPStringMax + 1] = {};
};

} // namespace

CPTextView::CPTextView(CPCommandHandler* handler, port::gui::ViewWindow* parent, const Rect& rect,
                       int32_t controlId, int32_t)
    : CPPane(nullptr), mEdit(std::make_unique<port::gui::MultiLineEditControl>(parent, FrameOf(rect))),
      mHandler(handler), mControlId(controlId)
{
    mWindow = &mEdit->Window();
    mWindow->Show();
    mEdit->SetChangeHandler([this] {
        ++mPrintedState;
        OnTextChanged();
    });
    Init();
}

CPTextView::~CPTextView()
{
    // The handler captures this view and calls OnTextChanged, so it is taken off before the
    // members are destroyed.
    mEdit->SetChangeHandler({});
}

void CPTextView::WriteToEdit(const CPText& text)
{
    // Counted here too, so the state changes whether or not SetText reports a change.
    ++mPrintedState;
    Handle characters = text.GetCharacters();
    if (!characters) {
        mEdit->SetText({});
        return;
    }
    // The lock keeps the characters in place while the string view points at them.
    const HandleLock lock(characters);
    mEdit->SetText(
        std::string_view(reinterpret_cast<const char*>(lock.GetData()), GetHandleSize(characters)));
}

void CPTextView::ReadFromEdit(CPText& text)
{
    text.Clear();
    const std::string characters = mEdit->GetText();
    text.SetCharacters(NewHandleFromData(characters.data(), uint32_t(characters.size())));
}

void CPTextView::InsertText(ConstPStr text)
{
    mEdit->ReplaceSelection(PStringView(text));
}

bool CPTextView::FindCommandStatus(int32_t command, bool& enabled, bool& checked)
{
    if ((command != kCmdPageSetup && command != kCmdPrint) || !mHandler)
        return false;
    return mHandler->FindCommandStatus(command, &enabled, &checked);
}

bool CPTextView::ObeyCommand(int32_t command)
{
    if ((command != kCmdPageSetup && command != kCmdPrint) || !mHandler)
        return false;
    return mHandler->ObeyCommand(command);
}

int16_t CPTextView::LayOutText(CPGraphicEnv& env, const Rect& pageRect, int16_t drawPage)
{
    // The style must be set before TextLayout is built, because its constructor already measures
    // the blank in the current font.
    SetTextStyle(env, kPrintFont, kPrintSize, 0, 0);
    TextLayout layout(env, pageRect, drawPage);
    layout.Walk(mEdit->GetText());
    return layout.LastPage();
}

void CPTextView::CountPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst)
{
    const std::unique_ptr<port::gui::DrawContext> device = mWindow->ClientContext();
    CPGraphicEnv env;
    InitGraphicEnv(env, device.get());
    across = 1;
    // Pages are numbered from 1, so page 0 matches none: the text is measured and nothing is
    // drawn.
    down = LayOutText(env, pageRect, 0);
    acrossFirst = false;
}

void CPTextView::DrawPrintPage(CPPrintDoc*, CPPrintPage* page, CPGraphicEnv& env, Rect pageRect)
{
    // The walk starts from the beginning for each page, since where a page starts depends on all
    // the text before it.
    LayOutText(env, pageRect, page->GetNumber());
}
