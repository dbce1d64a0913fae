/*
 * Keeps typed values in sections of one text file and holds nothing but the file's path between
 * calls. Each getter parses the whole file through Load and picks its value with GetRaw; each
 * setter encodes its value, and SetRaw loads everything, changes one entry and hands the map to
 * Store, which writes the file anew. The text in the map stays encoded, with its kind letter in
 * front, until a getter decodes it, so values that are not touched pass from Load to Store
 * unchanged.
 */
#include "port/sys/ProfileStore.h"

#include "port/sys/Files.h"
#include "port/sys/TextEncoding.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace port {

namespace {

// Values are kept one a line as name=k:value; these characters are escaped in names and values.
std::string Escape(std::string_view text)
{
    std::string escaped;
    for (char c : text) {
        switch (c) {
        case '\\':
            escaped += "\\\\";
            break;
        case '\n':
            escaped += "\\n";
            break;
        case '\r':
            escaped += "\\r";
            break;
        // With no bare '=' in a name, the first '=' of a line is where the name ends.
        case '=':
            escaped += "\\e";
            break;
        // Keeps a value line from looking like a section header: the name "[a" with the text "b]"
        // would otherwise be written as "[a=s:b]".
        case '[':
            escaped += "\\o";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

// Undoes Escape; a backslash at the end or before an unknown letter makes the whole text invalid
// instead of being guessed at.
std::optional<std::string> Unescape(std::string_view text)
{
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            plain += text[i];
            continue;
        }
        if (++i == text.size())
            return std::nullopt;
        switch (text[i]) {
        case '\\':
            plain += '\\';
            break;
        case 'n':
            plain += '\n';
            break;
        case 'r':
            plain += '\r';
            break;
        case 'e':
            plain += '=';
            break;
        case 'o':
            plain += '[';
            break;
        default:
            return std::nullopt;
        }
    }
    return plain;
}

} // namespace

ProfileStore::ProfileStore(std::string_view company, std::string_view program)
{
    // The path is fixed here, so a later change of the environment does not move an existing
    // store. The ending is added to the name as text, so a dot inside the program's name stays.
    mPath = (std::filesystem::path(ConfigurationFolder()) / std::string(company) /
             (std::string(program) + ".profile"))
                .string();
}

std::string ProfileStore::ConfigurationFolder()
{
    const char* configuration = std::getenv("XDG_CONFIG_HOME");
    if (configuration != nullptr && configuration[0] == '/')
        return configuration;
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : "") + "/.config";
}

ProfileStore::Values ProfileStore::Load() const
{
    Values values;
    std::string data;
    // A file that cannot be read gives an empty map, which is how a store starts before its first
    // write.
    if (ReadFileContents(FromSystemPath(mPath), data) != kErrorNone)
        return values;
    std::istringstream lines(data);
    std::string line;
    std::string section;
    while (std::getline(lines, line)) {
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            const auto name = Unescape(std::string_view(line).substr(1, line.size() - 2));
            section = name.value_or(std::string());
            values[section]; // a key without values is kept
            continue;
        }
        const size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue; // a damaged line reads as missing
        // For the line "a\eb=s:x" the name is "a=b" and the map keeps "s:x", kind included. A
        // repeated name keeps its last line.
        const auto name = Unescape(std::string_view(line).substr(0, equals));
        if (name)
            values[section][*name] = line.substr(equals + 1);
    }
    return values;
}

std::optional<std::string> ProfileStore::GetRaw(std::string_view section, std::string_view name,
                                                char kind) const
{
    const Values values = Load();
    const auto sectionValues = values.find(std::string(section));
    if (sectionValues == values.end())
        return std::nullopt;
    const auto value = sectionValues->second.find(std::string(name));
    // The length is tested first so that both the kind and the ':' can be read. "i:42" gives "42"
    // when asked for 'i' and nothing when asked for 's'.
    if (value == sectionValues->second.end() || value->second.size() < 2 || value->second[0] != kind ||
        value->second[1] != ':')
        return std::nullopt;
    return value->second.substr(2);
}

// The value must already be encoded to fit on one line. A missing section is created, and an older
// value of the name is replaced even when it was of another kind.
uint32_t ProfileStore::SetRaw(std::string_view section, std::string_view name, char kind,
                              const std::string& value)
{
    Values values = Load();
    values[std::string(section)][std::string(name)] = std::string(1, kind) + ":" + value;
    return Store(values);
}

uint32_t ProfileStore::Store(const Values& values)
{
    std::string data;
    for (const auto& [sectionName, sectionValues] : values) {
        data += "[" + Escape(sectionName) + "]\n";
        // Only the name is escaped here; the text was encoded by its setter, and escaping it again
        // would change it at every write.
        for (const auto& [valueName, text] : sectionValues)
            data += Escape(valueName) + "=" + text + "\n";
    }
    std::error_code error;
    // The first write may come before the folder exists; folders already there are not an error.
    std::filesystem::create_directories(std::filesystem::path(mPath).parent_path(), error);
    if (error)
        return ErrorFromErrno(error.value());
    return ReplaceFileContents(FromSystemPath(mPath), data);
}

std::optional<std::string> ProfileStore::GetString(std::string_view section, std::string_view name) const
{
    const auto raw = GetRaw(section, name, 's');
    return raw ? Unescape(*raw) : std::nullopt;
}

std::optional<int32_t> ProfileStore::GetInteger(std::string_view section, std::string_view name) const
{
    const auto raw = GetRaw(section, name, 'i');
    // Empty text is refused here because strtoll would answer 0 for it with no error.
    if (!raw || raw->empty())
        return std::nullopt;
    char* end = nullptr;
    // strtoll sets errno on overflow but never clears it, so an older error would be taken for its
    // own.
    errno = 0;
    const long long value = std::strtoll(raw->c_str(), &end, 10);
    // The range is checked in the wider type before narrowing: 2147483648 parses but reads as
    // missing, as does "12x", where the parse stops before the end.
    if (errno != 0 || *end != 0 || value < INT32_MIN || value > INT32_MAX)
        return std::nullopt;
    return int32_t(value);
}

std::optional<std::string> ProfileStore::GetBinary(std::string_view section, std::string_view name) const
{
    const auto raw = GetRaw(section, name, 'b');
    return raw ? BytesOfHexText(*raw) : std::nullopt;
}

uint32_t ProfileStore::SetString(std::string_view section, std::string_view name, std::string_view value)
{
    return SetRaw(section, name, 's', Escape(value));
}

uint32_t ProfileStore::SetInteger(std::string_view section, std::string_view name, int32_t value)
{
    return SetRaw(section, name, 'i', std::to_string(value));
}

uint32_t ProfileStore::SetBinary(std::string_view section, std::string_view name, std::string_view bytes)
{
    // Hex digits contain none of the characters that Escape changes, so the text is stored as it
    // is.
    return SetRaw(section, name, 'b', HexText(bytes));
}

bool ProfileStore::KeyExists(std::string_view section) const
{
    // The second test finds a key that has no section of its own: "A" exists when only "A\B" is
    // stored.
    return Load().contains(std::string(section)) || !ListSubKeys(section).empty();
}

uint32_t ProfileStore::CreateKey(std::string_view section)
{
    Values values = Load();
    if (values.contains(std::string(section)))
        return kErrorNone;
    values[std::string(section)];
    return Store(values);
}

std::vector<std::string> ProfileStore::ListSubKeys(std::string_view section) const
{
    std::vector<std::string> names;
    // The backslash at the end keeps "Soft" from taking "Software" for its subkey.
    const std::string prefix = std::string(section) + "\\";
    for (const auto& [name, sectionValues] : Load()) {
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        // For section "A" the name "A\B\C" gives "B". With no further backslash, find answers npos
        // and substr stops at the end of the name.
        std::string child = name.substr(prefix.size(), name.find('\\', prefix.size()) - prefix.size());
        // The whole list is searched because equal children need not be neighbours: "A\B!" sorts
        // between "A\B" and "A\B\C".
        if (std::find(names.begin(), names.end(), child) == names.end())
            names.push_back(std::move(child));
    }
    return names;
}

uint32_t ProfileStore::DeleteKey(std::string_view section)
{
    Values values = Load();
    const auto found = values.find(std::string(section));
    if (found == values.end())
        return kErrorFileNotFound;
    if (!ListSubKeys(section).empty())
        return kErrorAccessDenied; // a key with subkeys is not deleted
    values.erase(found);
    return Store(values);
}

ProfileStore DesktopRegistry()
{
    // Making the store only forms its path; the file is first read or written when a method needs
    // it.
    return ProfileStore("Virelle", "Registry");
}

} // namespace port
