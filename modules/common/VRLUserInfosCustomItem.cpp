#include "modules/common/VRLUserInfosCustomItem.h"

#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"
#include "ui/views/CPGraphicEnv.h"
#include "ui/views/TextDrawing.h"

#include <string>
#include <string_view>

#ifndef VRL_PROGRAM_VERSION
#define VRL_PROGRAM_VERSION ""
#endif

namespace {

constexpr int16_t kDialogTextsList = 352;
constexpr int16_t kTextPlatform = 4; // 35204 " (Windows)"
constexpr int16_t kFontMSSansSerif = 1;
// A size-5 face is a few pixels high here (no bitmap face stands in for it): the dialogs' own
// size, read as the rest of the picture's texts.
constexpr int16_t kVersionTextSize = 9;
constexpr int16_t kPlain = 0;
constexpr int32_t kWhite = 65535;
constexpr std::string_view kNotAvailable = "non disponible";
constexpr int kShownNumbers = 3;

// The first three dot-separated numbers of the version; the build number is not shown.
std::string ShownNumbers(std::string_view version)
{
    std::string shown;
    int numbers = 0;
    for (const char character : version) {
        if (character == '.' && ++numbers == kShownNumbers)
            break;
        shown += character;
    }
    return shown;
}

} // namespace

VRLUserInfosCustomItem::VRLUserInfosCustomItem(CPDialog* dialog, int32_t controlId)
    : CPDialogCustomItem(dialog, controlId)
{
}

VRLUserInfosCustomItem::~VRLUserInfosCustomItem() = default;

const char* VRLUserInfosCustomItem::ProgramVersion()
{
    return VRL_PROGRAM_VERSION;
}

Str255 VRLUserInfosCustomItem::VersionLine(const char* version)
{
    const std::string_view given = version != nullptr ? std::string_view(version) : std::string_view();
    Str255 text = Str255::FromBytes(given.empty() ? std::string(kNotAvailable) : ShownNumbers(given));
    const Str255 platform = Str255::FromStringTable(kDialogTextsList, kTextPlatform);
    InsertPString(text.GetPtr(), int16_t(text.GetLength() + 1), platform.GetPtr());
    Str255 line = Str255::FromBytes("Version ^1");
    ReplacePlaceholder(line.GetPtr(), 1, text.GetPtr());
    return line;
}

void VRLUserInfosCustomItem::Draw(CPGraphicEnv& env)
{
    SetTextStyle(env, kFontMSSansSerif, kVersionTextSize, kPlain, 0);
    SetForeColor(env, 0, 0, 0);
    SetBackColor(env, kWhite, kWhite, kWhite);
    const Str255 line = VersionLine(ProgramVersion());
    SetTextFace(env, kPlain);
    DrawString(env, kLineH, kLineV, line.GetPtr());
    SetTextStyle(env, kFontMSSansSerif, kVersionTextSize, kPlain, 0);
    SetForeColor(env, 0, 0, 0);
}
