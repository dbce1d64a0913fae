#pragma once
// The message box of the desktop: a text with an exclamation mark and a row of buttons, laid
// out for its text. Texts are Windows-1252. The dialog framework runs it as any dialog window.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace port::gui {

class DialogWindow;

struct MessageBoxButton {
    int32_t id;
    std::string label;
};

// The template id message boxes report.
constexpr int32_t kMessageBoxTemplateId = -1;

// The button at `defaultButton` (the first unless told) is the default one. The box is a question
// (DialogWindow::MarkAsQuestion): it takes only a deliberate key, never a letter typed alone.
std::unique_ptr<DialogWindow> CreateMessageBox(const std::string& text, const std::string& caption,
                                               const std::vector<MessageBoxButton>& buttons,
                                               size_t defaultButton = 0);

} // namespace port::gui
