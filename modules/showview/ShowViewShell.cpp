#include "modules/showview/ShowViewShell.h"

#include "foundation/FileFunctions.h"
#include "foundation/ScriptLocation.h"
#include "port/sys/Files.h"
#include "web/ScriptSource.h"

#include <algorithm>
#include <filesystem>
#include <string>

namespace {

std::string SystemPathOf(const CPFileSpec& spec)
{
    Str255 path;
    FileSpecToPath(spec, path.GetPtr());
    return port::FindExistingPath(path.View());
}

bool EndsWithDesktop(const std::string& path)
{
    constexpr std::string_view kLauncher = ".desktop";
    if (path.size() < kLauncher.size())
        return false;
    std::string tail = path.substr(path.size() - kLauncher.size());
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return tail == kLauncher;
}

} // namespace

bool IsShowViewFileSafe(const ScriptLocation& root, const CPFileSpec& spec)
{
    namespace fs = std::filesystem;
    if (root.GetKind() != ScriptLocation::kFolder)
        return false;
    std::error_code error;
    const fs::path rootPath = fs::canonical(SystemPathOf(root.GetFolder()), error);
    if (error)
        return false;
    const fs::path target = fs::canonical(SystemPathOf(spec), error);
    if (error)
        return false;
    const std::string rootText = rootPath.string() + "/";
    if (target.string().compare(0, rootText.size(), rootText) != 0)
        return false;
    const fs::file_status status = fs::status(target, error);
    if (error)
        return false;
    if (fs::is_directory(status))
        return true;
    if (!fs::is_regular_file(status))
        return false;
    constexpr fs::perms kExecute = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    if ((status.permissions() & kExecute) != fs::perms::none)
        return false;
    return !EndsWithDesktop(target.string());
}

bool OpenShowViewFile(const ScriptLocation& root, const ScriptLocation& location, const Str255& name)
{
    if (location.GetKind() != ScriptLocation::kFolder || !ScriptSource::IsPlainFileName(name.View()))
        return false;
    CPFileSpec spec{};
    if (!location.GetFileSpecOfName(name.GetPtr(), spec))
        return false;
    return OpenShowViewFileSpec(root, spec);
}

bool OpenShowViewFileSpec(const ScriptLocation& root, const CPFileSpec& spec)
{
    if (!IsShowViewFileSafe(root, spec))
        return false;
    return OpenWithShell(spec);
}
