#pragma once
// The item of one radio button of a group whose control ids form a range: selecting it
// clears the other buttons of the range.

#include "ui/dialogs/CPDialogControlItem.h"

class CPDialogRadioButton : public CPDialogControlItem {
public:
    CPDialogRadioButton(CPDialog* dialog, int32_t controlId, int32_t firstId, int32_t lastId, bool selected);

    // True checks this button and unchecks the others of the range that exist; false unchecks
    // this one alone. Both clear the changed flag.
    void SetSelected(bool selected);
    bool IsSelected() const;

    bool EndsDialog() override;

private:
    int32_t mFirstId;
    int32_t mLastId;
};
