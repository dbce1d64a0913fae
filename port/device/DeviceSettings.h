#pragma once
// The handheld device as VRLPocket sees it: a folder standing for the device's file system
// (the device tree), and the device's settings kept there in "Device.ini": screen size and
// resolution, the regional characters of numbers and dates, the time zone, the program's
// install folder (the registry's InstlDir) and the salted hash of the device password.

#include <cstdint>
#include <string>
#include <string_view>

namespace port::device {

struct DeviceSettings {
    int32_t screenWidth = 240;
    int32_t screenHeight = 320;
    int32_t dpiX = 96;
    int32_t dpiY = 96;
    char decimalSeparator = ',';
    char dateSeparator = '/';
    char dateOrder = '1'; // 0 month-day-year, 1 day-month-year, 2 year-month-day
    std::string timeZone = "CET-1CEST,M3.5.0,M10.5.0/3"; // a POSIX or zone-database rule
    std::string instlDir = "\\Program Files\\VRLPocket"; // inside the device tree
    std::string passwordHash;                            // empty: the device has no password
};

// The device's folder (program form, no final backslash): $VIRELLE_DEVICE_FOLDER when set,
// else "Device" under the application data folder. It holds the settings, the registry and the
// link state; its "fs" folder is the device's file system, root "\".
std::string DeviceFolder();
// The device's root "\": DeviceFolder() + "\fs".
std::string DeviceFileRoot();
// The settings file's path.
std::string DeviceSettingsPath();

// Missing values keep their defaults; a missing file gives every default.
DeviceSettings LoadDeviceSettings();
// Writes the file (creating the device tree's root when needed); a port/sys error number.
uint32_t SaveDeviceSettings(const DeviceSettings& settings);

// The program folder in the device's file system: the file root followed by InstlDir.
std::string DeviceProgramFolder(const DeviceSettings& settings);

// Makes the process's local time the device's.
void ApplyDeviceTimeZone(const DeviceSettings& settings);

// Sizes given at 96 dots per inch, scaled to the screen: (n * dpi + 48) / 96.
inline int32_t ScaleX(const DeviceSettings& s, int32_t n)
{
    return (n * s.dpiX + 48) / 96;
}
inline int32_t ScaleY(const DeviceSettings& s, int32_t n)
{
    return (n * s.dpiY + 48) / 96;
}

} // namespace port::device
