#pragma once
// Hands a file or folder to the desktop (xdg-open), as the Windows shell's "open" and
// "explore" do. The path travels as one argument of a new process, never through a shell.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace port {

// The desktop's application for the file; true when the opener could be started.
bool ShellOpen(std::string_view path);
// The file manager on the folder; true when the opener could be started.
bool ShellExplore(std::string_view folderPath);
// The desktop's browser on a web address the caller has checked; true when the opener started.
bool ShellOpenAddress(std::string_view address);

// Tests put a program of their own in place of xdg-open; an empty name restores it.
void SetShellOpener(std::string program);

// --- Programs run and followed to their end ---
// A program started with its arguments (the first names it, found on PATH), each one argument of
// a new process, never a shell. The program runs in a session of its own under a watching
// process, so abandoning it leaves it running and no zombie behind.
struct RunningProgram {
    int watcher = -1; // the watching process; -1 once it ended or was abandoned
};
// 0 once the program started; the system's error (2 when there is no such program) otherwise.
uint32_t StartProgram(const std::vector<std::string>& arguments, RunningProgram& program);
// True once the program ended, `exitCode` then holding its exit status (-1 when a signal ended it).
bool PollProgram(RunningProgram& program, int& exitCode);
// Stops following the program; the program itself goes on.
void AbandonProgram(RunningProgram& program);

} // namespace port
