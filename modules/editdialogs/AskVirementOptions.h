#pragma once
// The transfer options dialog (1035): whether the entries are carried with their amounts
// unchanged, and whether the source operations stay linked to their counterparts. The first
// excludes the second. True on OK with both flags written as 0 or 1; false on cancel.

struct VRLVirementOptions;

bool AskVirementOptions(VRLVirementOptions& options);
