/*
 * Keeps a non-owning pointer to the installed note windows, null until one is set.
 */
#include "model/group/VRLSmallNoteWindows.h"

namespace {

VRLSmallNoteWindows* sSmallNoteWindows = nullptr;

} // namespace

void SetSmallNoteWindows(VRLSmallNoteWindows* windows)
{
    sSmallNoteWindows = windows;
}

VRLSmallNoteWindows* GetSmallNoteWindows()
{
    return sSmallNoteWindows;
}
