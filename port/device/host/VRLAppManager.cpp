// The application installer of the emulated device's desktop software: "VRLAppManager <file>"
// copies the given installation description into the device's program folder, as installing it
// would, and appends its argument line to "AppManager.log" in the device folder. The line is its
// last act, so whoever reads it finds the copy made.

#include "port/device/DeviceSettings.h"
#include "port/sys/Files.h"

#include <iostream>
#include <string>

namespace dev = port::device;

namespace {

// Copies the description onto the device; the exit code.
int Install(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const std::string source = port::FromSystemPath(argv[1]);
    const size_t slash = source.find_last_of('\\');
    const std::string name = slash == std::string::npos ? source : source.substr(slash + 1);
    const std::string folder = dev::DeviceProgramFolder(dev::LoadDeviceSettings());
    port::CreateFolder(folder);
    if (port::CopyFile(source, folder + "\\" + name, false) != port::kErrorNone) {
        std::cerr << "cannot copy " << argv[1] << " onto the device\n";
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const int code = Install(argc, argv);
    std::string line;
    for (int i = 1; i < argc; ++i)
        line += (i > 1 ? " " : "") + std::string(argv[i]);
    const std::string log = dev::DeviceFolder() + "\\AppManager.log";
    std::string text;
    port::ReadFileContents(log, text);
    if (port::ReplaceFileContents(log, text + line + "\n") != port::kErrorNone) {
        std::cerr << "cannot write the installer's log\n";
        return 1;
    }
    return code;
}
