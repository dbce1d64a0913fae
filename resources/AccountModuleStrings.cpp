#include "resources/StringTable.h"

namespace {

// The account's statements, notes and securities windows.
constexpr StringTableEntry kStrings[] = {
    {35113, "Problème rencontré lors de l'importation du fichier internet !"},
    {35117, "Les cours de la ligne ^1 du document de mise à jour ne sont pas des nombres : cette ligne a "
            "été ignorée."},
    {35356, "Veuillez entrer le solde bancaire sur internet :"},
    {35358, "Date de début de période ?"},
    {35359, "Afficher combien de mois ?"},
    {35360, "Objectif mensuel pour ^1 (ex: -1000) ?"},
    {35380, "Sélectionnez une feuille :"},
    {35387, "Veuillez indiquer le nouveau n° de relevé :"},
    {35401, "Nouveau nom pour la catégorie ?"},
    {35402, "Attention, la catégorie existe déjà, regrouper les deux catégories ensemble ?"},
    {35403, "Impossible de supprimer cette catégorie, elle est utilisée dans ^1 !"},
    {35404, "Confirmez-vous la suppression de ^1 ?"},
    {35405, "Regrouper avec quelle catégorie ?"},
    {35602, "Nom de la nouvelle note :"},
    {35603, "Nom de note incorrect !"},
    {35604, "Nom de note déjà existant !"},
    {35605, "Confirmez-vous la suppression de la note ?"},
    {35607, "Renommer la note :"},
    {35701, "Feuille de base"},
    {35702, "Nom de la nouvelle feuille de filtres :"},
    {35703, "Nom de feuille de filtres incorrect !"},
    {35704, "Nom de feuille de filtres déjà existant !"},
    {35705, "Confirmez-vous la suppression de la feuille de filtres ?"},
    {35706, "Vous ne pouvez supprimer la feuille de filtres de base !"},
    {35707, "Renommer la feuille de filtres :"},
    {35708, "Nom du nouveau filtre ?"},
    {35709, "Nouveau filtre"},
    {35710, "Supprimer le filtre ^1 ?"},
    {35711, "Impossible d'obtenir le détail de sommes de filtres, désolé !"},
    {35712, "Les filtres de la feuille que vous avez supprimée ont été déplacés vers la feuille de base."},
    {35913, "^1 (Portefeuille)"},
    {35914, "^1 (Notes)"},
    {35915, "^1 (Relevés)"},
    {36401, "Qté au ^1"},
    {36402, "Solde"},
    {36403, "Qté achetée"},
    {36404, "Total achats"},
    {36405, "Qté vendue"},
    {36406, "Total ventes"},
    {36407, "Qté au ^1"},
    {36408, "Cours"},
    {36409, "Valorisation"},
    {36410, "Solde"},
    {36411, "Plus-value"},
    {36412, "PAMP au ^1"},
    {36413, "PAMP au ^1"},
    {36414, "Gain fiscal"},
    {36415, "Mise à jour des titres"},
    {41001, "Refaire Renommer"},
    {41002, "Annuler Renommer"},
    {43801, "Assistant de mise à jour des titres"},
    {43802, "Mise à jour du cours des titres"},
    {43803, "Le cours de vos titres change tous les jours. Vous pouvez les récupérer sur Internet, sur "
            "Minitel ou simplement sur le journal."},
    {43804,
     "Virelle vous permet de centraliser ces informations dans un seul fichier texte et mettre à jour, "
     "d'un seul coup, tous vos titres."},
    {43805,
     "La première fois, il est conseillé de générer ce fichier afin que son contenu soit conforme à ce "
     "qu'attend le logiciel."},
    {43806, "Créer un document de mise à jour des titres"},
    {43807, "Lire un document de mise à jour des titres"},
    {43808, "Pour conserver un lien dynamique avec le document et mettre à jour automatiquement vos titres à "
            "l'ouverture du compte, cochez :"},
    {43809, "Conserver un lien dynamique"},
    {43810, "Votre compte est actuellement dynamiquement lié à un document de mise à jour des cours. Que "
            "souhaitez-vous faire ?"},
    {43811, "Mettre à jour le cours des titres"},
    {43812, "Ouvrir le document de mise à jour"},
    {43813, "Changer de document de mise à jour"},
    {43814, "Arrêter la mise à jour des titres à l'ouverture du compte"},
    {43815, "Récupération des cours sur Internet"},
    {43816, "Une erreur est intervenue (^1)"},
    {43817, "Une erreur est intervenue !"},
    {43818, "Plusieurs erreurs sont intervenues dont : ^1"},
    {43819, "Plusieurs erreurs sont intervenues !"},
    {43820, "Le document de mise à jour des titres n'a pas pu être écrit !"},
    {43901, "?"},
    {43902, "Début"},
    {43903, "Fin"},
    {43904, "Solde initial"},
    {43905, "Débit"},
    {43906, "Crédit"},
    {43907, "Total"},
    {43908, "Solde final"},
};

} // namespace

std::span<const StringTableEntry> AccountModuleStrings()
{
    return kStrings;
}
