#pragma once
// Custom items that draw an etched separator line (horizontal when the control is wider than
// high, else vertical) and an etched frame, in the system's shadow and highlight colours.

#include "ui/dialogs/CPDialogCustomItem.h"

class CPDialogLineItem : public CPDialogCustomItem {
public:
    CPDialogLineItem(CPDialog* dialog, int32_t controlId, bool flag = false);

    void Draw(CPGraphicEnv& env) override;
    bool GetFlag() const { return mFlag; }

private:
    bool mFlag;
};

class CPDialogRectItem : public CPDialogCustomItem {
public:
    CPDialogRectItem(CPDialog* dialog, int32_t controlId, bool flag = false);

    void Draw(CPGraphicEnv& env) override;
    bool GetFlag() const { return mFlag; }

private:
    bool mFlag;
};
