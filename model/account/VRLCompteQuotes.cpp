// The quotes and information pages of the account's securities, through the installed quote
// services.

#include "model/account/VRLCompte.h"

#include "foundation/DateFunctions.h"
#include "model/account/AccountRecords.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/VRLQuoteServices.h"

namespace {

bool HasQuoteCode(const Titre& titre)
{
    return titre.isin[0] != 0 || titre.sicovam[0] != 0;
}

} // namespace

bool VRLCompte::UpdateTitreQuote(int16_t titreId, Str255& error)
{
    CPResourceSet& titres = GetTitresSet();
    if (!titres.Exists(titreId))
        return false;
    Titre titre;
    InitTitre(titre);
    titres.ReadRecord(titreId, &titre, sizeof(titre));
    Str255 name;
    titres.GetName(titreId, name);
    titre.updated = 0;
    bool stored = false;
    VRLQuoteServices* services = GetQuoteServices();
    if (services != nullptr && HasQuoteCode(titre)) {
        double quote = 0.0;
        Str255 scriptError;
        if (services->RetrieveQuote(*this, name, titre, quote, scriptError)) {
            titre.sellPrice = quote;
            titre.updated = GetCurrentDateTime();
            stored = true;
        } else {
            error = scriptError;
        }
    }
    titres.WriteRecord(titreId, &titre, sizeof(titre));
    return stored;
}

bool VRLCompte::ShowTitreInfos(int16_t titreId)
{
    VRLQuoteServices* services = GetQuoteServices();
    CPResourceSet& titres = GetTitresSet();
    if (services == nullptr || !titres.Exists(titreId))
        return false;
    Titre titre;
    InitTitre(titre);
    titres.ReadRecord(titreId, &titre, sizeof(titre));
    if (!HasQuoteCode(titre))
        return false;
    Str255 name;
    titres.GetName(titreId, name);
    return services->ShowInfos(*this, name, titre);
}
