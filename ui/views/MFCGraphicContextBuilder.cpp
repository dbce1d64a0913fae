/*
 * Shifts the client device's origin by the pane's scroll position for the builder's lifetime, then
 * restores it.
 */
#include "ui/views/MFCGraphicContextBuilder.h"

#include "port/gui/ViewWindow.h"
#include "ui/views/CPPane.h"

MFCGraphicContextBuilder::MFCGraphicContextBuilder(CPPane& pane)
    : mDevice(pane.GetPlatformWindow()->ClientContext())
{
    InitGraphicEnv(mEnv, mDevice.get());
    int32_t h = 0, v = 0;
    pane.GetScrollOriginLong(h, v);
    // Read before SetOrigin replaces it; the destructor needs the old values.
    mDevice->GetOrigin(mPreviousX, mPreviousY);
    mDevice->SetOrigin(-h, -v);
}

MFCGraphicContextBuilder::~MFCGraphicContextBuilder()
{
    mDevice->SetOrigin(mPreviousX, mPreviousY);
}
