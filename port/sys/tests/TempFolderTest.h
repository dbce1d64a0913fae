/*
 * Gives each test its own new folder and deletes it afterwards; fixtures that override SetUp or
 * TearDown must call these versions too.
 */
#pragma once
// A temporary folder for one test, removed with everything in it when the test ends.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class TempFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "virelle-test-XXXXXX").string();
        // mkdtemp replaces the six X in the string itself, so pattern then holds the real name.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        mRoot = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(mRoot); }

    std::filesystem::path Disk(const std::string& relative) const { return mRoot / relative; }
    void Make(const std::string& relative, const std::string& contents = "data") const
    {
        // Missing parent folders are created, so a nested path needs no preparation.
        std::filesystem::create_directories(Disk(relative).parent_path());
        std::ofstream(Disk(relative), std::ios::binary) << contents;
    }

    std::filesystem::path mRoot;
};
