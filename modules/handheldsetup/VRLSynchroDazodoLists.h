#pragma once
// The two account lists of the handheld assistant's group options page: the accounts the device
// does not synchronise (left) and those it does (right, whose rows move to set their order). A
// double-click moves an account to the other side, or with Shift edits its short name.

#include "ui/dialogs/CPUserAssistantItem.h"

class VRLSynchroDazodoAssistant;

class VRLSynchroDazodoNoSyncList : public CPUserAssistList {
public:
    VRLSynchroDazodoNoSyncList(VRLSynchroDazodoAssistant& assistant, const CPAssistPlacement& placement);
    ~VRLSynchroDazodoNoSyncList() override;

    bool DoubleClickRow(int16_t row) override;

private:
    VRLSynchroDazodoAssistant& mAssistant;
};

class VRLSynchroDazodoSyncList : public CPUserAssistList {
public:
    VRLSynchroDazodoSyncList(VRLSynchroDazodoAssistant& assistant, const CPAssistPlacement& placement);
    ~VRLSynchroDazodoSyncList() override;

    bool DoubleClickRow(int16_t row) override;
    void MoveRow(int16_t from, int16_t to) override;

private:
    VRLSynchroDazodoAssistant& mAssistant;
};
