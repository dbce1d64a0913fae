#pragma once
#include "ui/dialogs/CPDialogTextListItem.h"

class CPPrefsDialog;

// The pane names, drawn in the array's order (sorted when the dialog sorts).
class CPPrefsListItem : public CPDialogTextListItem {
public:
    static constexpr int16_t kRowHeight = 12;
    static constexpr int16_t kTextLeft = 3;
    static constexpr int16_t kBaseline = 9;

    CPPrefsListItem(CPPrefsDialog* dialog, int32_t controlId);
    ~CPPrefsListItem() override;

    void DrawRow(CPGraphicEnv& env, int16_t row, const Rect& rect, bool selected) override;
    Str255& GetRowText(int16_t row, Str255& text) const override;
    // After a click: true when another pane was chosen; a click beside the rows reselects the
    // current pane with a beep.
    virtual bool SelectionChanged();

private:
    CPPrefsDialog* mPrefs;
};
