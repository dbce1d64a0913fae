/*
 * Pairs each start of a job or page with one end, through the handler. Begin keeps the handler's
 * answer as the begun flag, and the destructors call End only while that flag is set.
 */
#include "ui/views/CPPrintDocSession.h"

#include "ui/views/CPPrintHandler.h"

namespace {

// A bracket still open when its owner goes is ended; a failure then has nowhere to go.
template <class Bracket>
void EndWhenBegun(Bracket& bracket)
{
    if (!bracket.IsBegun())
        return;
    try {
        bracket.End();
    } catch (...) {
    }
}

} // namespace

CPPrintDocSession::CPPrintDocSession(CPPrintHandler* handler, CPPrintDoc* job, CPPrintFormat* format)
    : mHandler(handler), mJob(job), mFormat(format)
{
}

CPPrintDocSession::~CPPrintDocSession()
{
    // During destruction the virtual End resolves to this class's own version, not to a subclass's
    // override.
    EndWhenBegun(*this);
}

bool CPPrintDocSession::Begin()
{
    mBegun = mHandler->StartDocument(this);
    return mBegun;
}

void CPPrintDocSession::End()
{
    // Cleared before the call, so that if the handler throws, the destructor does not end the job
    // a second time.
    mBegun = false;
    mHandler->EndDocument(this, mAborted);
}

CPPrintPageSession::CPPrintPageSession(CPPrintHandler* handler, CPPrintDoc* job, CPPrintPage* page,
                                       CPPrintFormat* format)
    : mHandler(handler), mJob(job), mPage(page), mFormat(format)
{
}

CPPrintPageSession::~CPPrintPageSession()
{
    EndWhenBegun(*this);
}

bool CPPrintPageSession::Begin()
{
    mBegun = mHandler->StartPage(this);
    return mBegun;
}

void CPPrintPageSession::End()
{
    mBegun = false;
    mHandler->EndPage(this);
}
