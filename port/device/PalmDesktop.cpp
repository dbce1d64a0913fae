#include "port/device/PalmDesktop.h"

#include "port/sys/Files.h"
#include "port/sys/TextEncoding.h"

#include <algorithm>
#include <cstring>
#include <sstream>
#include <utility>
#include <vector>

namespace port::device {

namespace {

constexpr int32_t kFailed = -1;

using Section = std::pair<std::string, std::vector<std::pair<std::string, std::string>>>;

// The file's lines, without their line ends; none when the file is missing.
std::vector<std::string> ReadLines(const std::string& path)
{
    std::string data;
    if (ReadFileContents(path, data) != kErrorNone)
        return {};
    std::vector<std::string> lines;
    std::istringstream in(data);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

std::vector<Section> ReadSections(const std::string& path)
{
    std::vector<Section> sections;
    for (const std::string& line : ReadLines(path)) {
        if (line.size() > 2 && line.front() == '[' && line.back() == ']')
            sections.push_back({line.substr(1, line.size() - 2), {}});
        else if (const size_t equal = line.find('='); equal != std::string::npos && !sections.empty())
            sections.back().second.push_back({line.substr(0, equal), line.substr(equal + 1)});
    }
    return sections;
}

bool WriteSections(const std::string& path, const std::vector<Section>& sections)
{
    std::string text;
    for (const auto& [name, values] : sections) {
        text += "[" + name + "]\n";
        for (const auto& [key, value] : values)
            text += key + "=" + value + "\n";
    }
    return ReplaceFileContents(path, text) == kErrorNone;
}

std::vector<Section>::iterator FindSection(std::vector<Section>& sections, std::string_view name)
{
    return std::find_if(sections.begin(), sections.end(), [name](const Section& s) { return s.first == name; });
}

// A text that cannot leave its folder or its line as a file name or an INI value.
std::string SafeName(std::string_view text)
{
    std::string name(text);
    for (char& c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\' || c == '/' || c == ':' || byte < 0x20 || byte == 0x7F)
            c = '_';
    }
    if (name.empty() || name == "." || name == "..")
        name = "_" + name;
    return name;
}

std::string OneLine(std::string_view text)
{
    std::string line = Win1252ToUtf8(text);
    std::replace_if(line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return line;
}

} // namespace

PalmDesktop::PalmDesktop(std::string folder) : mFolder(std::move(folder)) {}

bool PalmDesktop::LibraryPresent(std::string_view folder, std::string_view library)
{
    uint32_t attributes = 0;
    return GetFileAttributes(std::string(folder) + std::string(library), attributes) == kErrorNone &&
           (attributes & kAttributeDirectory) == 0;
}

bool PalmDesktop::Fails(std::string_view call) const
{
    const std::string wanted = "fail " + std::string(call);
    const std::vector<std::string> lines = ReadLines(mFolder + "Faults.txt");
    return std::find(lines.begin(), lines.end(), wanted) != lines.end();
}

int16_t PalmDesktop::UmGetUserCount() const
{
    if (Fails("UmGetUserCount"))
        return kFailed;
    const std::vector<std::string> lines = ReadLines(mFolder + "Users.txt");
    return int16_t(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return !l.empty(); }));
}

int32_t PalmDesktop::UmGetUserID(int16_t index, uint32_t& userId) const
{
    if (Fails("UmGetUserID") || index < 0 || index >= UmGetUserCount())
        return kFailed;
    userId = uint32_t(index) + 1;
    return 0;
}

int16_t PalmDesktop::UmGetUserName(uint32_t userId, char* buffer, int16_t& length) const
{
    if (Fails("UmGetUserName"))
        return kFailed;
    std::vector<std::string> users;
    for (const std::string& line : ReadLines(mFolder + "Users.txt"))
        if (!line.empty())
            users.push_back(line);
    if (userId == 0 || userId > users.size() || length <= 0)
        return kFailed;
    const std::string name = Utf8ToWin1252(users[userId - 1]);
    const size_t size = std::min<size_t>(name.size(), size_t(length) - 1);
    std::memcpy(buffer, name.data(), size);
    buffer[size] = '\0';
    length = int16_t(size);
    return length;
}

int32_t PalmDesktop::CmGetHotSyncExecPath(char* buffer, int32_t& size) const
{
    const std::string path = mFolder + "HotSync.exe";
    if (Fails("CmGetHotSyncExecPath") || size <= int32_t(path.size()))
        return kFailed;
    std::memcpy(buffer, path.c_str(), path.size() + 1);
    size = int32_t(path.size());
    return 0;
}

int32_t PalmDesktop::CmRemoveConduitByCreatorID(std::string_view creator) const
{
    if (Fails("CmRemoveConduitByCreatorID"))
        return kFailed;
    std::vector<Section> sections = ReadSections(mFolder + "Conduits.ini");
    const auto found = FindSection(sections, OneLine(creator));
    if (found == sections.end())
        return kFailed;
    sections.erase(found);
    return WriteSections(mFolder + "Conduits.ini", sections) ? 0 : kFailed;
}

int32_t PalmDesktop::CmInstallCreator(std::string_view creator, int32_t type) const
{
    if (Fails("CmInstallCreator"))
        return kFailed;
    std::vector<Section> sections = ReadSections(mFolder + "Conduits.ini");
    const std::string name = OneLine(creator);
    // A creator registered again starts over.
    if (const auto found = FindSection(sections, name); found != sections.end())
        sections.erase(found);
    sections.push_back({name, {{"type", std::to_string(type)}}});
    return WriteSections(mFolder + "Conduits.ini", sections) ? 0 : kFailed;
}

int32_t PalmDesktop::SetCreatorValue(std::string_view call, std::string_view creator, std::string_view key,
                                     std::string_view value) const
{
    if (Fails(call))
        return kFailed;
    std::vector<Section> sections = ReadSections(mFolder + "Conduits.ini");
    const auto found = FindSection(sections, OneLine(creator));
    if (found == sections.end())
        return kFailed;
    auto& values = found->second;
    const auto entry = std::find_if(values.begin(), values.end(), [key](const auto& v) { return v.first == key; });
    if (entry != values.end())
        entry->second = OneLine(value);
    else
        values.push_back({std::string(key), OneLine(value)});
    return WriteSections(mFolder + "Conduits.ini", sections) ? 0 : kFailed;
}

int32_t PalmDesktop::CmSetCreatorPriority(std::string_view creator, int32_t priority) const
{
    return SetCreatorValue("CmSetCreatorPriority", creator, "priority", std::to_string(priority));
}

int32_t PalmDesktop::CmSetCreatorName(std::string_view creator, std::string_view name) const
{
    return SetCreatorValue("CmSetCreatorName", creator, "name", name);
}

int32_t PalmDesktop::CmSetCreatorDirectory(std::string_view creator, std::string_view directory) const
{
    return SetCreatorValue("CmSetCreatorDirectory", creator, "directory", directory);
}

int32_t PalmDesktop::CmSetCreatorRemote(std::string_view creator, std::string_view remote) const
{
    return SetCreatorValue("CmSetCreatorRemote", creator, "remote", remote);
}

int32_t PalmDesktop::CmSetCreatorFile(std::string_view creator, std::string_view file) const
{
    return SetCreatorValue("CmSetCreatorFile", creator, "file", file);
}

std::string PalmDesktop::QueuedPath(std::string_view user, std::string_view path) const
{
    const size_t slash = path.find_last_of('\\');
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    return mFolder + "Install\\" + SafeName(user) + "\\" + SafeName(name);
}

int32_t PalmDesktop::PltInstallFile(std::string_view user, std::string_view path) const
{
    if (Fails("PltInstallFile"))
        return kFailed;
    const std::vector<std::string> users = ReadLines(mFolder + "Users.txt");
    if (std::find(users.begin(), users.end(), Win1252ToUtf8(user)) == users.end())
        return kFailed;
    CreateFolder(mFolder + "Install");
    CreateFolder(mFolder + "Install\\" + SafeName(user));
    std::string data;
    if (ReadFileContents(std::string(path), data) != kErrorNone)
        return kFailed;
    return ReplaceFileContents(QueuedPath(user, path), data) == kErrorNone ? 0 : kFailed;
}

int32_t PalmDesktop::PltRemoveInstallFile(std::string_view user, std::string_view path) const
{
    if (Fails("PltRemoveInstallFile"))
        return kFailed;
    return DeleteFile(QueuedPath(user, path)) == kErrorNone ? 0 : kFailed;
}

int32_t PalmDesktop::HsSetAppStatus(int32_t status, int32_t flags) const
{
    if (Fails("HsSetAppStatus"))
        return kFailed;
    std::string log;
    ReadFileContents(mFolder + "Status.log", log);
    log += "HsSetAppStatus " + std::to_string(status) + " " + std::to_string(flags) + "\n";
    return ReplaceFileContents(mFolder + "Status.log", log) == kErrorNone ? 0 : kFailed;
}

} // namespace port::device
