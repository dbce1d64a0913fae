#pragma once
// Keyboard focus and key handling, mixed into every pane.

#include <cstdint>

class CPFocusHandler {
public:
    CPFocusHandler() = default;
    virtual ~CPFocusHandler() = default;

    virtual CPFocusHandler* TakeFocus()
    {
        mFocused = true;
        return this;
    }
    virtual CPFocusHandler* DropFocus()
    {
        mFocused = false;
        return this;
    }
    virtual bool HasFocus() { return mFocused; }
    // A virtual key or character with the modifier flags; answers whether it was used.
    virtual bool HandleKeyDown(uint8_t /*key*/, int32_t /*modifiers*/) { return false; }

private:
    bool mFocused = false;
};
