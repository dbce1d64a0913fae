/*
 * Decides whether an attached file may be handed to the desktop, and hands it over if so. The
 * check reads the extension first and then the opening bytes of the content, and either can refuse
 * the file. A refusal shows an alert and the shell is not called.
 */
#include "modules/common/VRLEnclosureFiles.h"

#include "foundation/CPDialogServices.h"
#include "foundation/CPFileSpec.h"
#include "foundation/FileFunctions.h"
#include "foundation/PStringFunctions.h"
#include "port/sys/Files.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <string_view>

namespace {

constexpr int16_t kAlertList = 353;
constexpr int16_t kRefusedToOpen = 98; // 35398

} // namespace

bool IsSafeToOpen(const CPFileSpec& file)
{
    // Entries are lower case without the dot. The array size must match their count: a spare empty
    // entry would refuse names that end in a dot.
    static constexpr std::array<std::string_view, 28> kRunnable = {
        "exe", "com", "bat", "cmd",     "scr", "pif", "msi",      "lnk",    "cpl", "vbs",
        "vbe", "js",  "jse", "wsf",     "ps1", "sh",  "bash",     "zsh",    "csh", "py",
        "pl",  "rb",  "jar", "desktop", "run", "bin", "appimage", "command"};
    uint8_t pathText[kPStringMax + 1];
    FileSpecToPath(file, pathText);
    const std::string path(PStringView(pathText));
    const size_t slash = path.find_last_of('\\');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // Searched in the last path component only, so a dot in a folder name is not taken for an
    // extension. "facture.pdf.EXE" gives "exe" and is refused.
    const size_t dot = name.find_last_of('.');
    if (dot != std::string::npos) {
        std::string extension = name.substr(dot + 1);
        std::transform(extension.begin(), extension.end(), extension.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        if (std::find(kRunnable.begin(), kRunnable.end(), extension) != kRunnable.end())
            return false;
    }
    // Whatever its name, a file that starts as a program or a script would run.
    port::FileHandle handle = port::kInvalidFileHandle;
    if (port::OpenExistingFile(path, port::kAccessRead, port::kShareReadWrite, handle) != port::kErrorNone)
        return true;
    char start[4] = {};
    uint32_t done = 0;
    port::ReadFile(handle, start, sizeof start, done);
    port::CloseFile(handle);
    // Limited to the bytes really read, so an empty or very short file is compared without the
    // zero padding.
    const std::string_view head(start, done);
    return !(head.starts_with("#!") ||
             head.starts_with("\x7F"
                              "ELF") ||
             head.starts_with("MZ"));
}

bool OpenEnclosureFile(const CPFileSpec& file)
{
    if (!IsSafeToOpen(file)) {
        ShowAlertById(kAlertList, kRefusedToOpen);
        return false;
    }
    return OpenWithShell(file);
}
