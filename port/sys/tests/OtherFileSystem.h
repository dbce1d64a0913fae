#pragma once
// A folder of another file system than a test's folder, for what crosses file systems (a link to
// a file of another disk, a file moved where a rename cannot take it): the memory file system
// /dev/shm where the test's folder is on a disk, else a disk's temporary folder (the test's folder
// in memory, as scripts/run-tests.sh makes it).

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

inline std::filesystem::path OtherFileSystemFolder(const std::filesystem::path& folder)
{
    struct stat own;
    if (::stat(folder.c_str(), &own) == 0) {
        for (const char* candidate : {"/dev/shm", "/var/tmp", "/tmp"}) {
            struct stat other;
            if (::stat(candidate, &other) == 0 && other.st_dev != own.st_dev &&
                ::access(candidate, W_OK) == 0)
                return candidate;
        }
    }
    return "/dev/shm";
}
