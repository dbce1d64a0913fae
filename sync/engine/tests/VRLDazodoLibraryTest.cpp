// The shared library as the sync provider loads it: every exported name resolves, and the
// dynamic symbol table holds those names and no other name of the engine.

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace {

// The names between "global:" and "local:" of the library's export map.
std::set<std::string> ExportedNames()
{
    // If the map cannot be opened, the first getline fails and the set comes back empty; the count
    // check in the loading test then stops it.
    std::ifstream map(VRLDAZODO_EXPORT_MAP);
    std::set<std::string> names;
    std::string line;
    bool global = false;
    // One identifier followed at once by a semicolon, at the start of a line: "  VRLTest;" gives
    // VRLTest, while a line opening with "global:" gives nothing, since a colon follows the word.
    const std::regex name("^\\s*([A-Za-z_][A-Za-z0-9_]*);");
    while (std::getline(map, line)) {
        if (line.find("global:") != std::string::npos)
            global = true;
        else if (line.find("local:") != std::string::npos)
            global = false;
        std::smatch match;
        if (global && std::regex_search(line, match, name))
            names.insert(match[1]);
    }
    return names;
}

std::string RunCommand(const std::string& command)
{
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return output;
    std::array<char, 4096> buffer;
    size_t count = 0;
    while ((count = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        output.append(buffer.data(), count);
    ::pclose(pipe);
    return output;
}

} // namespace

TEST(VRLDazodoLibrary, LoadsAndResolvesEveryExport)
{
    const std::set<std::string> names = ExportedNames();
    // Checked before the loop, which would pass without testing anything on an empty set.
    ASSERT_EQ(names.size(), 65u);
    void* library = ::dlopen(VRLDAZODO_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << ::dlerror();
    for (const std::string& name : names)
        EXPECT_NE(::dlsym(library, name.c_str()), nullptr) << name;
    using TestFunction = bool (*)(uint16_t, const uint8_t*, int*);
    auto test = reinterpret_cast<TestFunction>(::dlsym(library, "VRLTest"));
    ASSERT_NE(test, nullptr);
    const uint8_t device[] = {1, 'D'};
    EXPECT_FALSE(test(2, device, nullptr));
    ::dlclose(library);
}

TEST(VRLDazodoLibrary, DynamicSymbolsAreTheExportsAndNoOtherEngineName)
{
    // The -D option reads the dynamic table, and --defined-only leaves out the names that the
    // library imports.
    const std::string output = RunCommand(std::string("nm -D --defined-only '") + VRLDAZODO_LIBRARY + "'");
    ASSERT_FALSE(output.empty());
    std::set<std::string> defined;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        // The name is the last column, so "0000 T VRLTest" gives "VRLTest". On a line with no
        // space, npos + 1 wraps to 0 and the whole line is taken.
        const size_t space = line.rfind(' ');
        defined.insert(line.substr(space + 1));
    }
    // Equality works both ways: a missing export fails, and so does an extra name.
    EXPECT_EQ(defined, ExportedNames());
}
