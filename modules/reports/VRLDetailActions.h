#pragma once
// The actions of a detail window on the operations and split lines of its selected rows: show
// their notes, show their attached files in the file browser, open those files. Each changes
// nothing and is never kept for undo.

#include "foundation/CPAction.h"
#include "modules/reports/VRLDetail.h"

#include <vector>

struct CPFileSpec;

class VRLDetailAction : public CPAction {
public:
    explicit VRLDetailAction(VRLDetail& module);
    bool Do() override;

protected:
    virtual void OperationLine(VRLCompte& compte, int32_t opNumber) = 0;
    virtual void SousOperationLine(VRLCompte& compte, int32_t opNumber, int32_t sousOpNumber) = 0;

    VRLDetail& mModule;
    std::vector<DetailItem> mItems;
};

// 9007.
class VRLDetailShowNoteAction : public VRLDetailAction {
public:
    using VRLDetailAction::VRLDetailAction;

protected:
    void OperationLine(VRLCompte& compte, int32_t opNumber) override;
    void SousOperationLine(VRLCompte& compte, int32_t opNumber, int32_t sousOpNumber) override;
};

// The attached file of each line that has one and is found.
class VRLDetailEnclosureAction : public VRLDetailAction {
public:
    using VRLDetailAction::VRLDetailAction;

protected:
    void OperationLine(VRLCompte& compte, int32_t opNumber) override;
    void SousOperationLine(VRLCompte& compte, int32_t opNumber, int32_t sousOpNumber) override;
    virtual void UseFile(const CPFileSpec& file) = 0;
};

// 9005.
class VRLDetailShowEnclosureAction : public VRLDetailEnclosureAction {
public:
    using VRLDetailEnclosureAction::VRLDetailEnclosureAction;

protected:
    void UseFile(const CPFileSpec& file) override;
};

// 9006.
class VRLDetailOpenEnclosureAction : public VRLDetailEnclosureAction {
public:
    using VRLDetailEnclosureAction::VRLDetailEnclosureAction;

protected:
    void UseFile(const CPFileSpec& file) override;
};
