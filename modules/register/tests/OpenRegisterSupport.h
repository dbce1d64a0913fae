#pragma once
// What the tests of transfers between open accounts share: an account file open with its register
// in an off-screen window, an operation where the account holds it, and a container that outlives
// the account files' fixture.

#include "model/account/OperationRecord.h"
#include "model/group/VRLContainer.h"
#include "modules/register/VRLWinCompteList.h"
#include "platform/win/VRLWinCompte.h"
#include "port/gui/ViewWindow.h"
#include "ui/views/CPPane.h"

#include <memory>
#include <vector>

namespace registertest {

// An open account with its register in an off-screen window.
struct Register {
    std::unique_ptr<VRLWinCompte> compte;
    VRLWinCompteList* list = nullptr; // the account deletes it
    std::unique_ptr<port::gui::ViewWindow> window;
    std::vector<std::unique_ptr<CPPane>> views;

    ~Register()
    {
        views.clear();
        compte.reset();
    }
};

struct Live {
    int32_t position = 0;
    OperationRecord record;
};

// The container outlives the account files' fixture and its group.
struct ContainerHolder {
    VRLContainer mContainer;
};

} // namespace registertest
