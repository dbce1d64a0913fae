#pragma once
// A test's knob for writes that fail as the system makes them fail: a full disk, a device that
// answers an error, a file another program holds. Each write point of an affected file counts
// (an open for writing, a write, a length change, a flush, a rename, a delete, a copy or a whole
// replace); from the `failAt`-th on (that one alone when not `lasting`) the call answers `error`
// and writes nothing (but `partial` bytes of the first failing write). Only tests install one. A handle
// counts only when opened for writing while a knob is installed: a test of a document's writes installs one
// (failAt 0) before it opens.

#include <cstdint>
#include <string_view>

namespace port {

struct WriteFaults {
    // Which files count and fail, by their system path ('/' and UTF-8); a handle by the path it
    // was opened with. None: every file.
    bool (*affects)(std::string_view systemPath) = nullptr;
    long failAt = 0;     // from 1; 0 never fails
    bool lasting = true; // every later point fails too, as a full disk does
    // A rename or a delete is a point too; a full disk still renames and deletes (false: neither
    // counts nor fails).
    bool namesFail = true;
    uint32_t error = 0;  // a Windows error number (Files.h)
    long counted = 0;    // the points counted so far
    // An open for writing of an existing file is a point that fails too (false: it counts and
    // opens, as a full disk does, and only the file's writes fail).
    bool opensFail = true;
    // Bytes the first failing write still puts in its file before it answers, as a full disk
    // takes what it had room for; used once (0: a failing write puts nothing).
    uint32_t partial = 0;
};

// Installs the knob (nullptr: none). The caller keeps it alive while it is installed.
void SetWriteFaults(WriteFaults* faults);

} // namespace port
