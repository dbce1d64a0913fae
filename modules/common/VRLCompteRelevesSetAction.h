#pragma once
// The rename of one statement: every pointé operation of the statement's run (its old number,
// pointed between its first and last date) takes the new number, as one undoable change.

#include "modules/common/VRLCompteReleves.h"
#include "modules/register/VRLCompteAction.h"

// Menu texts of the action (list 410).
constexpr int16_t kRenameActionList = 410;
constexpr int16_t kTextRedoRename = 1; // 41001 "Refaire Renommer"
constexpr int16_t kTextUndoRename = 2; // 41002 "Annuler Renommer"

class VRLCompteRelevesSetAction : public VRLCompteAction {
public:
    VRLCompteRelevesSetAction(VRLCompteReleves& module, const VRLReleveItem& releve, const Str255& number);

    // True when an operation took the new number.
    bool DoCommand() override;

private:
    VRLReleveItem mReleve;
    uint8_t mNumber[6] = {};
};
