#pragma once
// The device password: kept only as a salted hash in the device settings, checked here. The
// device has no password while no hash is stored; then only the empty text is its password.

#include <cstdint>
#include <string_view>

namespace port::device {

// Whether `typed` is the device's password.
bool CheckDevicePassword(std::string_view typed);
// Whether the device has a password (the check fails for the empty text).
bool DeviceHasPassword();
// Stores the salted hash of a new password (an empty one removes it); a port/sys error number.
uint32_t SetDevicePassword(std::string_view password);

} // namespace port::device
