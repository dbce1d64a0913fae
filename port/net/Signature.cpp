/*
 * Wraps libsodium's detached signatures for string views. Each function checks its lengths and the
 * library's start before calling it, and answers false or empty otherwise.
 */
#include "port/net/Signature.h"

#include <sodium.h>

namespace port {

namespace {

// The library starts once for the whole program; every call asks whether it did.
bool SodiumReady()
{
    // sodium_init gives 0 the first time, 1 when already started and -1 on failure, so a second
    // start elsewhere does no harm.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

const unsigned char* Bytes(std::string_view text)
{
    return reinterpret_cast<const unsigned char*>(text.data());
}

} // namespace

// Buffers are sized by the header's constants but filled by libsodium, so a difference must stop
// the build.
static_assert(kSignaturePublicKeyBytes == crypto_sign_PUBLICKEYBYTES);
static_assert(kSignatureSecretKeyBytes == crypto_sign_SECRETKEYBYTES);
static_assert(kSignatureBytes == crypto_sign_BYTES);

bool VerifyDetachedSignature(std::string_view message, std::string_view signature, std::string_view publicKey)
{
    // Libsodium takes the signature and key as bare pointers and would read past a shorter text.
    if (signature.size() != kSignatureBytes || publicKey.size() != kSignaturePublicKeyBytes || !SodiumReady())
        return false;
    return crypto_sign_verify_detached(Bytes(signature), Bytes(message), message.size(), Bytes(publicKey)) ==
           0;
}

SignatureKeyPair MakeSignatureKeyPair()
{
    SignatureKeyPair pair;
    if (!SodiumReady())
        return pair;
    pair.publicKey.resize(kSignaturePublicKeyBytes);
    pair.secretKey.resize(kSignatureSecretKeyBytes);
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(pair.publicKey.data()),
                        reinterpret_cast<unsigned char*>(pair.secretKey.data()));
    return pair;
}

std::string SignDetached(std::string_view message, std::string_view secretKey)
{
    if (secretKey.size() != kSignatureSecretKeyBytes || !SodiumReady())
        return {};
    std::string signature(kSignatureBytes, '\0');
    // The null skips the length output, since the size is fixed.
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr, Bytes(message),
                         message.size(), Bytes(secretKey));
    return signature;
}

} // namespace port
