#pragma once
// The statement lines of the window, one row per shown line: date, piece number, label with its
// second text, the amount signed or as expense and income, coloured by sign. A double click
// searches the line's operation; the right button offers the line commands; every change of the
// selection redraws the bottom pane's totals.

#include "modules/statements/VRLCompteTel.h"
#include "modules/statements/views/VRLTelViewSelection.h"
#include "ui/views/CPListWithHeaderView.h"

#include <cstdint>

class VRLCompte;

// The text of a line's cell by column (the lines header's column ids); empty for others.
Str255 TelDataCellText(const InternetDataItem& line, int16_t columnId);

class VRLTelDataListView : public CPListWithHeaderView {
public:
    VRLTelDataListView(VRLCompte* compte, VRLCompteTel* module, port::gui::ViewWindow* parent,
                       const port::gui::DeviceRect& frame, uint32_t childId);
    ~VRLTelDataListView() override;

    CPListHeaderView* GetHeaderView() override;
    int16_t GetRowHeight() override;
    void SelectionChanged() override;
    void BeginDraw() override;
    void DrawRow(CPGraphicEnv& env, int32_t row, const Rect& rect, bool selected) override;
    void PrepareRowStyle(CPGraphicEnv& env, int32_t row) override;
    bool LoadCellRow(int32_t row) override;
    Str255& GetCellText(int32_t row, int16_t columnId, Str255& text) override;
    void ClickRow(int32_t position, Point where, bool doubleClick, int32_t flags) override;
    void RightClickRow(int32_t position, Point where) override;
    bool HandleKeyDown(uint8_t key, int32_t modifiers) override;
    // The rows the module gives the page, at the printed row height.
    void PrintRows(CPGraphicEnv& env, Rect pageRect, int16_t page) override;

    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;

private:
    VRLCompteTel* mModule;
    VRLTelViewSelection mSelection;
    InternetDataItem mLine;
    int32_t mLineRow = 0;
    int16_t mFontId = 1;
    int16_t mFontSize = 9;
};

// The line commands of the lists' right-button menus, in order: an item for each command the
// module answers, with its menu text, enabled and checked by its status; the chosen one runs
// when still enabled.
void PopUpModuleCommands(CPListView& list, VRLCompteTel& module, const int32_t* commands, size_t count,
                         Point where);
