/*
 * Builds a dialog in memory from a text, a caption and a list of buttons, with no stored layout.
 * The text's estimated line count sets its height, which in turn places the button row and the
 * lower edge of the box. Labels get their mnemonics while still Windows-1252, and the strings are
 * then converted to UTF-8 for the template. The finished template goes to DialogWindow::Create,
 * and the window is returned without being run here.
 */
#include "port/gui/MessageBox.h"

#include "port/gui/DialogWindow.h"
#include "port/sys/TextEncoding.h"
#include "resources/DialogTemplates.h"

#include <algorithm>
#include <cctype>

namespace port::gui {

namespace {

constexpr int16_t kWidth = 250; // dialog units
constexpr int16_t kMargin = 7;
constexpr int16_t kIconWidth = 16;
constexpr int16_t kLineHeight = 9;
constexpr int16_t kCharactersPerLine = 52;
constexpr int16_t kButtonWidth = 50;
constexpr int16_t kButtonHeight = 14;
constexpr int16_t kButtonGap = 6;

// Each button's text marks a mnemonic, as a standard message box's do: the first letter not
// taken by a button before it ("&Oui", "&Non"); a text that marks its own keeps it.
std::vector<std::string> WithMnemonics(const std::vector<MessageBoxButton>& buttons)
{
    std::vector<std::string> labels;
    std::string taken;
    for (const MessageBoxButton& button : buttons) {
        std::string label = button.label;
        const size_t marked = label.find('&');
        // An ampersand that ends the label has no letter to mark, so such a label is treated as
        // unmarked.
        if (marked != std::string::npos && marked + 1 < label.size()) {
            taken += char(std::tolower(static_cast<unsigned char>(label[marked + 1])));
        } else {
            for (size_t i = 0; i < label.size(); ++i) {
                const auto c = static_cast<unsigned char>(label[i]);
                // Compared in lower case, so "Oui" and "ok" count as the same letter. A label
                // whose letters are all taken stays without a mnemonic.
                if (!std::isalnum(c) || taken.find(char(std::tolower(c))) != std::string::npos)
                    continue;
                taken += char(std::tolower(c));
                label.insert(i, 1, '&');
                break;
            }
        }
        // Converted only after the insertion: in Windows-1252 one byte is one character, so the
        // index above cannot split one.
        labels.push_back(port::Win1252ToUtf8(label));
    }
    return labels;
}

} // namespace

std::unique_ptr<DialogWindow> CreateMessageBox(const std::string& text, const std::string& caption,
                                               const std::vector<MessageBoxButton>& buttons,
                                               size_t defaultButton)
{
    // Lines of the text as it wraps, counted generously so that nothing is cut.
    int16_t lines = 0;
    size_t lineStart = 0;
    for (;;) {
        const size_t end = text.find('\n', lineStart);
        const size_t length = (end == std::string::npos ? text.size() : end) - lineStart;
        // Division rounded up, with at least one line for an empty paragraph: 120 characters give
        // (120 + 51) / 52 = 3 lines.
        lines = int16_t(
            lines + std::max<int16_t>(1, int16_t((length + kCharactersPerLine - 1) / kCharactersPerLine)));
        if (end == std::string::npos)
            break;
        lineStart = end + 1;
    }
    // Caps the text area at 30 * 9 = 270 units, however long the text is.
    lines = std::min<int16_t>(lines, 30);
    // The minimum of 18 leaves room for the exclamation mark, 14 units high, beside a text of one
    // line.
    const int16_t textHeight = std::max<int16_t>(int16_t(lines * kLineHeight), 18);
    const int16_t buttonTop = int16_t(kMargin + textHeight + kMargin);

    // The converted strings are named locals because the template is filled through c_str(): they
    // must outlive the DialogWindow::Create call.
    const std::string utf8Text = port::Win1252ToUtf8(text);
    const std::string utf8Caption = port::Win1252ToUtf8(caption);
    const std::vector<std::string> labels = WithMnemonics(buttons);

    std::vector<DialogControlTemplate> controls;
    controls.push_back({DialogControlKind::kStatic, 0, "!", kMargin, kMargin, 10, 14, kStyleVisible});
    const int16_t textLeft = int16_t(kMargin + kIconWidth);
    controls.push_back({DialogControlKind::kStatic, 0, utf8Text.c_str(), textLeft, kMargin,
                        int16_t(kWidth - textLeft - kMargin), textHeight, kStyleVisible});
    const int16_t rowWidth = int16_t(buttons.size() * kButtonWidth + (buttons.size() - 1) * kButtonGap);
    // Centres the row: two buttons take 2 * 50 + 6 = 106 units, so they start at 72 and 128.
    int16_t left = int16_t((kWidth - rowWidth) / 2);
    for (size_t i = 0; i < buttons.size(); ++i) {
        // A defaultButton beyond the list matches no index: every button is then a plain one and
        // no focus is set below.
        const uint32_t style =
            kStyleVisible | kStyleTabStop | (i == defaultButton ? kButtonDefault : kButtonPush);
        controls.push_back({DialogControlKind::kButton, buttons[i].id, labels[i].c_str(), left, buttonTop,
                            kButtonWidth, kButtonHeight, style});
        left = int16_t(left + kButtonWidth + kButtonGap);
    }
    const DialogTemplate box = {kMessageBoxTemplateId,
                                utf8Caption.c_str(),
                                0,
                                0,
                                kWidth,
                                int16_t(buttonTop + kButtonHeight + kMargin),
                                kDialogSystemMenu,
                                controls};
    std::unique_ptr<DialogWindow> window = DialogWindow::Create(box);
    if (window)
        window->MarkAsQuestion();
    // The focus starts on the default button: Return and Space answer it until the person moves on.
    if (window && defaultButton < buttons.size())
        window->SetFocusControl(buttons[defaultButton].id);
    return window;
}

} // namespace port::gui
