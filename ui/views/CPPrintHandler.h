#pragma once
// Prints one printable in one page format: asks its page grid, runs the print dialog with the
// page range, starts the job "Virelle" and brackets each page's drawing between the start and
// the end of a printer page drawn in points. Also starts the print preview. Mixed into every
// printable window owner and into the preview.

#include "foundation/Rect.h"

#include <cstdint>

class CPPrintable;
class CPPrintDoc;
class CPPrintDocSession;
class CPPrintFormat;
class CPPrintPage;
class CPPrintPageSession;
class CPPrintPreview;
class CPPrintSession;

class CPPrintHandler {
public:
    CPPrintHandler(CPPrintable* printable, CPPrintFormat* format) : mPrintable(printable), mFormat(format) {}
    virtual ~CPPrintHandler() = default;

    virtual bool CanPrint();
    // The print dialog on the format with a page range; on OK the format takes the printer.
    virtual bool DoPrinterSetup(int16_t first, int16_t last);
    virtual void DoPrintPreview();
    virtual void DoPrint(bool withDialog);
    // Null here; the program's module classes answer a preview of their kind.
    virtual CPPrintPreview* CreatePrintPreview(CPPrintable* printable, CPPrintFormat* format);
    virtual bool OnSessionOpened(CPPrintSession* session);
    virtual void OnSessionClosed(CPPrintSession*) {}
    virtual bool StartDocument(CPPrintDocSession* session);
    virtual void EndDocument(CPPrintDocSession* session, bool aborted);
    virtual bool StartPage(CPPrintPageSession* session);
    virtual void EndPage(CPPrintPageSession* session);
    virtual void PrintOnePage(CPPrintDoc* job, CPPrintPage* page, Rect pageRect);

    CPPrintable* GetPrintable() const { return mPrintable; }
    CPPrintFormat* GetPrintFormat() const { return mFormat; }

private:
    // Prints page p of the job; false when it was cut short quietly (code -2).
    void PrintPageOfJob(CPPrintDoc& job, CPPrintDocSession& docSession, int16_t number, int16_t across,
                        int16_t down, bool acrossFirst, Rect pageRect);

    CPPrintable* mPrintable;
    CPPrintFormat* mFormat;
};

// Column and row (from 1) of page p in a grid of across x down pages.
void PlacePageInGrid(int16_t page, int16_t across, int16_t down, bool acrossFirst, int16_t& column,
                     int16_t& row);
