#pragma once
// One axis of a table: counts its lines (data lines, then the optional Total and Cumul lines),
// titles them, maps them to record ids and routes the text of a cell on one of its lines to
// the table's cell, total or cumul operations. Registers itself with its table.

#include "foundation/CPBroadcaster.h"

#include <cstdint>

class CPTable;
class Str255;
struct CPRGBColor;

class CPTableHeader : public CPBroadcaster {
public:
    // `isRows` registers the header as the table's rows header, else as its columns header.
    CPTableHeader(CPTable* table, bool isRows);
    ~CPTableHeader() override;
    CPTableHeader(const CPTableHeader&) = delete;
    CPTableHeader& operator=(const CPTableHeader&) = delete;

    CPTable* GetTable() const { return mTable; }

    // The number of data lines.
    virtual int32_t CountItems();
    virtual int16_t GetLineCount();
    // The base titles the Total and Cumul lines (bold); data lines belong to derived headers.
    virtual Str255& GetLineTitle(int16_t line, Str255& title, int16_t& style, CPRGBColor& color);
    // "line title (kind title)", or the bare line title for a kind without a title.
    virtual Str255& GetLineKindTitle(int16_t line, int16_t kind, Str255& title, int16_t& style,
                                     CPRGBColor& color);
    virtual bool IsSeparatorLine(int16_t line);
    virtual int16_t GetLineId(int16_t line);
    virtual int16_t FindLineOfId(int16_t id);
    virtual bool HasTotal();
    virtual bool HasCumul();
    // BeginLine caches the line numbering; EndLine and GetLineCellText read only that cache.
    virtual void BeginLine(int16_t line);
    virtual void EndLine(int16_t line);
    virtual Str255& GetLineCellText(int16_t line, int16_t column, int16_t kind, Str255& text,
                                    CPRGBColor& color, int16_t& style, uint8_t& alignment);
    virtual bool IsLineCellMarked(int16_t line, int16_t column);

private:
    enum class LineKind { Data, Total, Cumul };
    LineKind KindOfCachedLine(int16_t line) const;

    CPTable* mTable;
    bool mCacheHasCumul = false;
    int16_t mCacheLineCount = 0;
    bool mCacheHasTotal = false;
    int16_t mCacheTotalLine = 0;
};
