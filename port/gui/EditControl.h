#pragma once
// A single-line edit control in a window of its own, with Windows-1252 text, a length limit,
// a key filter and focus notifications, for the edit fields of module windows.

#include "port/gui/DrawContext.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QLineEdit;

namespace port::gui {

class ViewWindow;

class EditControl {
public:
    EditControl(ViewWindow* parent, const DeviceRect& frame);
    ~EditControl();
    EditControl(const EditControl&) = delete;
    EditControl& operator=(const EditControl&) = delete;

    ViewWindow& Window() { return *mWindow; }
    void SetText(const std::string& text);
    std::string GetText() const;
    void SetMaxLength(int32_t length);
    void ReplaceSelection(const std::string& text);
    void SelectAll();
    // A typed character is kept only when the filter answers true.
    void SetKeyFilter(std::function<bool(uint8_t character)> filter) { mFilter = std::move(filter); }
    // Sees every typed character first, Tab (9) and Backspace (8) included; true keeps it from
    // the control. The typed handler is told of each character the control then took.
    void SetCharHandler(std::function<bool(uint8_t character)> handler) { mCharHandler = std::move(handler); }
    void SetTypedHandler(std::function<void(uint8_t character)> handler) { mTyped = std::move(handler); }
    // Told after each change a person makes to the text: a key, Delete, a cut or a paste (not
    // SetText).
    void SetEditedHandler(std::function<void()> handler) { mEdited = std::move(handler); }
    // The character the keypad's decimal key types (0: what the keyboard gives).
    void SetKeypadDecimal(char character) { mKeypadDecimal = character; }
    void TakeFocus();
    bool HasFocus() const;
    void SetFocusHandler(std::function<void(bool gained)> handler) { mFocus = std::move(handler); }
    // Types a character as a person would: a key the budget grid hands on, and tests.
    void Type(uint8_t character);
    // Presses the keypad's decimal key, which the keyboard gives as a point (tests).
    void TypeKeypadDecimal();

private:
    class LineEdit;
    std::unique_ptr<ViewWindow> mWindow;
    LineEdit* mEdit;
    std::function<bool(uint8_t)> mFilter;
    std::function<bool(uint8_t)> mCharHandler;
    std::function<void(uint8_t)> mTyped;
    std::function<void()> mEdited;
    std::function<void(bool)> mFocus;
    char mKeypadDecimal = 0;
};

} // namespace port::gui
