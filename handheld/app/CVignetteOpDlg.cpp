/*
 * Shows a small panel with four lines about one operation over the top of a screen, and takes it
 * away again after a delay. Create has to run first because it makes the window; until then
 * ShowPopup does nothing. ShowPopup takes eight texts from the document, two for each line, and
 * OnPaint draws them later from mTexts. The timer started at each tap calls Hide.
 */
#include "handheld/app/CVignetteOpDlg.h"

#include "handheld/app/CVrlApp.h"
#include "handheld/app/CVrlDoc.h"
#include "handheld/app/resources/PocketResources.h"
#include "port/gui/DialogWindow.h"
#include "port/gui/DrawContext.h"

#include <algorithm>

namespace {

constexpr int32_t kLineHeight = 14;
constexpr int32_t kPopupHeight = 64;

// The longest start of `text` cut at a blank that fits `width` with an ellipsis after it.
std::string CutAtWord(port::gui::DrawContext& dc, const std::string& text, int32_t width)
{
    if (dc.TextWidth(text) <= width)
        return text;
    // The ellipsis is the single byte 0x85 of Windows-1252, so a cut text grows by one character.
    const std::string ellipsis = "\x85";
    std::string best;
    for (size_t blank = text.find(' '); blank != std::string::npos; blank = text.find(' ', blank + 1)) {
        const std::string part = text.substr(0, blank) + ellipsis;
        if (dc.TextWidth(part) > width)
            break;
        best = part;
    }
    if (!best.empty())
        return best;
    // A first word longer than the room: cut it at a character.
    std::string part = text;
    // With no room for even one character the loop empties the text and the ellipsis stands alone.
    while (!part.empty() && dc.TextWidth(part + ellipsis) > width)
        part.pop_back();
    return part + ellipsis;
}

} // namespace

CVignetteOpDlg::CVignetteOpDlg(CVrlApp& app) : mApp(app) {}

CVignetteOpDlg::~CVignetteOpDlg() = default;

void CVignetteOpDlg::Create(port::gui::DialogWindow& screen)
{
    const DialogTemplate* popup = pocket::FindPocketTemplate(pocket::kDlgVignette);
    if (!popup)
        return;
    mWindow = port::gui::DialogWindow::CreateChild(*popup, screen.GetWidget());
    int32_t width = 0, height = 0, ownWidth = 0, ownHeight = 0;
    screen.GetClientSize(width, height);
    mWindow->GetClientSize(ownWidth, ownHeight);
    mWindow->MoveTo(0, 1);
    // ResizeBy takes differences: on a screen 240 wide the popup ends up 239 wide and 64 high,
    // whatever size its template had.
    mWindow->ResizeBy(width - 1 - ownWidth, kPopupHeight - ownHeight);
    mWindow->SetControlRect(pocket::kVignettePanel, {0, 0, width - 1, kPopupHeight});
    mWindow->SetOwnerDraw(pocket::kVignettePanel,
                          [this, width](port::gui::DrawContext& dc) { OnPaint(dc, width - 1); });
}

void CVignetteOpDlg::ShowPopup(intptr_t operationIndex)
{
    if (operationIndex < 0 || !mWindow)
        return;
    // mIndex keeps its value after Hide, so the same operation tapped again once the popup is
    // hidden still gets fresh texts.
    if (!IsVisible() || mIndex != operationIndex) {
        mIndex = int32_t(operationIndex);
        mWindow->Hide();
        mTexts = mApp.GetDocument()->DescribeOperation(mIndex);
        mWindow->Show();
        mWindow->RepaintControl(pocket::kVignettePanel);
    }
    mTimer.Start(kShowMilliseconds, [this] { Hide(); });
}

void CVignetteOpDlg::Hide()
{
    mTimer.Stop();
    if (mWindow)
        mWindow->Hide();
}

bool CVignetteOpDlg::IsVisible() const
{
    return mWindow && mWindow->IsVisible();
}

void CVignetteOpDlg::OnPaint(port::gui::DrawContext& dc, int32_t width)
{
    dc.SetPen(0x000000);
    dc.SetBrush(0xFFFFFF);
    dc.Rectangle({0, 0, width, kPopupHeight});
    const port::gui::FontSpec previous = dc.SelectFont({"MS Shell Dlg", 11, false, false, false});
    // A blank column inside the border on the right, as on the left (the texts start at 2).
    const int32_t right = width - 2;
    for (int32_t k = 0; k < 4; ++k) {
        const int32_t top = 1 + kLineHeight * k;
        const std::string& rightText = mTexts[size_t(2 * k + 1)];
        // With a width of 239, right is 237; a right text of 50 starts at 187 and leaves the left
        // one 184, from column 2 up to 186.
        const int32_t rightLeft = std::max(2, right - dc.TextWidth(rightText));
        dc.DrawText(rightLeft, top, rightText, 0x000000);
        dc.DrawText(2, top, CutAtWord(dc, mTexts[size_t(2 * k)], rightLeft - 1 - 2), 0x000000);
    }
    dc.SelectFont(previous);
}
