#include "ui/views/CPPrintDoc.h"

#include "foundation/CPException.h"
#include "foundation/CPFileSpec.h"
#include "foundation/NotStoredTexts.h"
#include "foundation/Str255.h"
#include "port/gui/PrintTarget.h"
#include "ui/views/CPPrintFormat.h"
#include "ui/views/CPPrintSession.h"

CPPrintDoc::CPPrintDoc(CPPrintSession* session, CPPrintFormat* format, int16_t across, int16_t down,
                       int16_t first, int16_t last)
    : mSession(session), mFormat(format), mAcross(across), mDown(down), mFirst(first), mLast(last)
{
}

bool CPPrintDoc::StartDoc()
{
    if (!mSession || !mSession->OpenTarget())
        return false;
    return mSession->GetTarget()->StartDoc(kPrintJobName) > 0;
}

void CPPrintDoc::EndDoc(bool aborted)
{
    port::gui::PrintTarget* target = GetTarget();
    if (!target)
        return;
    if (aborted) {
        target->AbortDoc();
        return;
    }
    if (target->EndDoc() > 0)
        return;
    // A job's file the disk could not take whole is said, naming it and why; none is left.
    if (target->WriteError() != 0) {
        CPFileSpec file;
        MakeFileSpecFromPath(Str255::FromBytes(target->WrittenFile()).GetPtr(), file);
        RaiseFileNotWritten(file, int32_t(target->WriteError()));
    }
    // A job the printer's queue did not take: nothing was printed.
    throw CPException(kExceptionMessage, kErrorTextList, kTextPrintError);
}

port::gui::PrintTarget* CPPrintDoc::GetTarget() const
{
    return mSession ? mSession->GetTarget() : nullptr;
}

const Rect& CPPrintDoc::GetPageRect()
{
    // The page of the printer the job goes to, as its session measured it; the format's without one.
    if (!mHasPageRect && mSession && mSession->IsOpen()) {
        mPageRect = MeasuredPageRectOf(mSession->GetCaps());
        mHasPageRect = true;
    } else if (!mHasPageRect && mFormat) {
        mPageRect = mFormat->GetPageRect();
        mHasPageRect = true;
    }
    return mPageRect;
}
