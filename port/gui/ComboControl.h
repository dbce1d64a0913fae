#pragma once
// A drop-down list in a window of its own: entries from 0, a current entry or none.

#include "port/gui/DrawContext.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class QComboBox;

namespace port::gui {

class ViewWindow;

class ComboControl {
public:
    ComboControl(ViewWindow* parent, const DeviceRect& frame);
    ~ComboControl();
    ComboControl(const ComboControl&) = delete;
    ComboControl& operator=(const ComboControl&) = delete;

    ViewWindow& Window() { return *mWindow; }
    void AddEntry(const std::string& text);
    int32_t Count() const;
    // -1 when no entry is current.
    int32_t GetCurrent() const;
    // An index outside the entries leaves none current.
    void SetCurrent(int32_t index);
    // Told of each entry the user chooses (never of SetCurrent).
    void SetChoiceHandler(std::function<void(int32_t index)> handler) { mChoice = std::move(handler); }
    // Chooses an entry as a person would (tests).
    void Choose(int32_t index);

private:
    std::unique_ptr<ViewWindow> mWindow;
    QComboBox* mCombo;
    std::function<void(int32_t)> mChoice;
};

} // namespace port::gui
