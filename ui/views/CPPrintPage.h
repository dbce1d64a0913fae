#pragma once
// The print job and the page being printed, as panes see them: the page carries the graphic
// environment that draws on it, prints in colour and knows its number, column and row.

#include <cstdint>

struct CPGraphicEnv;

class CPPrintDoc {
public:
    virtual ~CPPrintDoc() = default;
};

class CPPrintPage {
public:
    CPPrintPage(CPGraphicEnv* env, int16_t number, int16_t column, int16_t row)
        : mEnv(env), mNumber(number), mColumn(column), mRow(row)
    {
    }
    virtual ~CPPrintPage() = default;

    CPGraphicEnv* GetGraphicEnv() const { return mEnv; }
    // Every printed page counts as a colour context.
    virtual bool IsColor() const { return true; }
    int16_t GetNumber() const { return mNumber; }
    int16_t GetColumn() const { return mColumn; }
    int16_t GetRow() const { return mRow; }

private:
    CPGraphicEnv* mEnv;
    int16_t mNumber;
    int16_t mColumn;
    int16_t mRow;
};
