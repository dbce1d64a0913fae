/*
 * Supplies the texts that name records and their parts: set titles, default names for new records,
 * field names, operation states, palette colours and sort keys. Everything lies in one constant
 * table private to this source file, and RecordStrings() hands out a read-only view of it. The
 * numbers are built as list times 100 plus a place in the list, so 38303 is place 3 of list 383,
 * "Poste". That makes the number, and not the row, the identity of a text: rewording an entry is a
 * local change, while renumbering one changes which text a given number finds.
 */
#include "resources/StringTable.h"

namespace {

// The record layer's texts, in ascending order of number, one list after the other.
constexpr StringTableEntry kStrings[] = {
    // 350: states of an operation
    {35022, "Prévu"},
    {35025, "Engagé"},
    {35028, "Pointé"},

    // 351: alerts of the record sets
    {35123, "Vous ne pouvez établir de virement d'un compte sur lui-même !"},

    // 353: prompts of the record sets
    {35302, "Nom de la couleur ?"},
    {35313, "Souhaitez-vous importer les couleurs par leur nom ?"},
    {35330, "Choisissez une destination :"},

    // 358: titles and new-record names of the record sets
    {35802, "Catégories"},
    {35803, "Nouvelle catégorie"},
    {35804, "Catégories non affectées"},
    {35805, "Modes"},
    {35806, "Nouveau mode"},
    {35807, "Chéquiers"},
    {35808, "Nouveau chéquier"},
    {35809, "Opérations automatiques"},
    {35810, "Nouvelle opération automatique"},
    {35811, "Opérations prédéfinies"},
    {35812, "Nouvelle opération prédéfinie"},
    {35813, "Sous-opérations prédéfinies"},
    {35814, "Nouvelle sous-opération prédéfinie"},
    {35815, "Devises"},
    {35817, "Nouvelle devise"},
    {35818, "Couleurs"},
    {35820, "Titres"},
    {35821, "Nouveau titre"},
    {35822, "Postes"},
    {35823, "Nouveau poste"},
    {35824, "Libellés bancaires"},
    {35825, "Nouveau libellé bancaire"},
    {35826, "Dizorod"},
    {35827, "Nouveau compte"},
    {35828, "Opérations générées"},
    {35829, "Nouvelle génération"},
    {35836, "Sélection"},
    {35837, "Nouvelle sélection"},
    {35838, "Filtre"},
    {35839, "Nouveau filtre"},
    {35840, "Présentations"},
    {35841, "Présentations (groupe de comptes)"},
    {35842, "Présentations (compte)"},
    {35844, "Nom de la présentation :"},
    {35846, "Dizorod de destination"},
    {35847, "Nouvelle destination"},
    {35848, "Feuilles de filtres"},
    {35849, "Nouvelle feuille de filtres"},
    {35850, "Feuille de base"},
    {35853, "Simulations"},
    {35854, "Nouvelle simulation"},
    {35855, "Placements et emprunts"},
    {35856, "Nouveau placement/emprunt"},
    {35857, "Dictionnaire"},
    {35858, "Nouveau mot"},
    {35859, "Élément du dictionnaire :"},
    {35860, "Affectations"},
    {35861, "Nouvelle affectation"},

    // 374: choices of payment modes
    {37405, "À la saisie"},

    // 376: names of the group palette's colours
    {37601, "Uni"},
    {37602, "Dépense"},
    {37603, "Recette"},
    {37604, "Prévu"},
    {37605, "Engagé"},
    {37606, "Pointé"},
    {37607, "Budgété"},
    {37608, "Réalisé"},
    {37609, "Période N"},
    {37610, "Période N-1"},
    {37611, "Période N-2"},
    {37612, "Couleur ^1"},

    // 378: fields of selections and filters
    {37801, "Nom"},
    {37802, "Mode libellé"},
    {37803, "Opérateur libellé"},
    {37804, "Libellé"},
    {37805, "Mode montant"},
    {37806, "Type montant"},
    {37807, "Montant mini"},
    {37808, "Montant maxi"},
    {37809, "Mode date"},
    {37810, "Date mini"},
    {37811, "Date maxi"},
    {37812, "Mode no pièce"},
    {37813, "No pièce mini"},
    {37814, "No pièce maxi"},
    {37815, "Prévu"},
    {37816, "Engagé"},
    {37817, "Pointé"},
    {37818, "Modes"},
    {37819, "Catégories"},
    {37820, "Affectations"},
    {37821, "Mois"},
    {37822, "Mode date pointé"},
    {37823, "Date pointé mini"},
    {37824, "Date pointé maxi"},
    {37825, "Mode relevé"},
    {37826, "Relevé mini"},
    {37827, "Relevé maxi"},
    {37828, "Mode de sélection"},
    {37829, "Chercher dans sous-ops"},

    // 379: fields of colours
    {37901, "Nom"},
    {37902, "Rouge"},
    {37903, "Vert"},
    {37904, "Bleu"},

    // 380: fields of currencies
    {38001, "Nom"},
    {38002, "Taux"},
    {38003, "Base"},
    {38004, "Monnaie"},
    {38005, "Symbol"},

    // 381: fields of the group's account entries
    {38101, "Nom"},
    {38102, "Fichier"},
    {38103, "Ouvert"},
    {38104, "Compte"},
    {38105, "Soldes"},
    {38106, "Tresorerie"},
    {38107, "Bilan"},
    {38108, "Filtres"},
    {38109, "Portefeuille"},
    {38110, "Budget"},
    {38111, "Echéancier"},

    // 382: fields of budget lines
    {38201, "Nom"},
    {38202, "Couleur"},

    // 383: fields of categories
    {38301, "Nom"},
    {38302, "Type"},
    {38303, "Poste"},
    {38304, "Objectif"},
    {38305, "Couleur"},

    // 384: fields of affectations
    {38401, "Nom"},
    {38402, "Objectif"},
    {38403, "Couleur"},

    // 385: fields of payment modes
    {38501, "Nom"},
    {38502, "Type"},
    {38503, "Chequier"},
    {38504, "Débit"},
    {38505, "Débit/Date1"},
    {38506, "Débit/Date2"},
    {38507, "Crédit"},
    {38508, "Crédit/Date1"},
    {38509, "Crédit/Date2"},
    {38510, "No carte"},
    {38511, "Date d'expiration"},
    {38512, "Titulaire carte"},
    {38513, "No d'appel carte"},
    {38514, "Relevé séparé"},
    {38515, "Couleur"},

    // 386: fields of dictionary words
    {38601, "Nom"},

    // 387: fields of destination accounts
    {38701, "Nom"},

    // 388: fields of filter sheets
    {38801, "Nom"},

    // 389: the filter sheet of a filter
    {38901, "Feuille de filtres"},

    // 390: fields of securities
    {39001, "Nom"},
    {39002, "Code ISIN"},
    {39003, "Code SICOVAM"},
    {39004, "Quantité initiale"},
    {39005, "Solde initial"},
    {39006, "PAMP initial"},
    {39007, "Cours d'achat"},
    {39008, "Cours de vente"},
    {39009, "Date de mise à jour"},

    // 391: fields of cheque books
    {39101, "Nom"},
    {39102, "Préfixe"},
    {39103, "N° du premier"},
    {39104, "N° du suivant"},
    {39105, "Nombre de chèques"},

    // 392: fields of operations and split lines
    {39201, "Date"},
    {39202, "Date pointé"},
    {39203, "Libellé"},
    {39204, "No pièce"},
    {39205, "Catégorie"},
    {39206, "Affectation"},
    {39207, "Mois"},
    {39208, "Mode"},
    {39209, "Statut"},
    {39210, "Montant"},
    {39211, "Montant d'origine"},
    {39212, "Devise d'origine"},
    {39213, "Fictive"},
    {39214, "Relevé"},
    {39215, "Titre ?"},
    {39216, "Titre"},
    {39217, "Quantité"},
    {39218, "Nbr de sous-opérations"},

    // 393: fields of automatic operations
    {39301, "Nom"},
    {39302, "Prochaine date"},
    {39303, "Jour du mois"},
    {39304, "Durée période"},
    {39305, "Unité de période"},
    {39306, "Filtres mois"},
    {39307, "Limité dans le temps"},
    {39308, "Date limite"},
    {39309, "Limité en nombre"},
    {39310, "Nombre limite"},
    {39311, "Créer l'opération prévue"},
    {39312, "Durée de prévision"},
    {39313, "Unité de durée de prévision"},
    {39314, "Demande de confirmation"},
    {39315, "Nombre générées"},
    {39316, "Libellé"},
    {39317, "Type"},
    {39318, "Montant"},
    {39319, "Fictive"},
    {39320, "Mode"},
    {39321, "Virement"},
    {39322, "Catégorie"},
    {39323, "Affectation"},
    {39324, "Mois"},
    {39325, "Sous-opérations prédéfinies"},

    // 394: fields of predefined operations
    {39401, "Nom"},
    {39402, "Libellé"},
    {39403, "Type"},
    {39404, "Montant non défini"},
    {39405, "Montant"},
    {39406, "Fictive"},
    {39407, "Date non définie"},
    {39408, "Date"},
    {39409, "Statut"},
    {39410, "Mode"},
    {39411, "Virement"},
    {39412, "Catégorie"},
    {39413, "Affectation"},
    {39414, "Mois"},
    {39415, "Sous-opérations"},

    // 395: fields of predefined split lines
    {39501, "Nom"},
    {39502, "Libellé"},
    {39503, "Type"},
    {39504, "Montant non défini"},
    {39505, "Montant"},
    {39506, "Catégorie définie"},
    {39507, "Catégorie"},
    {39508, "Affectation"},
    {39509, "Mois"},

    // 396: fields of simulations
    {39601, "Nom"},
    {39602, "Type de simulation"},
    {39603, "Activé"},
    {39604, "Entité rattachée"},
    {39605, "Prochaine date"},
    {39606, "Jour du mois"},
    {39607, "Durée période"},
    {39608, "Unité de période"},
    {39609, "Filtres mois"},
    {39610, "Limité dans le temps"},
    {39611, "Date limite"},
    {39612, "Limité en nombre"},
    {39613, "Nombre limite"},
    {39614, "Nombre générées"},
    {39615, "Libellé"},
    {39616, "Type"},
    {39617, "Montant"},

    // 397: fields of bank label rules
    {39701, "Nom"},
    {39702, "Libellé"},
    {39703, "Mode"},
    {39704, "Mois"},
    {39705, "Catégorie"},
    {39706, "Affectation"},
    {39707, "Pointé"},

    // 398: sort keys of operation lists (key + 1)
    {39801, "Date"},
    {39802, "Date de pointage"},
    {39803, "No"},
    {39804, "Libellé"},
    {39805, "Catégorie"},
    {39806, "Mode"},
    {39807, "Mois"},
    {39808, "Montant"},
    {39809, "Etat"},
    {39810, "Relevé"},
    {39811, "Taux de TVA"},
    {39812, "Montant de TVA"},
    {39813, "Montant HT"},
    {39814, "Virement"},
    {39815, "Devise"},
    {39816, "Date de création"},
    {39817, "Date de modification"},
    {39818, "Quantité de titres"},
    {39819, "Présence Note"},
    {39820, "Présence Pièce"},
    {39821, "Tiers"},
    {39822, "Affaire"},
    {39823, "Affectation"},
    {39824, "Compte"},
    {39825, "Titre"},

    // 420: web texts
    {42021, "http://"},
};

} // namespace

// The order inside a list carries meaning. For the sort keys, key 0 is 39801 "Date" and key 7 is
// 39808 "Montant", so putting a new key in the middle would shift the names of those after it. The
// titles of list 358 are less regular: "Modes" 35805 is followed by its new-record name at 35806,
// but "Devises" 35815 has its own at 35817, and "Couleurs" 35818 has none in that list. A
// new-record name therefore can't be worked out as title plus one for every set.
std::span<const StringTableEntry> RecordStrings()
{
    // The view covers the lists as one run, without marking where one ends: 38111 of the account
    // entries is directly followed by 38201 of the budget lines. A reader that walks a list by
    // position has to check the numbers to stop at its end. The same word can also stand under
    // several numbers, as "Nom" does at 37901, 38001 and 38101, so searching by text would not
    // tell which field is meant. The entries are const and live as long as the program, so the
    // view may be kept.
    return kStrings;
}
