#include "modules/handheldsetup/ActiveSyncFunctions.h"

#include "foundation/CPFileSpec.h"
#include "foundation/FileFunctions.h"
#include "foundation/Str255.h"
#include "modules/handheldsetup/HandheldDesktopRun.h"
#include "port/sys/Collation.h"
#include "port/sys/Files.h"
#include "port/sys/ProfileStore.h"
#include "port/sys/Shell.h"
#include "port/sys/TextEncoding.h"

#include <optional>
#include <string>

namespace {

constexpr size_t kValueMax = 250;
constexpr size_t kInstallerPathMax = 254;
// The installer's argument is the quoted path, at most 255 characters.
constexpr size_t kQuotedArgumentMax = 255;

// A text value in Windows-1252, none when missing or longer than its buffer.
std::optional<std::string> ReadText(std::string_view key, std::string_view name, size_t max)
{
    const std::optional<std::string> value = port::DesktopRegistry().GetString(key, name);
    if (!value)
        return std::nullopt;
    std::string text = port::Utf8ToWin1252(*value);
    if (text.size() > max)
        return std::nullopt;
    return text;
}

} // namespace

bool IsActiveSyncInstalled()
{
    HandheldDesktopRun& run = TheHandheldDesktopRun();
    if (!run.activeSyncTried) {
        run.activeSyncInstalled = port::DesktopRegistry().KeyExists(kAutoStartKey);
        run.activeSyncTried = true;
    }
    return run.activeSyncInstalled;
}

bool FindPocketSyncModuleFile(ConstPStr valueName, ConstPStr libraryName, CPFileSpec& file)
{
    const std::string name = port::Win1252ToUtf8(PStringView(valueName));
    if (!port::DesktopRegistry().KeyExists(kAutoStartKey))
        return false;
    const std::optional<std::string> path = ReadText(kAutoStartKey, name, kValueMax);
    if (!path)
        return false;
    CPFileSpec spec;
    if (!MakeFileSpecFromPath(Str255::FromBytes(*path).GetPtr(), spec) || !FileSpecExists(spec))
        return false;
    std::string found(PStringView(spec.name));
    found.append(reinterpret_cast<const char*>(&spec.type), sizeof spec.type);
    const std::string wanted = std::string(PStringView(libraryName)) + ".DLL";
    if (!port::EqualText(found, wanted, true))
        return false;
    file = spec;
    return true;
}

bool IsPocketSyncModuleInstalled(ConstPStr valueName, ConstPStr libraryName)
{
    CPFileSpec file;
    return FindPocketSyncModuleFile(valueName, libraryName, file);
}

bool GetNthPocketPartner(int16_t n, Str255& name)
{
    if (n <= 0)
        return false;
    port::ProfileStore registry = port::DesktopRegistry();
    int16_t count = 0;
    for (const std::string& sub : registry.ListSubKeys(kPartnersKey)) {
        std::string key(kPartnersKey);
        key += '\\';
        key += sub;
        if (!registry.GetString(key, kPartnerNameValue) && !registry.GetInteger(key, kPartnerNameValue) &&
            !registry.GetBinary(key, kPartnerNameValue))
            continue;
        if (++count == n) {
            // A name that cannot be read as text leaves the caller's name as it was.
            if (const std::optional<std::string> text = ReadText(key, kPartnerNameValue, kValueMax))
                name = Str255::FromBytes(*text);
            return true;
        }
    }
    return false;
}

bool RunActiveSyncInstaller(const CPFileSpec& file)
{
    const std::optional<std::string> installer = ReadText(kAppManagerKey, "", kInstallerPathMax);
    if (!installer)
        return false;
    const std::string path(Str255::FromFileSpec(file).View());
    if (path.size() + 2 > kQuotedArgumentMax)
        return false;
    port::RunningProgram program;
    if (port::StartProgram({port::ToSystemPath(*installer), port::ToSystemPath(path)}, program) != 0)
        return false;
    port::AbandonProgram(program);
    return true;
}

bool InstallPocketSyncModule(ConstPStr, const CPFileSpec&)
{
    return true;
}
