#pragma once
// The "Dico" button beside the label fields: a chooser of the account's dictionary words and the
// formula variables of the record, in which the words can also be added, renamed, duplicated and
// deleted; the choice goes into the label at the caret (a variable as «NAME»).

#include "foundation/CPListener.h"
#include "ui/dialogs/CPChooseVariableDlg.h"
#include "ui/dialogs/CPVariablesButtonItem.h"

class CPResourceSet;
class Str255;

class VRLChooseVariableDialog : public CPChooseVariableDlg, public CPListener {
public:
    // The provider chain begins with the dictionary's words; the proposed word is what "Ajouter"
    // starts from.
    VRLChooseVariableDialog(const Str255& title, CPVariablesProvider& variables, CPResourceSet& dictionary,
                            const Str255* proposedWord);
    ~VRLChooseVariableDialog() override;

    bool CanAddItem() override;
    void AddItem() override;
    bool CanModifyItem(int16_t row) override;
    void ModifyItem(int16_t row) override;
    bool CanDuplicateItem(int16_t row) override;
    void DuplicateItem(int16_t row) override;
    bool CanDeleteItem(int16_t row) override;
    void DeleteItem(int16_t row) override;

    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;

private:
    bool IsWordRow(int16_t row);

    CPResourceSet& mDictionary;
    const Str255* mProposedWord;
};

class VRLVariablesButtonItem : public CPVariablesButtonItem {
public:
    // The provider chain, the dictionary, the proposed word and the position are the owner's and
    // outlive the item; a null position centres the chooser.
    VRLVariablesButtonItem(CPDialog* dialog, int32_t buttonId, int32_t targetId,
                           CPVariablesProvider* variables, CPResourceSet* dictionary, Str255* proposedWord,
                           WindowPosition* position);

    // Runs the chooser and inserts the choice; never ends the owning dialog.
    bool EndsDialog() override;

private:
    int32_t mTarget;
    CPVariablesProvider* mProvider;
    CPResourceSet* mDictionary;
    Str255* mProposedWord;
    WindowPosition* mWhere;
};
