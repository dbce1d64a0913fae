#pragma once
// A temporary folder for one test, removed with everything in it when the test ends; paths
// are given in the program's form ('\' separators).

#include "foundation/CPFileSpec.h"
#include "port/sys/tests/TempFolderTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class FileTestFolder : public TempFolderTest {
protected:
    // The test folder as a folder spec of the second form (empty name, path with '\').
    CPFileSpec Folder() const
    {
        std::string path = mRoot.string() + "/";
        std::replace(path.begin(), path.end(), '/', '\\');
        CPFileSpec spec;
        SetPString(spec.folder, path);
        return spec;
    }
    CPFileSpec File(std::string_view name, FourCharCode type) const
    {
        CPFileSpec spec = Folder();
        SetPString(spec.name, name);
        spec.type = type;
        return spec;
    }
    std::string Contents(const std::string& relative) const
    {
        std::ifstream in(Disk(relative), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};
