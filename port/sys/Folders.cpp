/*
 * Works out the running program's file and the user's folders from /proc, the environment, the
 * password database and the XDG file user-dirs.dirs. Paths stay in the OS form through the helpers
 * and go through FromSystemPath only as the last step, so every test for '/' belongs before it. An
 * answer of false leaves the caller's string unchanged.
 */
#include "port/sys/Folders.h"

#include "port/sys/Files.h"

#include <cstdlib>
#include <fstream>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace port {

namespace {

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string HomeFolder()
{
    std::string home = Environment("HOME");
    if (!home.empty())
        return home;
    // Without HOME the password database names the folder; the text is copied at once because
    // getpwuid may reuse its storage.
    const passwd* entry = ::getpwuid(::getuid());
    return entry && entry->pw_dir ? std::string(entry->pw_dir) : std::string();
}

std::string ConfigFolder()
{
    const std::string configured = Environment("XDG_CONFIG_HOME");
    if (!configured.empty() && configured.front() == '/')
        return configured;
    const std::string home = HomeFolder();
    return home.empty() ? std::string() : home + "/.config";
}

bool IsFolder(const std::string& systemPath)
{
    struct stat st;
    return ::stat(systemPath.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A value of user-dirs.dirs: "$HOME/rest" or an absolute path, in double quotes.
std::string ExpandUserDir(std::string value, const std::string& home)
{
    // The length test keeps a lone quote from counting as both ends, which would make size() - 2
    // wrap.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    if (value == "$HOME")
        return home;
    // Skipping 5 characters drops "$HOME" but keeps the slash: with home /home/a, "$HOME/Docs"
    // gives /home/a/Docs.
    if (value.starts_with("$HOME/"))
        return home + value.substr(5);
    return value.starts_with("/") ? value : std::string();
}

std::string UserDirFromFile(const std::string& key, const std::string& home)
{
    const std::string config = ConfigFolder();
    if (config.empty())
        return {};
    std::ifstream file(config + "/user-dirs.dirs");
    std::string line;
    std::string found;
    while (std::getline(file, line)) {
        // The '=' keeps a longer name that starts with the key from matching; when the key is
        // repeated, its last line counts.
        if (line.starts_with(key + "="))
            found = ExpandUserDir(line.substr(key.size() + 1), home);
    }
    return found;
}

bool UserFolder(const std::string& key, const char* fallbackName, std::string& path)
{
    const std::string home = HomeFolder();
    if (home.empty())
        return false;
    std::string folder = UserDirFromFile(key, home);
    if (folder.empty())
        folder = Environment(key.c_str());
    // A relative path from the environment is treated like a missing one.
    if (folder.empty() || folder.front() != '/')
        folder = IsFolder(home + "/" + fallbackName) ? home + "/" + fallbackName : home;
    // Stops at one character so that the root folder stays "/".
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    path = FromSystemPath(folder);
    return true;
}

} // namespace

bool GetProgramFilePath(std::string& path)
{
    char buffer[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer);
    // readlink cuts a long path without an error, so a full buffer is refused as possibly cut.
    if (n <= 0 || size_t(n) >= sizeof buffer)
        return false;
    path = FromSystemPath(std::string_view(buffer, size_t(n)));
    return true;
}

bool GetDocumentsFolderPath(std::string& path)
{
    return UserFolder("XDG_DOCUMENTS_DIR", "Documents", path);
}

bool GetDesktopFolderPath(std::string& path)
{
    return UserFolder("XDG_DESKTOP_DIR", "Desktop", path);
}

bool GetAppDataFolderPath(std::string& path)
{
    std::string folder = ConfigFolder();
    if (folder.empty())
        return false;
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    path = FromSystemPath(folder);
    return true;
}

} // namespace port
