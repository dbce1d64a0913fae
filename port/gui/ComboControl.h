#pragma once
// A drop-down list in a window of its own: entries from 0, a current entry or none.

#include "port/gui/DrawContext.h"

#include <cstdint>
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

private:
    std::unique_ptr<ViewWindow> mWindow;
    QComboBox* mCombo;
};

} // namespace port::gui
