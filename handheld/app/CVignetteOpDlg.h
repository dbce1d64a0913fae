#pragma once
// The operation popup of the list screens (172): a small bordered panel over the top of a
// screen with four lines about one operation (account and date, label and amount, mode and
// number with the date, category/affectation and budget month). A tap shows it; it hides
// itself two seconds after the last tap.

#include "port/gui/TimerSource.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class CVrlApp;
namespace port::gui {
class DialogWindow;
class DrawContext;
} // namespace port::gui

class CVignetteOpDlg {
public:
    static constexpr int32_t kShowMilliseconds = 2000;

    explicit CVignetteOpDlg(CVrlApp& app);
    ~CVignetteOpDlg();

    // Builds the hidden popup inside the screen, at its top, as wide as the screen less 1.
    void Create(port::gui::DialogWindow& screen);
    // A tap on a line of that operation (-1 and -2, the total and carried-over lines, show
    // nothing): another operation replaces the texts at once; every tap restarts the two seconds.
    void ShowPopup(intptr_t operationIndex);
    void Hide();
    bool IsVisible() const;
    int32_t OperationIndex() const { return mIndex; }
    const std::array<std::string, 8>& Texts() const { return mTexts; }
    // Paints the four lines: the right text right-aligned, the left one cut at a word with an
    // ellipsis before it.
    void OnPaint(port::gui::DrawContext& dc, int32_t width);

private:
    CVrlApp& mApp;
    std::unique_ptr<port::gui::DialogWindow> mWindow;
    port::gui::Timer mTimer;
    std::array<std::string, 8> mTexts;
    int32_t mIndex = -1;
};
