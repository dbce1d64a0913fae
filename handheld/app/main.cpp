// VRLPocket: the handheld program over the data file the desktop's sync writes.

#include "handheld/app/CVrlApp.h"
#include "port/gui/DeviceFrame.h"
#include "port/gui/GuiApplication.h"

int main()
{
    CVrlApp app;
    if (!app.InitInstance())
        return 0;
    return port::gui::RunEventLoop();
}
