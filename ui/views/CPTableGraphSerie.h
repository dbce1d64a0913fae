#pragma once
// One series of a table graph: a line of the line header shown in one value kind, filled from
// the table across the data lines of the other header.

#include <cstdint>

class CPGraph;
class CPTable;
class CPTableHeader;
class CPTableView;

class CPTableGraphSerie {
public:
    // Appends a series to the graph and fills it.
    CPTableGraphSerie(CPGraph* graph, CPTableView* view, CPTableHeader* lineHeader,
                      CPTableHeader* categoryHeader, int16_t line, int16_t kind);
    virtual ~CPTableGraphSerie() = default;
    CPTableGraphSerie(const CPTableGraphSerie&) = delete;
    CPTableGraphSerie& operator=(const CPTableGraphSerie&) = delete;

    virtual void Fill();
    // Opens what lies behind the value of one category through the table view.
    virtual void OpenDetail(int16_t category);

    int16_t GetLine() const { return mLine; }
    int16_t GetKind() const { return mKind; }
    int16_t GetIndex() const { return mIndex; }

private:
    CPTableView* mView;
    CPGraph* mGraph;
    CPTable* mTable;
    CPTableHeader* mLineHeader;
    CPTableHeader* mCategoryHeader;
    int16_t mLine;
    int16_t mKind;
    int16_t mIndex;
};
