#pragma once
// What the tests of transfers between open accounts share: an account file open with its register
// in an off-screen window, an operation where the account holds it, and a container that outlives
// the account files' fixture.

#include "foundation/CPScriptedDialogServices.h"
#include "model/account/OperationRecord.h"
#include "model/group/VRLContainer.h"
#include "modules/register/VRLListHeaderView.h"
#include "modules/register/VRLListView.h"
#include "modules/register/VRLWinCompteList.h"
#include "platform/win/VRLWinCompte.h"
#include "platform/win/tests/CompteClosedWatch.h"
#include "port/gui/ViewWindow.h"
#include "ui/views/CPPane.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace registertest {

// Yes and OK to every question the transfers ask, each recorded; "Non" to those that begin
// with `refused` when it is set.
class AgreeingUser : public CPScriptedDialogServices {
public:
    bool AskYesNo(const Str255& question) override { return Agree(question); }
    bool AskConfirm(const Str255& question) override { return Agree(question); }
    void Alert(const Str255& message) override { alerts.push_back(message.ToUtf8()); }

    std::vector<std::string> asked;
    std::vector<std::string> alerts;
    std::string refused;
    // When set, asked for each question: true answers it "Non" or "Annuler" (a walk's draw).
    std::function<bool()> refuseNow;
    // The labels the refused questions named ("Créer l'opération "op3" dans ...").
    std::set<std::string> refusedLabels;

private:
    bool Agree(const Str255& question)
    {
        asked.push_back(question.ToUtf8());
        const std::string& text = asked.back();
        const bool agreed = (refused.empty() || text.rfind(refused, 0) != 0) && !(refuseNow && refuseNow());
        const size_t open = text.find('"');
        const size_t close = text.rfind("\" dans");
        if (!agreed && open != std::string::npos && close != std::string::npos && close > open)
            refusedLabels.insert(text.substr(open + 1, close - open - 1));
        return agreed;
    }
};

// The register's list owning its panes and their off-screen window, as the program's register
// window does: an account that closes itself takes them along.
class PanedCompteList : public VRLWinCompteList {
public:
    using VRLWinCompteList::VRLWinCompteList;
    ~PanedCompteList() override
    {
        // The panes go first: the header stores its columns, each pane clears its pointer.
        panes.clear();
        window.reset();
    }

    std::unique_ptr<port::gui::ViewWindow> window;
    std::vector<std::unique_ptr<CPPane>> panes;
};

// An open account with its register in an off-screen window. When the account closes itself (a
// conversion used in place of it in the group), the register lets go of it: `compte` is empty.
struct Register {
    std::unique_ptr<VRLWinCompte> compte;
    PanedCompteList* list = nullptr; // the account deletes it
    std::unique_ptr<CompteClosedWatch> watch;

    ~Register()
    {
        watch.reset();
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
    if (TheContainer != nullptr)
        opened->watch = std::make_unique<CompteClosedWatch>(
            *TheContainer, *compte, [registered = opened.get()] { (void)registered->compte.release(); });
    PanedCompteList* list = opened->list = new PanedCompteList(compte);
    list->window =
        std::make_unique<port::gui::ViewWindow>(nullptr, port::gui::DeviceRect{0, 0, 900, 300}, nullptr);
    list->panes.push_back(std::make_unique<VRLListHeaderView>(compte, list, list->window.get(),
                                                              port::gui::DeviceRect{0, 0, 884, 17}, 3));
    list->panes.push_back(std::make_unique<VRLListView>(compte, list, list->window.get(),
                                                        port::gui::DeviceRect{0, 17, 900, 300}, 2));
    list->AttachToCompte();
    list->headerView->InitColumns();
    list->RecomputeTotals();
    return opened;
}

// The container outlives the account files' fixture and its group.
struct ContainerHolder {
    VRLContainer mContainer;
};

} // namespace registertest
