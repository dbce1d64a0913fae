#pragma once
// The page being printed: its number, column and row in the page grid (from 1), its rectangle
// in points, and the graphic environment that draws on it. Starting the page sets the point
// mapping on the printer (one logical unit per point, y downwards); ending it restores the
// mapping and ends the printer page. Every printed page counts as a colour context.

#include "foundation/Rect.h"
#include "ui/views/CPGraphicEnv.h"

#include <cstdint>

class CPPrintDoc;
class CPPrintSession;

class CPPrintPage {
public:
    // A page of the job, drawing on the job's printer.
    CPPrintPage(CPPrintDoc* job, int16_t number, int16_t column, int16_t row);
    // A page drawing through a given environment (tests, previews).
    CPPrintPage(CPGraphicEnv* env, int16_t number, int16_t column, int16_t row);
    ~CPPrintPage() = default;
    CPPrintPage(const CPPrintPage&) = delete;
    CPPrintPage& operator=(const CPPrintPage&) = delete;

    virtual CPPrintDoc* GetDoc() { return mJob; }
    virtual void SetRect(const Rect& rect) { mRect = rect; }
    virtual int16_t GetWidth() { return int16_t(mRect.right - mRect.left); }
    virtual int16_t GetHeight() { return int16_t(mRect.bottom - mRect.top); }
    virtual void SetNumber(int16_t number, int16_t column, int16_t row);
    virtual int16_t GetNumber() const { return mNumber; }
    virtual int16_t GetColumn() const { return mColumn; }
    virtual int16_t GetRow() const { return mRow; }
    // Starts the printer page and sets the point mapping; false (nothing changed) when refused.
    virtual bool BeginPage();
    // Restores the mapping and ends the printer page; a cancelled job raises CPException -2,
    // another failure CPException with the printer's result.
    virtual void EndPage();
    virtual CPGraphicEnv* GetGraphicEnv() const { return mEnvPointer; }
    virtual bool IsColor() const { return true; }

    const Rect& GetRect() const { return mRect; }

private:
    CPGraphicEnv mEnv;
    CPGraphicEnv* mEnvPointer;
    int32_t mSavedMapping[4] = {1, 1, 1, 1};
    CPPrintSession* mSession = nullptr;
    CPPrintDoc* mJob = nullptr;
    Rect mRect;
    int16_t mNumber;
    int16_t mColumn;
    int16_t mRow;
};
