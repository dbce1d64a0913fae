#pragma once
// A table view from which a graph of one row or column is made: the header line menu gains
// "Générer un graphique", opening a row or column makes its graph, and the graph-kind commands
// 910 to 915 choose the kind and make the graph of the selected line. The report modules supply
// the graph's title and the window that shows it (GetGraphTitle, MakeGraph).

#include "ui/views/CPTableView.h"

class Str255;

class CPGraphTableView : public CPTableView {
public:
    CPGraphTableView(void* owner, CPTable* table, port::gui::ViewWindow* parent,
                     const port::gui::DeviceRect& rect, uint32_t childId, int32_t extra = 0);
    ~CPGraphTableView() override = default;

    // The title of the graph of a line; empty here.
    virtual Str255& GetGraphTitle(uint8_t orientation, int16_t line, Str255& title);
    // Makes and shows the graph; nothing here.
    virtual void MakeGraph(void* owner, uint8_t orientation, uint8_t kind, const Str255& title);

    int16_t BuildLineMenu(CPTableHeaderView* headerView, int16_t line, CPMenu& menu) override;
    void DoLineMenuChoice(CPTableHeaderView* headerView, int16_t line, bool inMainMenu, CPMenu& menu,
                          int16_t menuId, int16_t item) override;
    int32_t OpenLineDetail(uint8_t orientation, int16_t line) override;
    bool FindCommandStatus(int32_t command, bool* enabled, bool* checked) override;
    bool ObeyCommand(int32_t command) override;

    uint8_t GetGraphKind() const { return mGraphKind; }

private:
    // Whether the selection (rows or columns) may be made a graph.
    bool CanGraphSelection() const;
    void MakeLineGraph(uint8_t orientation, int16_t line);

    void* mOwner;
    int16_t mBaseLineMenuCount = 0;
    uint8_t mGraphKind = 0;
    bool mColumnsGraphable = true;
    bool mRowsGraphable = true;
};
