#include "foundation/CPViewServices.h"

namespace {

CPViewServices* sInstalled = nullptr;

CPHeadlessViewServices& HeadlessServices()
{
    static CPHeadlessViewServices services;
    return services;
}

} // namespace

void CPHeadlessViewServices::SetScreenSize(int16_t width, int16_t height)
{
    mWidth = width;
    mHeight = height;
}

CPViewServices* SetViewServices(CPViewServices* services)
{
    CPViewServices* previous = sInstalled;
    sInstalled = services;
    return previous;
}

CPViewServices& GetViewServices()
{
    return sInstalled ? *sInstalled : HeadlessServices();
}

void SetCursorById(int16_t cursorId)
{
    GetViewServices().SetCursor(cursorId);
}

Rect& GetScreenBounds(Rect& bounds)
{
    CPViewServices& services = GetViewServices();
    bounds = {0, 0, services.GetScreenHeight(), services.GetScreenWidth()};
    return bounds;
}
