#pragma once
// The currency-change assistant of tests: answers with a currency and the box's state, or as a
// user leaving it; installed while it lives.

#include "model/group/VRLConvertDeviseService.h"

class ScriptedConvertDevise : public VRLConvertDeviseService {
public:
    ScriptedConvertDevise(int32_t code, bool useConverted) : mCode(code), mUseConverted(useConverted)
    {
        SetConvertDeviseService(this);
    }
    ~ScriptedConvertDevise() override { SetConvertDeviseService(nullptr); }

    // The user leaves the assistant.
    void Quit() { mQuits = true; }

    bool AskConvertDevise(int32_t& code, bool& useConverted) override
    {
        if (mQuits)
            return false;
        code = mCode;
        useConverted = mUseConverted;
        return true;
    }

private:
    int32_t mCode;
    bool mUseConverted;
    bool mQuits = false;
};
