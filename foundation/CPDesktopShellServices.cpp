/*
 * Answers requests for list entries and file type descriptions from two constant tables, unless
 * other services are installed. The free functions at the end go through GetDesktopShellServices,
 * which picks the installed object or a default one, and the virtual methods then search the
 * tables. Table texts are kept as UTF-8 and converted to Str255 on each successful lookup. A
 * failed lookup here returns false and leaves the caller's text as it was.
 */
#include "foundation/CPDesktopShellServices.h"

#include "foundation/Str255.h"

#include <initializer_list>

namespace {

// One built-in list: the ids that name it (0 ends) and its entries, index 1 first.
struct IndexedList {
    // Unused places are filled with 0 by the initialisation, so FindList has to skip 0: otherwise
    // a request for list 0 would match the first entry with a spare place.
    int16_t ids[5];
    // An initializer_list refers to its array without owning it. These arrays last as long as the
    // program because the table is a namespace-scope constant.
    std::initializer_list<const char*> entries;
};

// The order of the entries is part of the contract: callers ask by position, so inserting or
// moving a text changes what an existing index returns. List 14, index 2 is "Février".
const IndexedList kLists[] = {
    {{2, 23}, {"9", "10", "11", "12", "14", "16", "18"}},
    {{13, 16, 26, 70}, {"Non définie"}},
    {{15, 55}, {"Non défini"}},
    {{14},
     {"Janvier", "Février", "Mars", "Avril", "Mai", "Juin", "Juillet", "Août", "Septembre", "Octobre",
      "Novembre", "Décembre"}},
    {{17}, {"Dépense", "Recette"}},
    {{18}, {"Prévu", "Engagé", "poinTé"}},
    {{19}, {"Jour(s)", "Semaines(s)", "Mois", "Trimestre(s)", "Année(s)"}},
    {{21}, {"Prévu", "Engagé"}},
    {{25},
     {"Date engagé", "Date pointé", "Numéro", "Libellé", "Catégorie", "Mode", "Mois", "Montant", "Etat"}},
    {{28}, {"Génération", "Opération", "Sous-opérations"}},
    {{29}, {"Opération", "Sous-opérations"}},
    {{30}, {"Immédiat", "Relatif", "Différé"}},
    {{31}, {"Autres", "Chèque", "Carte de crédit", "Carte magasin", "Virement", "Remise"}},
    {{33},
     {"tout(e)", "égal(e) à", "différent(e) de", "compris(e) entre", "pas compris(e) entre",
      "supérieur(e) ou égal(e) à", "inférieur(e) ou égal(e) à"}},
    {{34, 36},
     {"toute", "égale à", "différente de", "comprise entre", "pas comprise entre", "à partir de",
      "jusqu'au"}},
    {{35, 37},
     {"tout", "égal à", "différent de", "comprise entre", "pas comprise entre", "commence par", "finit par"}},
    {{38}, {"Montant", "Dépense", "Recette"}},
    {{39}, {"et", "ou"}},
    {{40}, {"dans le compte", "dans la liste", "ajouter à la liste", "retirer de la liste"}},
    {{42}, {"Tout", "Personnalisée"}},
    {{50}, {"Non affecté"}},
    {{52}, {"Placement simple", "Placement mensuel", "Placement à revenus mensuels", "Emprunt"}},
    // The commands heading the notes selector.
    {{2700}, {"Nouvelle note...", "Supprimer la note...", "Renommer la note..."}},
    {{54, 56}, {"choisi lors de la saisie"}},
    {{57}, {"Dépense", "Recette", "Epargne"}},
    {{71}, {"Chèque", "Caisse", "Epargne", "Crédit", "Placement", "Patrimoine", "Opérations non bancaires"}},
    {{144}, {"Nouvelle feuille...", "Supprimer la feuille...", "Renommer la feuille...", "Feuille de base"}},
    {{2700}, {"Nouvelle note...", "Supprimer la note...", "Renommer la note..."}},
};

struct FileTypeText {
    FourCharCode type;
    const char* text;
};

constexpr FileTypeText kFileTypes[] = {
    {FourCharLo(".GDC"), "Groupe de comptes (*.GDC)"},
    {FourCharLo(".CPT"), "Dizorod (*.CPT)"},
    {FourCharLo(".TXT"), "Fichier texte (*.TXT)"},
    {FourCharLo(".CSV"), "Fichier CSV (*.CSV)"},
    {FourCharLo(".XMD"), "Fichier de transfert (*.XMD)"},
    {FourCharLo(".TEL"), "Fichier d'import Internet (*.TEL)"},
    {FourCharLo(".QIF"), "Relevé Internet QIF (*.QIF)"},
    {FourCharLo(".OFX"), "Fichier Internet OFX (*.OFX)"},
    {FourCharLo(".CMI"), "Fichier Internet Crédit Mutuel & CIC (*.CMI)"},
    {FourCharLo(".TSV"), "Fichier Internet La Poste (*.TSV)"},
    {FourCharLo(".DOC"), "Document Word (*.DOC)"},
    {FourCharLo(".XLS"), "Feuille Excel (*.XLS)"},
    {kAllFilesType, "Tous les fichiers (*.*)"},
};

// Not owned, and used by each lookup while set: an installed object must stay alive until another
// one, or null, replaces it.
CPDesktopShellServices* sInstalled = nullptr;

// Scans the table in order and returns the first entry holding the id; null means the list is
// unknown.
const IndexedList* FindList(int16_t list)
{
    for (const IndexedList& entry : kLists)
        for (const int16_t id : entry.ids)
            if (id != 0 && id == list)
                return &entry;
    return nullptr;
}

} // namespace

bool CPDesktopShellServices::GetIndexedString(int16_t list, int16_t index, Str255& text)
{
    const IndexedList* entry = FindList(list);
    // The test for less than 1 is what stops index 0, which would pass the size test and read
    // before the first entry. List 17 has two entries: 1 and 2 succeed, 3 returns false.
    if (entry == nullptr || index < 1 || size_t(index) > entry->entries.size())
        return false;
    text = Str255::FromUtf8(entry->entries.begin()[index - 1]);
    return true;
}

bool CPDesktopShellServices::GetFileTypeFilterText(FourCharCode fileType, Str255& text)
{
    for (const FileTypeText& entry : kFileTypes) {
        if (entry.type == fileType) {
            text = Str255::FromUtf8(entry.text);
            return true;
        }
    }
    return false;
}

bool CPDesktopShellServices::GetCommandToolTip(int32_t, Str255&)
{
    return false;
}

CPDesktopShellServices* SetDesktopShellServices(CPDesktopShellServices* services)
{
    // Handing the returned pointer back to this function later restores the earlier state, null
    // included.
    CPDesktopShellServices* previous = sInstalled;
    sInstalled = services;
    return previous;
}

CPDesktopShellServices& GetDesktopShellServices()
{
    static CPDesktopShellServices defaults;
    // Chosen anew on each call, so an installation takes effect from the next lookup; a reference
    // kept by a caller would not follow it.
    return sInstalled ? *sInstalled : defaults;
}

bool GetIndexedString(int16_t list, int16_t index, Str255& text)
{
    return GetDesktopShellServices().GetIndexedString(list, index, text);
}

bool GetFileTypeFilterText(FourCharCode fileType, Str255& text)
{
    return GetDesktopShellServices().GetFileTypeFilterText(fileType, text);
}

bool GetCommandToolTip(int32_t command, Str255& text)
{
    return GetDesktopShellServices().GetCommandToolTip(command, text);
}
