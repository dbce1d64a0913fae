#pragma once
// What the tests of transfers between open accounts share: an account file open with its register
// in an off-screen window, an operation where the account holds it, and a container that outlives
// the account files' fixture.

#include "model/account/OperationRecord.h"
#include "model/group/VRLContainer.h"
#include "modules/register/VRLListHeaderView.h"
#include "modules/register/VRLListView.h"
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

// The account of `file` opened, with its register's header and list in an off-screen window.
inline std::unique_ptr<Register> OpenRegister(const CPFileSpec& file)
{
    auto opened = std::make_unique<Register>();
    opened->compte = std::make_unique<VRLWinCompte>(nullptr, file, false);
    opened->compte->Initialise(false, true);
    VRLWinCompte* compte = opened->compte.get();
    opened->list = new VRLWinCompteList(compte);
    opened->window =
        std::make_unique<port::gui::ViewWindow>(nullptr, port::gui::DeviceRect{0, 0, 900, 300}, nullptr);
    opened->views.push_back(std::make_unique<VRLListHeaderView>(compte, opened->list, opened->window.get(),
                                                                port::gui::DeviceRect{0, 0, 884, 17}, 3));
    opened->views.push_back(std::make_unique<VRLListView>(compte, opened->list, opened->window.get(),
                                                          port::gui::DeviceRect{0, 17, 900, 300}, 2));
    opened->list->AttachToCompte();
    opened->list->headerView->InitColumns();
    opened->list->RecomputeTotals();
    return opened;
}

// The container outlives the account files' fixture and its group.
struct ContainerHolder {
    VRLContainer mContainer;
};

} // namespace registertest
