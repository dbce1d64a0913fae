#pragma once
// The dialogs of the records kept in lists, run through the record sets of a memory account
// and group with the desktop services installed, and what the tests read of a running dialog.

#include "model/account/VRLEditDialogServices.h"
#include "modules/editdialogs/VRLDesktopEditDialogServices.h"
#include "modules/editdialogs/tests/OperationDialogFixture.h"
#include "port/gui/DialogComboBox.h"
#include "port/gui/DialogListBox.h"
#include "port/gui/VirtualKeys.h"

namespace listdialogtest {

using editdialogtest::ActiveWindow;
using editdialogtest::Caption;
using editdialogtest::ControlText;
using editdialogtest::IsChecked;
using editdialogtest::P;

constexpr int32_t kOk = 1;
constexpr int32_t kCancel = 2;

// The entry a drop-down list shows; empty for none.
inline std::string Choice(int32_t id)
{
    port::gui::DialogComboBox combo(&ActiveWindow(), id);
    const int32_t current = combo.Current();
    return current < 0 ? std::string() : Str255::FromBytes(combo.Text(current)).ToUtf8();
}

inline bool Shown(int32_t id)
{
    return ActiveWindow().IsControlVisible(id);
}

// Named apart from the operation fixture's members, which read the operation dialog.
inline bool ControlEnabled(int32_t id)
{
    return ActiveWindow().IsControlEnabled(id);
}

inline int32_t Top(int32_t id)
{
    port::gui::WindowRect rect;
    ActiveWindow().GetControlRect(id, rect);
    return rect.top;
}

inline int32_t ClientHeight()
{
    int32_t width = 0;
    int32_t height = 0;
    ActiveWindow().GetClientSize(width, height);
    return height;
}

template <typename X> bool SameBytes(const X& a, const X& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

class ListDialogTest : public editdialogtest::OperationDialogTest {
protected:
    ListDialogTest() { mPrevious = SetEditDialogServices(&mDesktop); }
    ~ListDialogTest() override { SetEditDialogServices(mPrevious); }

    VRLDesktopEditDialogServices mDesktop;
    VRLEditDialogServices* mPrevious = nullptr;
};

} // namespace listdialogtest
