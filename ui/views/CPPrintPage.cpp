/*
 * Brackets the drawing of one printer page: BeginPage starts it on the job's target and lays a
 * mapping in points over it, and EndPage puts the former mapping back and turns a negative result
 * into an exception. EndPage must follow a BeginPage that answered true, because the mapping it
 * restores is the one saved there. A page built on a given environment has no job, so BeginPage
 * answers false and EndPage returns at once.
 */
#include "ui/views/CPPrintPage.h"

#include "foundation/CPException.h"
#include "port/gui/PrintTarget.h"
#include "ui/views/CPPrintDoc.h"
#include "ui/views/CPPrintFormat.h"

CPPrintPage::CPPrintPage(CPPrintDoc* job, int16_t number, int16_t column, int16_t row)
    : mEnvPointer(&mEnv), mJob(job), mNumber(number), mColumn(column), mRow(row)
{
    port::gui::PrintTarget* target = job ? job->GetTarget() : nullptr;
    InitGraphicEnv(mEnv, target ? &target->Context() : nullptr);
    if (job) {
        mSession = job->GetSession();
        mRect = job->GetPageRect();
    }
}

CPPrintPage::CPPrintPage(CPGraphicEnv* env, int16_t number, int16_t column, int16_t row)
    : mEnvPointer(env), mNumber(number), mColumn(column), mRow(row)
{
}

void CPPrintPage::SetNumber(int16_t number, int16_t column, int16_t row)
{
    mNumber = number;
    mColumn = column;
    mRow = row;
}

bool CPPrintPage::BeginPage()
{
    port::gui::PrintTarget* target = mJob ? mJob->GetTarget() : nullptr;
    if (!target || target->StartPage() <= 0)
        return false;
    const port::gui::PrinterCaps caps = target->Caps();
    // Pixels to points: 4800 pixels at 600 dpi give 4800 x 72 / 600 = 576.
    const int32_t pointsX = MulDiv(caps.horzRes, 72, caps.dpiX);
    const int32_t pointsY = MulDiv(caps.vertRes, 72, caps.dpiY);
    target->GetMapping(mSavedMapping[0], mSavedMapping[1], mSavedMapping[2], mSavedMapping[3]);
    // Both axes flipped: one logical unit per point with y still growing downwards.
    target->SetMapping(pointsX, -pointsY, caps.horzRes, -caps.vertRes);
    mEnv.device = &target->Context();
    return true;
}

void CPPrintPage::EndPage()
{
    port::gui::PrintTarget* target = mJob ? mJob->GetTarget() : nullptr;
    if (!target)
        return;
    // Restored before the page ends, so that the throws below leave no point mapping behind.
    target->SetMapping(mSavedMapping[0], mSavedMapping[1], mSavedMapping[2], mSavedMapping[3]);
    const int32_t result = target->EndPage();
    if (result == port::gui::kPrintCancelledByApp || result == port::gui::kPrintCancelledByUser)
        throw CPException(-2);
    if (result < 0)
        throw CPException(result);
}
