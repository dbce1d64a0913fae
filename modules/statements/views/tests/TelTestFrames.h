#pragma once
// The panes of the statement window as the views tests lay them out in an 800 by 600 window.

#include "modules/statements/views/VRLTelViews.h"

inline VRLTelPaneFrames TelTestFrames()
{
    return VRLTelPaneFrames{{0, 0, 800, 50},    {0, 217, 800, 221},   {0, 584, 800, 600},
                            {0, 50, 783, 67},   {0, 67, 800, 217},    {783, 50, 800, 67},
                            {0, 221, 783, 238}, {783, 221, 800, 238}, {0, 238, 800, 584}};
}
