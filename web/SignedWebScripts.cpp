/*
 * Lets a web script through once its bytes verify against the publisher's key. The address and the
 * key are checked before any request, then the text is fetched, then its signature, and the
 * caller's body is written last, after the check has passed. Refusals leave as exceptions; a
 * failed fetch of the text returns false.
 */
#include "web/SignedWebScripts.h"

#include "foundation/CPException.h"
#include "foundation/Str255.h"
#include "port/net/Signature.h"
#include "port/sys/ProfileStore.h"
#include "web/CPWebFetchServices.h"

#include <cctype>
#include <optional>

namespace {

constexpr std::string_view kSecureScheme = "https://";

[[noreturn]] void Refuse(std::string_view utf8Reason)
{
    throw CPException(Str255::FromUtf8(utf8Reason).GetPtr());
}

std::optional<std::string> PublisherKey()
{
    const port::ProfileStore profile(kPublisherKeyCompany, kPublisherKeyProgram);
    std::optional<std::string> key = profile.GetBinary(kPublisherKeySection, kPublisherKeyName);
    // A value of the wrong length counts as no key, so the verification gets a key of the exact
    // size.
    if (key && key->size() != port::kSignaturePublicKeyBytes)
        key.reset();
    return key;
}

constexpr std::string_view kInsecureAddress = "Script refusé : adresse non sécurisée";

// The body of a complete answer 200 that ended on an https address. When `refuseInsecure`, an
// answer that a redirect brought over http is refused as such rather than taken for missing.
std::optional<std::string> FetchWhole(std::string_view address, bool refuseInsecure,
                                      std::string* failure = nullptr)
{
    CPWebFetchResult result = GetWebFetchServices().Fetch(address);
    if (result.outcome != CPWebFetchResult::Outcome::kComplete || result.status != 200) {
        if (failure != nullptr)
            *failure = std::move(result.errorText);
        return std::nullopt;
    }
    if (!IsSecureAddress(result.finalAddress)) {
        if (refuseInsecure)
            Refuse(kInsecureAddress);
        return std::nullopt;
    }
    return std::move(result.body);
}

} // namespace

bool IsSecureAddress(std::string_view address)
{
    if (address.size() < kSecureScheme.size())
        return false;
    for (size_t i = 0; i < kSecureScheme.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(address[i])) != kSecureScheme[i])
            return false;
    }
    return true;
}

bool FetchSignedWebScript(std::string_view url, std::string& body, std::string* failure)
{
    if (!IsSecureAddress(url))
        Refuse(kInsecureAddress);
    const std::optional<std::string> key = PublisherKey();
    if (!key)
        Refuse("Script refusé : aucune clé d'éditeur");
    std::optional<std::string> text = FetchWhole(url, true, failure);
    if (!text)
        return false;
    // No failure text is asked for and an http redirect does not raise here: whatever goes wrong
    // with the signature ends in the single refusal below.
    const std::optional<std::string> signature = FetchWhole(std::string(url).append(kSignatureSuffix), false);
    if (!signature || signature->size() != port::kSignatureBytes ||
        !port::VerifyDetachedSignature(*text, *signature, *key))
        Refuse("Script refusé : signature absente ou invalide");
    body = std::move(*text);
    return true;
}
