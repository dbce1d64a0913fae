/*
 * Builds file names for account copies by cutting an old suffix, then appending a new one. Every
 * append goes through AppendCut, so a long name loses the end of its suffix rather than
 * overflowing the Pascal string.
 */
#include "model/account/CompteCopyNames.h"

#include "foundation/PStringFunctions.h"

#include <algorithm>

namespace {

constexpr int16_t kBracketsList = 429;
constexpr int16_t kTextTemporary = 43; // 42943 " [Temp]"

// The temporary copy of the history-date change keeps this much of the account's name.
constexpr size_t kTemporaryNameLength = 24;

} // namespace

void AppendCut(std::string& name, std::string_view text)
{
    // With 250 characters in the name, 5 more are taken; with 255, none. The min keeps the
    // unsigned subtraction from wrapping on a longer name.
    name.append(text.substr(0, size_t(kPStringMax) - std::min(name.size(), size_t(kPStringMax))));
}

std::string Trimmed(std::string_view text)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::string WithoutDeviseSuffix(std::string_view name)
{
    // Only the first '[' and first ']' are compared: "Compte [EUR]" has them at 7 and 11 and
    // becomes "Compte ", blank kept, while "A [x] [EUR]" stays whole.
    const size_t open = name.find('[');
    const size_t close = name.find(']');
    if (open != std::string_view::npos && close != std::string_view::npos && close == open + 4)
        name = name.substr(0, open);
    return std::string(name);
}

void AppendDeviseSuffix(std::string& name, const Str255& bracket, FourCharCode devise)
{
    Str255 code;
    code.InitFromFourCharCode(devise);
    AppendCut(name, bracket.View());
    AppendCut(name, Trimmed(code.View()));
    AppendCut(name, "]");
}

Str255 ConvertedCompteName(const Str255& fileName, FourCharCode devise, int16_t bracketText, bool dropBlank)
{
    std::string name = WithoutDeviseSuffix(fileName.View());
    // Removes one blank at most, the one that stood before the cut suffix.
    if (dropBlank && !name.empty() && name.back() == ' ')
        name.pop_back();
    AppendDeviseSuffix(name, Str255::FromStringTable(kBracketsList, bracketText), devise);
    return Str255::FromBytes(name);
}

CPFileSpec HistoryTemporaryFile(const CPFileSpec& file)
{
    CPFileSpec temporary = file;
    std::string name(PStringView(file.name).substr(0, kTemporaryNameLength));
    AppendCut(name, Str255::FromStringTable(kBracketsList, kTextTemporary).View());
    SetPString(temporary.name, name);
    return temporary;
}
