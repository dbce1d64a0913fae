/*
 * Two helpers for printing tests. GridPrintable answers CountPages with the grid it was built
 * with, and its DrawPrintPage logs the page, throws if that page was chosen with FailOn, and
 * otherwise draws its text and calls mOnDraw. Tests set the public fields beforehand and read
 * mPrinted and mCountedOn after the job. DialogServicesScope swaps the dialog services in its
 * constructor and puts the former ones back in its destructor, so it must outlive the printing it
 * serves.
 */
#pragma once
// Helpers of the printing tests: a printable with a page grid of its choice that writes
// "Page n" on each page and can fail on one, and the program's dialog services installed.

#include "foundation/CPDialogServices.h"
#include "foundation/CPErrorCode.h"
#include "foundation/CPException.h"
#include "foundation/Str255.h"
#include "port/gui/GuiApplication.h"
#include "ui/dialogs/CPDesktopDialogServices.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPPrintPage.h"
#include "ui/views/CPPrintable.h"
#include "ui/views/TextDrawing.h"

#include <functional>
#include <string>
#include <vector>

struct PrintedPage {
    int16_t number;
    int16_t column;
    int16_t row;
    bool operator==(const PrintedPage&) const = default;
};

class GridPrintable : public CPPrintable {
public:
    GridPrintable(int16_t across = 1, int16_t down = 1, bool acrossFirst = true)
        : mAcross(across), mDown(down), mAcrossFirst(acrossFirst)
    {
    }

    void CountPages(Rect pageRect, int16_t& across, int16_t& down, bool& acrossFirst) override
    {
        mCountedOn = pageRect;
        // The rectangle is recorded even so; the three outputs keep the values the caller put in
        // them.
        if (mKeepDefault)
            return;
        across = mAcross;
        down = mDown;
        acrossFirst = mAcrossFirst;
    }

    void DrawPrintPage(CPPrintDoc* job, CPPrintPage* page, CPGraphicEnv& env, Rect) override
    {
        // Logged before the failure check, so with FailOn(2, code) a run over pages 1 and 2 leaves
        // both in mPrinted.
        mPrinted.push_back({page->GetNumber(), page->GetColumn(), page->GetRow()});
        if (page->GetNumber() == mFailPage) {
            if (mFailAsErrorCode)
                throw CPErrorCode{mFailCode};
            throw CPException(mFailCode);
        }
        SetTextStyle(env, kFontIdArial, 12, 0, 0);
        const Str255 text = Str255::FromUtf8("Page " + std::to_string(page->GetNumber()));
        DrawString(env, 72, 72, text.GetPtr());
        if (mOnDraw)
            mOnDraw(job, page, env);
    }

    void FailOn(int16_t page, int32_t code, bool asErrorCode = false)
    {
        mFailPage = page;
        mFailCode = code;
        mFailAsErrorCode = asErrorCode;
    }

    bool mKeepDefault = false;
    std::vector<PrintedPage> mPrinted;
    Rect mCountedOn;
    // Called last, after the page's text is drawn, and not at all for the page that fails.
    std::function<void(CPPrintDoc*, CPPrintPage*, CPGraphicEnv&)> mOnDraw;

private:
    int16_t mAcross;
    int16_t mDown;
    bool mAcrossFirst;
    // 0 means no failure as long as pages are numbered from 1.
    int16_t mFailPage = 0;
    int32_t mFailCode = 0;
    bool mFailAsErrorCode = false;
};

// The program's standard dialogs for the length of a test.
class DialogServicesScope {
public:
    DialogServicesScope()
    {
        port::gui::EnsureApplication();
        mPrevious = SetDialogServices(&mServices);
    }
    // The destructor body runs before mServices is destroyed, so the installed pointer is replaced
    // while its object still exists. Nested scopes must end in reverse order.
    ~DialogServicesScope() { SetDialogServices(mPrevious); }

private:
    CPDesktopDialogServices mServices;
    CPDialogServices* mPrevious = nullptr;
};
