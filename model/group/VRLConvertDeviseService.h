#pragma once
// The currency-change assistant seen from the group: the new reference currency and whether the
// converted copy becomes the open group. The desktop installs the assistant; without one the
// user cannot go through it.

#include <cstdint>

class VRLConvertDeviseService {
public:
    virtual ~VRLConvertDeviseService() = default;
    // True once the user finished the assistant: `code` the chosen currency, `useConverted`
    // the state of its check box. Both untouched otherwise.
    virtual bool AskConvertDevise(int32_t& code, bool& useConverted) = 0;
};

// The installed assistant, or none; the caller keeps ownership.
void SetConvertDeviseService(VRLConvertDeviseService* service);
// The installed assistant's answer; false without one.
bool AskConvertDevise(int32_t& code, bool& useConverted);
