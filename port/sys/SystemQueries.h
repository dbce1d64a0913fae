#pragma once
// Questions put to the system: the modifier keys held, the user's country, the system version.
// The GUI layer installs the real key-state query; without one no key is held.

#include <functional>
#include <optional>
#include <string>

namespace port {

struct ModifierKeyState {
    bool shift = false;
    bool control = false;
    bool rightButton = false;
};

// The keys held at the moment of the call.
ModifierKeyState GetModifierKeyState();

// The GUI layer (or a test) installs the query; an empty function restores "nothing held".
using ModifierKeyQuery = std::function<ModifierKeyState()>;
void SetModifierKeyQuery(ModifierKeyQuery query);

// The international dialling code of the user's country as digits ("33" for France), from the
// territory of the locale environment (LC_ALL, LC_MONETARY, LANG); France when the locale names
// no territory; nullopt for a territory the program does not know.
std::optional<std::string> GetUserCountryCode();

struct SystemVersion {
    int major = 0;
    int minor = 0;
};

// The version of the running system; nullopt when the query fails.
std::optional<SystemVersion> GetSystemVersion();

} // namespace port
