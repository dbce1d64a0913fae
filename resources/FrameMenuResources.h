#pragma once
// The menus, accelerator tables and toolbars of the module windows built over the shared menu
// frame (MenuResources.h finds them too): report, cash-flow, statement, budget, detail and
// cross-tab windows, the small note's 303 and the preview's and graph's toolbars.

#include "resources/MenuResources.h"

// Null when there is none of that id.
const MenuResource* FindFrameMenuResource(int16_t id);
const AcceleratorTable* FindFrameAcceleratorTable(int16_t id);
const ToolbarResource* FindFrameToolbarResource(int16_t id);
