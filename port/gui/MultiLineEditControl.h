#pragma once
// A multi-line edit control in a window of its own, for free texts (notes). Its text is
// Windows-1252 with CR LF line ends: each CR LF shows as one line break (a CR or LF alone too)
// and every break comes back as CR LF. A typed or pasted character that Windows-1252 cannot hold
// is refused with a beep; nothing is ever stored as '?'.

#include "port/gui/DrawContext.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace port::gui {

class ViewWindow;

class MultiLineEditControl {
public:
    MultiLineEditControl(ViewWindow* parent, const DeviceRect& frame);
    ~MultiLineEditControl();
    MultiLineEditControl(const MultiLineEditControl&) = delete;
    MultiLineEditControl& operator=(const MultiLineEditControl&) = delete;

    ViewWindow& Window() { return *mWindow; }
    void SetText(std::string_view text);
    std::string GetText() const;
    // Replaces the selection (or inserts at the caret) with Windows-1252 text.
    void ReplaceSelection(std::string_view text);
    // Caret and selection in characters of the shown text, a line break counting one.
    void SetSelection(int32_t start, int32_t end);
    void GetSelection(int32_t& start, int32_t& end) const;
    void TakeFocus();
    // The face (a program name such as "MS Sans Serif" is drawn in its platform face) and the
    // pixel height of the text; the font's pixel height reads back what the control shows.
    void SetFont(const FontSpec& font);
    int32_t GetFontPixelHeight() const;
    // The editing commands on the text, through the system's clipboard.
    bool HasSelection() const;
    bool CanUndo() const;
    void Cut();
    void Copy();
    void PasteClipboard();
    void ClearSelection();
    void SelectAll();
    void Undo();
    // Called after every change of the text, by the user or by the program.
    void SetChangeHandler(std::function<void()> handler) { mChanged = std::move(handler); }

    // As a person would (tests): one typed character given in UTF-8, a paste of UTF-8 text.
    void Type(std::string_view utf8Character);
    void Paste(std::string_view utf8);

private:
    class PlainEdit;
    std::unique_ptr<ViewWindow> mWindow;
    PlainEdit* mEdit;
    std::function<void()> mChanged;
};

} // namespace port::gui
