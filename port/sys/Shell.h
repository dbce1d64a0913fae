#pragma once
// Hands a file or folder to the desktop (xdg-open), as the Windows shell's "open" and
// "explore" do. The path travels as one argument of a new process, never through a shell.

#include <string>
#include <string_view>

namespace port {

// The desktop's application for the file; true when the opener could be started.
bool ShellOpen(std::string_view path);
// The file manager on the folder; true when the opener could be started.
bool ShellExplore(std::string_view folderPath);

// Tests put a program of their own in place of xdg-open; an empty name restores it.
void SetShellOpener(std::string program);

} // namespace port
