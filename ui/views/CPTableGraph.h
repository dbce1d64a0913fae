#pragma once
// A graph fed from a table through the table view showing it: the lines selected as whole rows
// or columns become series (one per line and value kind shown), the data lines of the other
// header become categories. Follows the table and the view and refills itself on change.

#include "foundation/CPListener.h"
#include "ui/views/CPGraph.h"

#include <cstddef>
#include <cstdint>

class CPTable;
class CPTableHeader;
class CPTableSelection;
class CPTableView;

// A followed line: a record id (stays on its record when lines move) or a line number
// (the Total and Cumul lines).
#pragma pack(push, 1)
struct TableGraphLine {
    uint8_t isRecordId = 0;
    uint8_t unused = 0;
    int16_t value = 0;
};
#pragma pack(pop)
static_assert(sizeof(TableGraphLine) == 4);
static_assert(offsetof(TableGraphLine, value) == 2);

class CPTableGraph : public CPGraph, public CPListener {
public:
    explicit CPTableGraph(CPTableView* view);
    ~CPTableGraph() override;

    void ListenToMessage(CPBroadcaster* sender, FourCharCode messageClass, int32_t message,
                         void* parameter) override;
    virtual void FollowSelection(CPTableSelection* selection);
    virtual CPTableView* GetTableView() const { return mView; }
    virtual void UpdateCategories();
    virtual void UpdateSeries();
    void OpenValue(int16_t series, int16_t category) override;

    CPTableHeader* GetLineHeader() const { return mLineHeader; }
    CPTableHeader* GetCategoryHeader() const { return mCategoryHeader; }

private:
    void DeleteSeriesObjects();

    CPTableView* mView;
    CPTable* mTable;
    CPTableHeader* mLineHeader = nullptr;
    CPTableHeader* mCategoryHeader = nullptr;
    CPArray_T<TableGraphLine> mFollowedLines;
    uint8_t mSelectionKind = 0;
    CPObjectArray mSeriesObjects;
};
