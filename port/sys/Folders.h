#pragma once
// The program's own file and the user's folders (documents, desktop, application data), as
// paths in the program's form without a final backslash. Found from the XDG settings and HOME,
// read at every call, so a test can point them elsewhere.

#include <string>

namespace port {

// The running program's file (/proc/self/exe); false when it cannot be read.
bool GetProgramFilePath(std::string& path);
// The XDG documents folder, else ~/Documents when it exists, else the home folder.
bool GetDocumentsFolderPath(std::string& path);
// The XDG desktop folder, else ~/Desktop when it exists, else the home folder.
bool GetDesktopFolderPath(std::string& path);
// $XDG_CONFIG_HOME when it is absolute, else ~/.config.
bool GetAppDataFolderPath(std::string& path);

} // namespace port
