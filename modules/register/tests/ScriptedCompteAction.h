#pragma once
// An account action whose command runs the given steps inside one change scope, for the tests of
// the actions and of the windows that keep them.

#include "model/account/CompteChangeScope.h"
#include "modules/register/VRLCompteAction.h"

#include <functional>
#include <utility>

class ScriptedCompteAction : public VRLCompteAction {
public:
    ScriptedCompteAction(VRLCompte& compte, std::function<void(VRLCompteAction&)> steps)
        : VRLCompteAction(405, 1, 405, 2, compte), mSteps(std::move(steps))
    {
    }
    bool DoCommand() override
    {
        CompteChangeScope scope(GetCompte());
        mSteps(*this);
        return GetLogCount() > 0;
    }

private:
    std::function<void(VRLCompteAction&)> mSteps;
};
