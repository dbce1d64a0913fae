/*
 * Keeps the device password as a libsodium hash inside the settings file, which is reloaded on
 * each call. A change therefore loads the whole record, replaces the hash and saves everything
 * back, so the other settings are carried over.
 */
#include "port/device/DevicePassword.h"

#include "port/device/DeviceSettings.h"
#include "port/sys/Files.h"

#include <sodium.h>

#include <string>

namespace port::device {

namespace {

// sodium_init answers 1 when the library is already set up, so this can run before each use.
bool EnsureSodium()
{
    return sodium_init() >= 0;
}

} // namespace

bool CheckDevicePassword(std::string_view typed)
{
    const DeviceSettings settings = LoadDeviceSettings();
    if (settings.passwordHash.empty())
        return typed.empty();
    // The verify call expects a terminated text that fits crypto_pwhash_STRBYTES with its
    // terminator; a longer stored hash counts as a mismatch.
    if (!EnsureSodium() || settings.passwordHash.size() >= crypto_pwhash_STRBYTES)
        return false;
    return crypto_pwhash_str_verify(settings.passwordHash.c_str(), typed.data(), typed.size()) == 0;
}

bool DeviceHasPassword()
{
    return !LoadDeviceSettings().passwordHash.empty();
}

uint32_t SetDevicePassword(std::string_view password)
{
    DeviceSettings settings = LoadDeviceSettings();
    settings.passwordHash.clear();
    if (!password.empty()) {
        char hash[crypto_pwhash_STRBYTES];
        if (!EnsureSodium() ||
            crypto_pwhash_str(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
            return kErrorNotEnoughMemory;
        settings.passwordHash = hash;
    }
    return SaveDeviceSettings(settings);
}

} // namespace port::device
