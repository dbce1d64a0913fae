#include "port/sys/SystemQueries.h"

#include <cstdlib>
#include <cstring>
#include <string_view>
#include <sys/utsname.h>

namespace port {

namespace {

ModifierKeyQuery& InstalledKeyQuery()
{
    static ModifierKeyQuery query;
    return query;
}

struct CountryCode {
    std::string_view territory;
    std::string_view code;
};

// Dialling codes of the territories of the locale names; Canada keeps its own code 2 so that it
// is told apart from the United States.
constexpr CountryCode kCountryCodes[] = {
    {"AT", "43"},  {"AU", "61"},  {"BE", "32"},  {"BR", "55"},  {"CA", "2"},   {"CH", "41"}, {"CI", "225"},
    {"CM", "237"}, {"CN", "86"},  {"DE", "49"},  {"DK", "45"},  {"DZ", "213"}, {"ES", "34"}, {"FI", "358"},
    {"FR", "33"},  {"GB", "44"},  {"GR", "30"},  {"IE", "353"}, {"IT", "39"},  {"JP", "81"}, {"LB", "961"},
    {"LU", "352"}, {"MA", "212"}, {"MC", "377"}, {"MX", "52"},  {"NL", "31"},  {"NO", "47"}, {"PL", "48"},
    {"PT", "351"}, {"SE", "46"},  {"SN", "221"}, {"TN", "216"}, {"US", "1"},
};

constexpr std::string_view kFranceCode = "33";

// The first locale variable set, in the order of precedence of the C library.
std::string_view LocaleName()
{
    for (const char* name : {"LC_ALL", "LC_MONETARY", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0')
            return value;
    }
    return {};
}

// "fr_CA.UTF-8@euro" gives "CA"; a name without territory gives an empty view.
std::string_view Territory(std::string_view locale)
{
    const size_t underscore = locale.find('_');
    if (underscore == std::string_view::npos)
        return {};
    std::string_view rest = locale.substr(underscore + 1);
    return rest.substr(0, rest.find_first_of(".@"));
}

} // namespace

ModifierKeyState GetModifierKeyState()
{
    if (InstalledKeyQuery())
        return InstalledKeyQuery()();
    return {};
}

void SetModifierKeyQuery(ModifierKeyQuery query)
{
    InstalledKeyQuery() = std::move(query);
}

std::optional<std::string> GetUserCountryCode()
{
    const std::string_view territory = Territory(LocaleName());
    if (territory.empty())
        return std::string(kFranceCode);
    for (const CountryCode& entry : kCountryCodes) {
        if (entry.territory == territory)
            return std::string(entry.code);
    }
    return std::nullopt;
}

std::optional<SystemVersion> GetSystemVersion()
{
    utsname names{};
    if (uname(&names) != 0)
        return std::nullopt;
    SystemVersion version;
    char* end = nullptr;
    version.major = int(std::strtol(names.release, &end, 10));
    if (end == names.release)
        return std::nullopt;
    if (*end == '.')
        version.minor = int(std::strtol(end + 1, nullptr, 10));
    return version;
}

} // namespace port
