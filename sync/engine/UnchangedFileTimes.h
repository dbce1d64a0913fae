#pragma once
// The desktop files a run opened and their modification times: a group or account closed with
// the same bytes as when it was opened gets its time back, so a run that changes nothing
// leaves the files' times as they were (closing a document stores its record orders and window
// places again, byte for byte). Used by the engine's container.

#include "foundation/CPFileSpec.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

class UnchangedFileTimes {
public:
    // Notes the file (a document file and its ".RSC" resource file) as it is now; a missing
    // file is not noted.
    void Watch(const CPFileSpec& file);
    // Gives each noted file whose bytes are unchanged its time back, and forgets them all.
    void Restore();

private:
    struct Watched {
        std::string systemPath;
        uint64_t digest = 0;
        uint64_t size = 0;
        std::chrono::file_clock::time_point time;
    };
    void WatchPath(const std::string& systemPath);

    std::vector<Watched> mFiles;
};
