#pragma once
// The column header of a standard list: the catalogue of 28 columns (the register's titles and
// help), the user's layout kept in the header's stream, sorting by a click on a title (Shift: as
// second key) and the held-title menu (sort keys, hiding). Sort keys, font and size are the
// owner's.

#include "foundation/CPListener.h"
#include "modules/register/OperationListHeaderView.h"

#include <cstdint>

class VRLStdListOwner;

class VRLStdListHeaderView : public OperationListHeaderView, public CPListener {
public:
    VRLStdListHeaderView(VRLStdListOwner* owner, port::gui::ViewWindow* parent,
                         const port::gui::DeviceRect& frame, uint32_t childId);
    ~VRLStdListHeaderView() override;

    CPListWithHeaderView* GetListView() override;
    // Merges the catalogue into the columns, then applies the rules of visibility, the currency
    // title and the font, and lays the header out again.
    virtual void DefineColumns();
    // A later version (code 6) leaves the columns as they were.
    void ReadColumns(CPStream& stream) override;
    void PrepareCellTextStyle(CPGraphicEnv& env) override;
    void PrepareTitleStyle(CPGraphicEnv& env, int16_t index, int16_t id, ConstPStr shownTitle, uint16_t flags,
                           bool& pressed) override;
    void DrawColumnTitle(CPGraphicEnv& env, int16_t index, int16_t id, ConstPStr title, uint16_t flags,
                         const Rect& rect) override;
    bool ColumnTitleClicked(CPGraphicEnv& env, int16_t index, Point where) override;
    bool ColumnTitleHeld(CPGraphicEnv& env, int16_t index, Point where) override;
    void TrackColumnResize(CPGraphicEnv& env, int16_t index, Point start) override;
    bool GetColumnHelpText(int16_t index, int16_t id, Str255& text) override;
    // The sort key of a column; false for one without.
    virtual bool GetSortCriterion(int16_t columnId, uint8_t& criterion);
    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;

private:
    void RelayOut();

    VRLStdListOwner* mOwner;
};
