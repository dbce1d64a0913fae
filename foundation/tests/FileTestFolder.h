#pragma once
// A temporary folder for one test, removed with everything in it when the test ends; paths
// are given in the program's form ('\' separators).

#include "foundation/CPFileSpec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class FileTestFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "virelle-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        mRoot = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(mRoot); }

    std::filesystem::path Disk(const std::string& relative) const { return mRoot / relative; }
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
    void Make(const std::string& relative, const std::string& contents = "data") const
    {
        std::filesystem::create_directories(Disk(relative).parent_path());
        std::ofstream(Disk(relative), std::ios::binary) << contents;
    }
    std::string Contents(const std::string& relative) const
    {
        std::ifstream in(Disk(relative), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::filesystem::path mRoot;
};
