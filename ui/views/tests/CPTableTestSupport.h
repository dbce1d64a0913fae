#pragma once
// Small tables for the table tests: a buffer of three doubles per cell, a header with a fixed
// number of data lines and optional Total and Cumul lines, and a table whose cells compute
// row x 10 + column (kind 1), with the calls of its hooks counted.

#include "foundation/CPListener.h"
#include "foundation/CPRGBColor.h"
#include "foundation/Str255.h"
#include "ui/views/CPTable.h"
#include "ui/views/CPTableBuffer.h"
#include "ui/views/CPTableHeader.h"

#include <string>
#include <vector>

namespace tabletest {

struct ThreeValues {
    double value[3] = {};
};

// The empty and work items live in a base built before the buffer that points at them.
struct ThreeValueItems {
    ThreeValues mEmpty;
    ThreeValues mWork;
};

class ThreeValueBuffer : private ThreeValueItems, public CPTableBuffer {
public:
    ThreeValueBuffer() : CPTableBuffer(sizeof(ThreeValues), &mEmpty, &mWork) {}
    int16_t CountValueKinds() const override { return 3; }
    double GetItemValue(const void* item, int16_t kind) const override
    {
        return kind >= 1 && kind <= 3 ? static_cast<const ThreeValues*>(item)->value[kind - 1] : 0.0;
    }
    void SetItemValue(void* item, int16_t kind, double value) override
    {
        if (kind >= 1 && kind <= 3)
            static_cast<ThreeValues*>(item)->value[kind - 1] = value;
    }
};

// Data lines titled by the given texts (or "L<n>" past them).
class FixedHeader : public CPTableHeader {
public:
    FixedHeader(CPTable* table, bool isRows, int32_t items, bool total = false, bool cumul = false)
        : CPTableHeader(table, isRows), mItems(items), mTotal(total), mCumul(cumul)
    {
    }
    int32_t CountItems() override { return mItems; }
    bool HasTotal() override { return mTotal; }
    bool HasCumul() override { return mCumul; }
    Str255& GetLineTitle(int16_t line, Str255& title, int16_t& style, CPRGBColor& color) override
    {
        if (line > mItems)
            return CPTableHeader::GetLineTitle(line, title, style, color);
        if (size_t(line) <= mTitles.size())
            title = Str255::FromUtf8(mTitles[size_t(line - 1)]);
        else
            title = Str255::FromBytes("L" + std::to_string(line));
        return title;
    }

    int32_t mItems;
    bool mTotal;
    bool mCumul;
    std::vector<std::string> mTitles;
};

class GridTable : public CPTable {
public:
    double ComputeCellValue(int16_t row, int16_t column, int16_t kind, CPRGBColor&, int16_t&,
                            uint8_t&) override
    {
        ++mComputed;
        if (!mValues.empty())
            return mValues[size_t(row - 1)][size_t(column - 1)];
        return kind == 1 ? row * 10 + column : 0.0;
    }
    Str255& GetValueKindTitle(int16_t kind, Str255& title, CPRGBColor& color) override
    {
        title.InitEmpty();
        if (size_t(kind) <= mKindTitles.size())
            title = Str255::FromUtf8(mKindTitles[size_t(kind - 1)]);
        if (kind == 1)
            color = mKindColor;
        return title;
    }
    void GetNumberFormat(int16_t& decimals, bool& groupDigits) override
    {
        decimals = mDecimals;
        groupDigits = false;
    }
    int32_t OpenRowLine(int16_t row) override
    {
        mEvents.push_back("open row " + std::to_string(row));
        return row;
    }
    int32_t OpenColumnLine(int16_t column) override
    {
        mEvents.push_back("open column " + std::to_string(column));
        return column;
    }
    void* GetCellDetail(int16_t row, int16_t column, int16_t) override
    {
        mEvents.push_back("detail " + std::to_string(row) + "," + std::to_string(column));
        return nullptr;
    }
    void BeginComputeRow(int16_t row) override { mEvents.push_back("begin " + std::to_string(row)); }
    void EndComputeRow(int16_t row) override { mEvents.push_back("end " + std::to_string(row)); }
    void BeginComputeTotals() override { mEvents.push_back("totals"); }
    void BeginComputeCumuls() override { mEvents.push_back("cumuls"); }

    int mComputed = 0;
    int16_t mDecimals = 2;
    std::vector<std::vector<double>> mValues; // [row][column] of kind 1, when given
    std::vector<std::string> mKindTitles;
    CPRGBColor mKindColor{};
    std::vector<std::string> mEvents;
};

// Each message of one class as its number.
class MessageLog : public CPListener {
public:
    explicit MessageLog(FourCharCode messageClass) : mClass(messageClass) {}
    void ListenToMessage(CPBroadcaster*, FourCharCode messageClass, int32_t message, void* parameter) override
    {
        if (messageClass != mClass)
            return;
        mMessages.push_back(message);
        mParameters.push_back(parameter);
    }
    FourCharCode mClass;
    std::vector<int32_t> mMessages;
    std::vector<void*> mParameters;
};

} // namespace tabletest
