#pragma once
// A pane that is itself an edit control: a character limit, Pascal-string text access and a
// key filter that subclasses replace. The owner creates the control (Create).

#include "port/gui/DrawContext.h"
#include "ui/views/CPPane.h"

#include <memory>

class Str255;

namespace port::gui {
class EditControl;
}

class CPEditField : public CPPane {
public:
    static constexpr int16_t kDefaultMaxChars = 255;
    static constexpr int16_t kReadLimit = 254;

    CPEditField();
    ~CPEditField() override;

    // Creates the edit control in a parent window.
    void Create(port::gui::ViewWindow* parent, const port::gui::DeviceRect& frame);

    virtual void InitMaxChars() { mMaxChars = kDefaultMaxChars; }
    virtual void SetMaxChars(int16_t count);
    virtual bool AcceptKey(uint8_t, int32_t) { return true; }
    virtual void SetText(const Str255& text);
    virtual void InsertText(const Str255& text);
    virtual void ClearText();
    virtual Str255& GetText(Str255& text);
    virtual void SelectAll();

    int16_t GetMaxChars() const { return mMaxChars; }
    port::gui::EditControl* GetControl() { return mControl.get(); }

private:
    std::unique_ptr<port::gui::EditControl> mControl;
    int16_t mMaxChars = kDefaultMaxChars;
};
