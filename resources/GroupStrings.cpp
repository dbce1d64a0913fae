#include "resources/StringTable.h"

namespace {

// The group document's and the container's texts, in ascending order of number.
constexpr StringTableEntry kGroupStrings[] = {
    // 268: questions about records
    {26814, "Indiquez où se trouve \"^1\""},

    // 276, 277, 278: default currencies (code, name, symbol)
    {27601, "EUR"},
    {27602, "FRF"},
    {27603, "BEF"},
    {27604, "CHF"},
    {27605, "CAD"},
    {27606, "USD"},
    {27701, "Euro"},
    {27702, "Franc"},
    {27703, "Franc belge"},
    {27704, "Franc suisse"},
    {27705, "Dollar canadien"},
    {27706, "Dollar US"},
    {27801, "€"},
    {27802, "F"},
    {27803, "FB"},
    {27804, "FS"},
    {27805, "$"},
    {27806, "$"},

    // 351: messages
    {35103, "Impossible d'ouvrir le groupe de comptes !"},
    {35104, "Problème de lecture du groupe de comptes !"},
    {35105, "Vous ne pouvez utiliser Virelle sans groupe de comptes actif !"},
    {35107, "Problèmes de lecture du fichier de préférences !"},

    // 353: questions
    {35301, "Où est votre groupe de comptes ?"},
    {35361, "Sélectionnez un modèle..."},
    {35385, "Veuillez indiquer le compte :"},

    // 360: the application's folders and files
    {36005, "Modèles"},
    {36006, "Documentation"},
    {36007, "Exemples"},
    {36008, "Dizorod de la famille"},
    {36009, "Documentation HTML"},
    {36010, "Environnement graphique"},
    {36012, "Virelle Dazodo"},
    {36013, "Devises"},
    {36014, "Catégories"},
    {36015, "Affectations"},
    {36016, "Modes"},
    {36017, "Opérations automatiques"},
    {36018, "Opérations prédéfinies"},
    {36019, "Remises"},
    {36020, "Dizorod"},
    {36021, "Courriers"},
    {36022, "Documents"},
    {36023, "RIBs"},

    // 368: the group's formula variables, the lines of the owner's address
    {36823, "Société|Société|true"},
    {36824, "Prénom|Prénom|true"},
    {36825, "Nom|Nom|true"},
    {36826, "Adresse1|Addresse 1|true"},
    {36827, "Adresse2|Adresse 2|true"},
    {36828, "CP|Code postal|true"},
    {36829, "Ville|Ville|true"},
    {36830, "Pays|Pays|true"},
    {36831, "Tel|Téléphone|true"},
    {36832, "Fax|Fax|true"},

    // 406: file dialog titles
    {40601, "Nouveau groupe de comptes"},
    {40603, "Nouveau compte"},
    {40604, "Ouvrir un compte"},

    // 422: model texts of a new group and its accounts
    {42202, "Catégories par défaut"},
    {42203, "Catégories des ménages"},
    {42204, "Affectations par défaut"},
    {42205, "Modes par défaut"},
    {42206, "Modes standard"},
    {42207, "Op. prédéf. par défaut"},
    {42208, "Op. prédéf. personnelles"},
    {42210, "EUR"},

    // 424: the group's transfer text
    {42465, "Exporter aussi les comptes du groupe ?"},
    {42466, "Export du groupe de comptes terminé."},
    {42467, "Le contenu ou la version de ce fichier ne correspondent pas à ce qui est attendu."},
    {42468, "Import du groupe de comptes terminé."},
    {42469, "Problème rencontré lors de l'import du groupe de comptes."},

    // 490: the group file pair
    {49002, "Impossible de créer le groupe de comptes, un fichier ^1.RSC existe déjà !"},
    {49003,
     "Le fichier «\u00A0^1\u00A0» n'est pas un groupe de comptes : un groupe est un fichier .GDC avec "
     "son fichier .RSC. Les opérations d'un autre programme s'importent dans un compte (Importer... du "
     "menu Fichier)."},
    {49004,
     "Le fichier «\u00A0^1\u00A0» n'est pas un compte : un compte est un fichier .CPT avec son fichier "
     ".RSC. Les opérations d'un autre programme s'importent dans un compte ouvert (Importer... du menu "
     "Fichier de sa liste)."},
    {49005,
     "Le fichier «\u00A0^1\u00A0» n'est pas un fichier de transfert de groupe de comptes (.XMD). Les "
     "opérations d'un autre programme s'importent dans un compte ouvert (Importer... du menu Fichier de "
     "sa liste)."},
    {49018, "Une commande faite dans le groupe de comptes «\u00A0^1\u00A0» a été interrompue par un arrêt du "
            "programme après avoir été enregistrée : elle a été menée à son terme."},
    {49019, "Une commande faite dans le groupe de comptes «\u00A0^1\u00A0» a été interrompue par un arrêt du "
            "programme avant d'être enregistrée : le groupe est tel qu'il était avant elle."},
    {49020, "Ces comptes n'ont pas pu être exportés : ^1"},
    // A copy or another file of an account the group holds, refused as an account of its own.
    // Short enough that two long names fit in the 255 characters of a message.
    {49026, "«\u00A0^1\u00A0» n'est pas ajouté au groupe de comptes : c'est une copie du compte «\u00A0^2\u00A0», "
            "ou le fichier qu'une conversion a remplacé. Ses virements changeraient les siens."},
};

} // namespace

std::span<const StringTableEntry> GroupStrings()
{
    return kGroupStrings;
}
