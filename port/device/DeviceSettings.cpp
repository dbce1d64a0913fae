/*
 * Reads and writes the device settings as Key=value lines and derives the device's folders from
 * the environment and those settings. LoadDeviceSettings starts from the struct's defaults and
 * lets Assign overwrite the known keys. SaveDeviceSettings writes the full record, so lines with
 * unknown keys do not survive a load and save. No settings are cached between calls.
 */
#include "port/device/DeviceSettings.h"

#include "port/sys/Files.h"
#include "port/sys/Folders.h"

#include <cstdlib>
#include <ctime>
#include <sstream>

namespace port::device {

namespace {

constexpr const char* kSettingsFile = "Device.ini";

// Keys are matched with their exact case, and unknown ones are ignored. When a key is repeated,
// the last acceptable value wins.
void Assign(DeviceSettings& s, const std::string& key, const std::string& value)
{
    auto number = [&](int32_t& field) {
        char* end = nullptr;
        const long v = std::strtol(value.c_str(), &end, 10);
        // The number must reach the end of the text and lie in 1 to 99999. "320" is taken, while
        // "320px", "0" and an empty value leave the field as it was.
        if (end != value.c_str() && *end == '\0' && v > 0 && v < 100000)
            field = int32_t(v);
    };
    auto character = [&](char& field) {
        if (value.size() == 1)
            field = value[0];
    };
    if (key == "ScreenWidth")
        number(s.screenWidth);
    else if (key == "ScreenHeight")
        number(s.screenHeight);
    else if (key == "DpiX")
        number(s.dpiX);
    else if (key == "DpiY")
        number(s.dpiY);
    else if (key == "DecimalSeparator")
        character(s.decimalSeparator);
    else if (key == "DateSeparator")
        character(s.dateSeparator);
    else if (key == "DateOrder")
        character(s.dateOrder);
    else if (key == "TimeZone")
        s.timeZone = value;
    else if (key == "InstlDir")
        s.instlDir = value;
    else if (key == "PasswordHash")
        s.passwordHash = value;
}

} // namespace

std::string DeviceFolder()
{
    // A variable set to the empty text counts as unset.
    if (const char* folder = std::getenv("VIRELLE_DEVICE_FOLDER"); folder != nullptr && *folder != '\0')
        return FromSystemPath(folder);
    std::string appData;
    GetAppDataFolderPath(appData);
    return appData + "\\Virelle\\Device";
}

std::string DeviceFileRoot()
{
    return DeviceFolder() + "\\fs";
}

std::string DeviceSettingsPath()
{
    return DeviceFolder() + "\\" + kSettingsFile;
}

DeviceSettings LoadDeviceSettings()
{
    DeviceSettings settings;
    std::string text;
    if (ReadFileContents(DeviceSettingsPath(), text) != kErrorNone)
        return settings;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Only the first "=" splits the line, because values such as the password hash contain
        // that character themselves.
        const size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        Assign(settings, line.substr(0, equals), line.substr(equals + 1));
    }
    return settings;
}

uint32_t SaveDeviceSettings(const DeviceSettings& s)
{
    std::ostringstream out;
    // The names must stay the same as those Assign compares, or a saved value falls back to its
    // default on the next load.
    out << "ScreenWidth=" << s.screenWidth << "\nScreenHeight=" << s.screenHeight << "\nDpiX=" << s.dpiX
        << "\nDpiY=" << s.dpiY << "\nDecimalSeparator=" << s.decimalSeparator
        << "\nDateSeparator=" << s.dateSeparator << "\nDateOrder=" << s.dateOrder
        << "\nTimeZone=" << s.timeZone << "\nInstlDir=" << s.instlDir << "\nPasswordHash=" << s.passwordHash
        << "\n";
    const std::string folder = DeviceFolder();
    uint32_t attributes = 0;
    if (GetFileAttributes(folder, attributes) != kErrorNone) {
        // The root and its parents, one level at a time.
        for (size_t at = folder.find('\\', 1); at != std::string::npos; at = folder.find('\\', at + 1))
            CreateFolder(folder.substr(0, at));
        CreateFolder(folder);
    }
    return ReplaceFileContents(DeviceSettingsPath(), out.str());
}

// "Apps\Pocket\" becomes "\Apps\Pocket" below the file root; a text of backslashes alone gives the
// root itself.
std::string DeviceProgramFolder(const DeviceSettings& settings)
{
    std::string dir = settings.instlDir;
    while (!dir.empty() && dir.back() == '\\')
        dir.pop_back();
    if (!dir.empty() && dir.front() != '\\')
        dir.insert(dir.begin(), '\\');
    return DeviceFileRoot() + dir;
}

// Changes the environment of the whole process, so call it while no other thread reads or changes
// the environment.
void ApplyDeviceTimeZone(const DeviceSettings& settings)
{
    ::setenv("TZ", settings.timeZone.c_str(), 1);
    ::tzset();
}

} // namespace port::device
