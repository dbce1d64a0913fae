#pragma once
// The texts a module draws on its first printed page, for the tests of what a page names.

#include "foundation/Str255.h"
#include "port/gui/RecordingContext.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/CPPrintPage.h"
#include "ui/views/CPPrintable.h"

#include <string>
#include <vector>

inline std::vector<std::string> PrintedPageTexts(CPPrintable& printable, Rect pageRect = Rect{0, 0, 842, 595})
{
    port::gui::RecordingContext device;
    CPGraphicEnv env;
    InitGraphicEnv(env, &device);
    CPPrintPage page(&env, 1, 1, 1);
    printable.DrawPrintPage(nullptr, &page, env, pageRect);
    std::vector<std::string> texts;
    for (const port::gui::DrawCall& call : device.CallsNamed("DrawText"))
        texts.push_back(Str255::FromBytes(call.text).ToUtf8());
    return texts;
}
