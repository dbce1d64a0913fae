#include "web/PublisherScripts.h"

#include "foundation/PStringFunctions.h"
#include "foundation/Str255.h"
#include "port/net/Signature.h"
#include "port/sys/ProfileStore.h"
#include "web/SignedWebScripts.h"

#include <optional>

std::string PublisherScriptsAddress()
{
    const port::ProfileStore profile(kPublisherKeyCompany, kPublisherKeyProgram);
    const std::optional<std::string> custom = profile.GetString(kPublisherKeySection, kScriptsAddressName);
    Str255 address = Str255::FromUtf8(custom && !custom->empty() ? *custom : kDevisesScriptsAddress);
    ReplacePlaceholder(address.GetPtr(), 1, Str255::FromUtf8(kDevisesScriptsVersion).GetPtr());
    return std::string(address.View());
}

bool HasScriptPublisherKey()
{
    const port::ProfileStore profile(kPublisherKeyCompany, kPublisherKeyProgram);
    const std::optional<std::string> key = profile.GetBinary(kPublisherKeySection, kPublisherKeyName);
    return key && key->size() == port::kSignaturePublicKeyBytes;
}

std::string NoPublisherKeyText()
{
    // No-break spaces keep the setting's name inside its quotation marks when the text wraps.
    return std::string(Str255::FromUtf8("Téléchargement impossible : aucune clé d'éditeur des scripts "
                                        "(réglage «\u00A0ScriptPublisherKey\u00A0», voir le README)")
                           .View());
}
