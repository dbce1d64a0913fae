#include "foundation/CPMenuBar.h"

namespace {

CPMenuBar* sMainMenuBar = nullptr;

} // namespace

CPMenuBar* GetMainMenuBar()
{
    return sMainMenuBar;
}

void SetMainMenuBar(CPMenuBar* menuBar)
{
    sMainMenuBar = menuBar;
}
