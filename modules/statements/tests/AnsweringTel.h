#pragma once
// The statement module with its operation dialog answered by the test, and the card popup's
// entry it chooses: the window's commands run as the person's, without a dialog on screen.

#include "model/account/OperationRecord.h"
#include "modules/statements/VRLCompteTel.h"
#include "modules/statements/VRLCompteTelAction.h"

#include <functional>
#include <memory>
#include <utility>

// The add action with the operation dialog answered by the test: OK while `accept` says so.
class AnsweredAddAction : public VRLTelAddDataAction {
public:
    AnsweredAddAction(VRLCompteTel* module, std::function<bool(int, OperationRecord&)> accept)
        : VRLTelAddDataAction(module), mAccept(std::move(accept))
    {
    }

protected:
    bool RunDialog(std::unique_ptr<VRLCompteOperationDialog>&, OperationRecord& record) override
    {
        return mAccept(++mRuns, record);
    }

private:
    std::function<bool(int, OperationRecord&)> mAccept;
    int mRuns = 0;
};

class AnsweringTel : public VRLCompteTel {
public:
    using VRLCompteTel::VRLCompteTel;
    std::function<bool(int, OperationRecord&)> accept = [](int, OperationRecord&) { return true; };
    int16_t chosenCard = 0; // the popup's entry; 0: the current card's
    int16_t GetChosenCardPosition() override
    {
        return chosenCard != 0 ? chosenCard : VRLCompteTel::GetChosenCardPosition();
    }
    std::unique_ptr<VRLTelAddDataAction> MakeAddDataAction() override
    {
        return std::make_unique<AnsweredAddAction>(this, accept);
    }
};
