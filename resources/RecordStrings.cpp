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

std::span<const StringTableEntry> RecordStrings()
{
    return kStrings;
}
