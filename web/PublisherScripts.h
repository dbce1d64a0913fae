#pragma once
// The publisher's scripts folder on its web server, from which the currency-rate and security
// downloads fetch their signed scripts. The profile string "ScriptsAddress" (section "Web")
// replaces the built-in address; "^1" in either becomes the scripts version.

#include <string>
#include <string_view>

inline constexpr std::string_view kDevisesScriptsAddress =
    "https://www.ostrel-editions.fr/vrl_pc/scripts/^1/";
inline constexpr std::string_view kDevisesScriptsVersion = "2.0.2";
inline constexpr std::string_view kScriptsAddressName = "ScriptsAddress";

// The folder's address with the version in place of "^1" (8-bit text).
std::string PublisherScriptsAddress();

// Whether the profile holds a publisher's key of the right size: without one no web script runs.
bool HasScriptPublisherKey();
// What a download answers when there is no key (Windows-1252).
std::string NoPublisherKeyText();
