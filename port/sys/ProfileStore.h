#pragma once
// The per-user profile and registry store: named text, integer and binary values in sections,
// kept for one company and program in a UTF-8 file under the user's configuration folder
// ($XDG_CONFIG_HOME, else ~/.config). Every write reaches the file at once, replacing it whole.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace port {

class ProfileStore {
public:
    // Texts are UTF-8. The file is <configuration folder>/<company>/<program>.profile.
    ProfileStore(std::string_view company, std::string_view program);

    // The file's path in the OS form.
    const std::string& GetFilePath() const { return mPath; }

    // A value of another kind, a missing value or a damaged file read as missing.
    std::optional<std::string> GetString(std::string_view section, std::string_view name) const;
    std::optional<int32_t> GetInteger(std::string_view section, std::string_view name) const;
    std::optional<std::string> GetBinary(std::string_view section, std::string_view name) const;

    // Each answers the Windows error number of the write (0 on success).
    uint32_t SetString(std::string_view section, std::string_view name, std::string_view value);
    uint32_t SetInteger(std::string_view section, std::string_view name, int32_t value);
    uint32_t SetBinary(std::string_view section, std::string_view name, std::string_view bytes);

    // Sections as registry keys: a key's subkeys are the sections named "<key>\<name>".
    // A key exists when it has values, was created, or has subkeys.
    bool KeyExists(std::string_view section) const;
    // Creates the section without values (nothing when it exists); the write's error number.
    uint32_t CreateKey(std::string_view section);
    // The names of the key's direct subkeys, in the order of the sections' full names.
    std::vector<std::string> ListSubKeys(std::string_view section) const;
    // Deletes the section with its values; kErrorFileNotFound when missing, kErrorAccessDenied
    // while it has subkeys.
    uint32_t DeleteKey(std::string_view section);

    // The configuration folder of the user, OS form.
    static std::string ConfigurationFolder();

private:
    using Values = std::map<std::string, std::map<std::string, std::string>>; // section, name, "k:value"
    Values Load() const;
    std::optional<std::string> GetRaw(std::string_view section, std::string_view name, char kind) const;
    uint32_t SetRaw(std::string_view section, std::string_view name, char kind, const std::string& value);
    uint32_t Store(const Values& values);

    std::string mPath;
};

// The desktop's registry: one store ("Virelle", "Registry") whose sections are the keys, hive
// first ("HKEY_LOCAL_MACHINE\\Software\\…"), a key's default value named "". Made at each call, so
// it follows the configuration folder of the moment.
ProfileStore DesktopRegistry();

} // namespace port
