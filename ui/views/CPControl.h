#pragma once
// Panes over the platform's own controls: CPControl with its item choice operations, and
// CPMenuControl over a drop-down list, whose entries count from 1 (0: none chosen).

#include "ui/views/CPMenu.h"
#include "ui/views/CPPane.h"

namespace port::gui {
class ComboControl;
}

class CPControl : public CPPane {
public:
    explicit CPControl(port::gui::ViewWindow* controlWindow)
        : CPPane(controlWindow), mControlWindow(controlWindow)
    {
    }

    virtual void SelectItem(int32_t) {}
    virtual int32_t GetSelectedItem() { return 0; }

protected:
    port::gui::ViewWindow* mControlWindow;
};

class CPMenuControl : public CPControl {
public:
    // Built around an existing drop-down list, or none.
    explicit CPMenuControl(port::gui::ComboControl* combo);

    void SelectItem(int32_t item) override;
    int32_t GetSelectedItem() override;
    CPMenu& GetMenu() { return mMenu; }

private:
    port::gui::ComboControl* mCombo;
    CPMenu mMenu;
};
