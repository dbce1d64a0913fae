#pragma once
// What a page hands to the desktop: a file named by a script (OPEN) or listed by a list item.
// Only a plain name of a regular file or a sub-folder whose real path, links resolved, lies
// inside the page's script folder is opened; never a program or a ".desktop" launcher.

#include "foundation/CPFileSpec.h"
#include "foundation/Str255.h"

class ScriptLocation;

// The file of that name at the location, when it passes the checks; false when nothing opened.
bool OpenShowViewFile(const ScriptLocation& root, const ScriptLocation& location, const Str255& name);
// A listed file, when it passes the checks.
bool OpenShowViewFileSpec(const ScriptLocation& root, const CPFileSpec& spec);
// The checks alone.
bool IsShowViewFileSafe(const ScriptLocation& root, const CPFileSpec& spec);
