#pragma once
// Detached Ed25519 signatures: the check that a text is the one its publisher signed (scripts
// fetched from the web run only then), and, for tests and the publisher's own tools, the making
// of a key pair and of a signature. All values are raw bytes.

#include <cstddef>
#include <string>
#include <string_view>

namespace port {

constexpr std::size_t kSignaturePublicKeyBytes = 32;
constexpr std::size_t kSignatureSecretKeyBytes = 64;
constexpr std::size_t kSignatureBytes = 64;

// True only when `signature` (64 bytes) is the signature of `message`, exactly as given, by the
// secret key of `publicKey` (32 bytes). Any other length, or a library that cannot start,
// answers false.
bool VerifyDetachedSignature(std::string_view message, std::string_view signature,
                             std::string_view publicKey);

struct SignatureKeyPair {
    std::string publicKey; // 32 bytes
    std::string secretKey; // 64 bytes
};

// A new random key pair; empty keys when the library cannot start.
SignatureKeyPair MakeSignatureKeyPair();

// The 64-byte signature of `message`; empty when the secret key is not 64 bytes or the library
// cannot start.
std::string SignDetached(std::string_view message, std::string_view secretKey);

} // namespace port
