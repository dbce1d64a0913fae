#pragma once
// The rule a script from the web passes before it runs: an https address, the publisher's key
// in the application's profile, a complete answer 200 over https, and a detached signature
// (the address followed by ".sig") that verifies the text exactly as received against the key.

#include <string>
#include <string_view>

// Where the publisher's key lies: 32 bytes, binary value of the application's profile.
inline constexpr std::string_view kPublisherKeyCompany = "Ostrel Editions";
inline constexpr std::string_view kPublisherKeyProgram = "Virelle";
inline constexpr std::string_view kPublisherKeySection = "Web";
inline constexpr std::string_view kPublisherKeyName = "ScriptPublisherKey";
inline constexpr std::string_view kSignatureSuffix = ".sig";

// True with the script's text in `body` when it may run. False when the script's own fetch
// failed (the session has told the user, what it said in `failure` when given; nothing runs).
// A refused script raises CPException code 1 with the reason; an address that is not https or
// a missing key fetch nothing.
bool FetchSignedWebScript(std::string_view url, std::string& body, std::string* failure = nullptr);

// The address begins with "https://", in any case.
bool IsSecureAddress(std::string_view address);
