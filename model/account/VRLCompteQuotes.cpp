// The quotes and information scripts of the account's securities, through the installed quote
// services: the first-request flag, the connection trace that Shift asks for, and the record
// written back after a quote request.

#include "model/account/VRLCompte.h"

#include "foundation/CPDialogServices.h"
#include "foundation/CPFileStream.h"
#include "foundation/DateFunctions.h"
#include "foundation/FourCharCode.h"
#include "foundation/SystemUtilities.h"
#include "model/account/AccountRecords.h"
#include "model/account/AccountResourceSets.h"
#include "model/account/VRLQuoteServices.h"

#include <memory>

namespace {

constexpr int16_t kTraceTextList = 424;
constexpr int16_t kTextTracePrompt = 51; // 42451 "Fichier de suivi de connexion :"
constexpr std::string_view kTraceFileName = "Log.txt";
constexpr FourCharCode kTraceFileType = FourCharLo(".TXT");

bool HasQuoteCode(const Titre& titre)
{
    return titre.isin[0] != 0 || titre.sicovam[0] != 0;
}

// With Shift held, the trace file the user chooses, replaced and open; none otherwise or when
// the user cancels. A file that cannot be made raises.
std::unique_ptr<CPFileStream> AskTraceFile()
{
    if ((GetModifierKeys() & kModifierShift) == 0)
        return nullptr;
    CPFileSpec file;
    bool exists = false;
    if (!AskSaveFileSpec(Str255::FromStringTable(kTraceTextList, kTextTracePrompt),
                         Str255::FromBytes(kTraceFileName), nullptr, kTraceFileType, file, exists))
        return nullptr;
    // The file keeps the extension the user chose (the type is the extension here).
    auto trace = std::make_unique<CPFileStream>(file);
    trace->Create(FourCharLo("    "), file.type, true);
    trace->Open(kPermissionReadWrite);
    return trace;
}

} // namespace

bool VRLCompte::UpdateTitreQuote(int16_t titreId, Str255& error)
{
    // The first request of the account's life tells the script so, whatever becomes of it.
    const bool first = mFirstPriceRequest;
    mFirstPriceRequest = false;
    CPResourceSet& titres = GetTitresSet();
    if (!titres.Exists(titreId))
        return false;
    Titre titre;
    InitTitre(titre);
    titres.ReadRecord(titreId, &titre, sizeof(titre));
    Str255 name;
    titres.GetName(titreId, name);
    titre.updated = StoredDate();
    bool stored = false;
    VRLQuoteServices* services = GetQuoteServices();
    if (services != nullptr && HasQuoteCode(titre)) {
        try {
            const std::unique_ptr<CPFileStream> trace = AskTraceFile();
            double quote = 0.0;
            Str255 scriptError;
            if (services->RetrieveQuote(*this, name, titre, first, quote, scriptError, trace.get())) {
                titre.sellPrice = quote;
                titre.updated = StoredDate(GetCurrentDateTime());
                stored = true;
            } else {
                error = scriptError;
            }
        } catch (...) {
            // The record loses its update date even when the request could not be made.
            titres.WriteRecord(titreId, &titre, sizeof(titre));
            throw;
        }
    }
    titres.WriteRecord(titreId, &titre, sizeof(titre));
    return stored;
}

bool VRLCompte::ShowTitreInfos(int16_t titreId, Str255* error)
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
    const std::unique_ptr<CPFileStream> trace = AskTraceFile();
    Str255 message;
    const bool shown = services->ShowInfos(*this, name, titre, message, trace.get());
    if (!shown && error != nullptr)
        *error = message;
    return shown;
}
