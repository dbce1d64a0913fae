#include "ui/views/CPPrintDocSession.h"

#include "ui/views/CPPrintHandler.h"

CPPrintDocSession::CPPrintDocSession(CPPrintHandler* handler, CPPrintDoc* job, CPPrintFormat* format)
    : mHandler(handler), mJob(job), mFormat(format)
{
}

CPPrintDocSession::~CPPrintDocSession()
{
    if (!mBegun)
        return;
    try {
        End();
    } catch (...) {
        mBegun = false;
    }
}

bool CPPrintDocSession::Begin()
{
    mBegun = mHandler->StartDocument(this);
    return mBegun;
}

void CPPrintDocSession::End()
{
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
    if (!mBegun)
        return;
    try {
        End();
    } catch (...) {
        mBegun = false;
    }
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
