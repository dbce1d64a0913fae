/*
 * Runs one publisher script to fetch a security's quote and another to show information about it.
 * Both methods hand the scripts folder, the script's name and the two codes taken from the record
 * to the web functions, and keep no state between calls.
 */
#include "app/VRLWebQuoteServices.h"

#include "foundation/CPDialogServices.h"
#include "foundation/ScriptLocation.h"
#include "foundation/Str255.h"
#include "model/account/AccountRecords.h"
#include "web/CPStockExchangeAccess.h"
#include "web/PublisherScripts.h"

#include <algorithm>
#include <string_view>

namespace {

constexpr std::string_view kQuoteScript = "titre_cours_script.txt";
constexpr std::string_view kInfosScript = "titre_infos_script.txt";

ScriptLocation ScriptsFolder()
{
    return ScriptLocation(Str255::FromBytes(PublisherScriptsAddress()).GetPtr());
}

// A code of the record, never read past its field whatever its length byte says.
template <size_t N> Str255 CodeOf(const uint8_t (&field)[N])
{
    // A field of 13 bytes whose length byte says 200 gives 12 characters, the most that can follow
    // that byte.
    const size_t length = std::min<size_t>(field[0], N - 1);
    return Str255::FromBytes(std::string_view(reinterpret_cast<const char*>(field) + 1, length));
}

} // namespace

bool VRLWebQuoteServices::RetrieveQuote(VRLCompte&, const Str255&, const Titre& titre, bool first,
                                        double& quote, Str255& error, CPStream* trace)
{
    return DownloadTitreCours(ScriptsFolder(), Str255::FromBytes(kQuoteScript), first, CodeOf(titre.sicovam),
                              CodeOf(titre.isin), &quote, &error, trace);
}

bool VRLWebQuoteServices::ShowInfos(VRLCompte&, const Str255&, const Titre& titre, Str255& error,
                                    CPStream* trace)
{
    const bool shown = RunTitreInfosScript(ScriptsFolder(), Str255::FromBytes(kInfosScript),
                                           CodeOf(titre.sicovam), CodeOf(titre.isin), &error, trace);
    // A failure without an error text shows nothing, and the caller learns of it only from the
    // false result.
    if (!shown && error.GetLength() > 0)
        ShowAlert(error);
    return shown;
}
