// The texts of the account register: its window, columns, panes, counters and help.

#include "resources/StringTable.h"

namespace {

constexpr StringTableEntry kRegisterStrings[] = {
    {35903, "^1 (Liste)"},
    {26913, "Atteindre..."},
    {26915, "Montrer..."},

    // 361: column titles, column id + 1.
    {36103, "Date d'opération [Date]"},
    {36104, "Date de pointage [Date P]"},
    {36105, "Note [N]"},
    {36106, "Pièce jointe [PJ]"},
    {36107, "No de pièce [No]"},
    {36108, "Libellé"},
    {36109, "Catégorie"},
    {36110, "Mode de paiement [Mode]"},
    {36111, "Mois"},
    {36112, "Taux de TVA [Taux]"},
    {36113, "Montant de la TVA [TVA]"},
    {36114, "Montant HT [HT]"},
    {36115, "Relevé"},
    {36116, "Virement"},
    {36117, "Date création [Créée le]"},
    {36118, "Date modification [Modifiée le]"},
    {36119, "Nombre de titres [Quantité]"},
    {36120, "Montant devise [^1]"},
    {36121, "Montant"},
    {36122, "Dépense"},
    {36123, "Recette"},
    {36125, "Tiers"},
    {36126, "Affaire"},
    {36127, "Titre"},
    {36128, "Solde"},
    {36130, "Pourcentage de TVA [%TVA]"},
    {36131, "Affectation"},

    // 370: the panes of an account's properties.
    {37001, "Identité"},
    {37002, "Compte"},
    {37003, "Banque"},
    {37004, "Catégories"},
    {37005, "Affectations"},
    {37006, "Chéquiers"},
    {37007, "Modes"},
    {37008, "Titres"},
    {37009, "Dico"},
    {37010, "Automatiques"},
    {37011, "Prédéfinies"},
    {37012, "Sous-Prédéf"},
    {37013, "Liste"},
    {37014, "Internet"},
    {37015, "Libellés"},
    {37016, "Sélections"},
    {37017, "Destinations"},
    {37018, "Echéancier"},
    {37019, "Filtres"},

    // 374: captions of the balances, totals and bottom panes.
    {37414, "Report prévu"},
    {37415, "Report engagé"},
    {37416, "Report pointé"},
    {37417, "Somme prévue"},
    {37418, "Somme engagée"},
    {37419, "Somme pointée"},
    {37420, "Plus-value prévue"},
    {37421, "Plus-value engagée"},
    {37422, "Plus-value pointée"},
    {37423, "Total prévu"},
    {37424, "Total engagé"},
    {37425, "Total pointé"},
    {37426, "Solde final"},
    {37427, "Solde réel"},
    {37428, "Solde en banque"},
    {37429, "Prévu"},
    {37430, "Engagé"},
    {37431, "Pointé"},
    {37432, "Total"},
    {37433, "Préférences"},
    {37435, "Couleur"},
    {37436, "Sélection"},
    {37448, "HT"},
    {37449, "TVA"},
    {37450, "TTC"},

    // 402: help of the register's panes and columns.
    {40201, "Reports du compte = totaux des opérations du compte de l'année précédente."},
    {40202, "Sommes des montants des opérations du compte."},
    {40203, "Plus-values latentes des opérations sur titre."},
    {40204, "Total des Reports, des Sommes et des Plus-values."},
    {40205, "Soldes du compte calculés à partir des Totaux."},
    {40206,
     "Les opérations avec sous-opérations ont un triangle qui permet, en cliquant dessus, d'afficher ou "
     "de masquer les sous-opérations."},
    {40207,
     "Date d'engagement des opérations.\r\nPour trier la liste selon ce critère, maintenez le bouton de "
     "la souris appuyée, sans bouger."},
    {40208, "Date de pointage des opérations, ou leur date quand elles ne sont pas pointées."},
    {40209, "Les opérations ayant une note sont marquées d'une petite feuille."},
    {40210, "Les opérations ayant une pièce jointe sont marquées d'un trombone."},
    {40211, "Numéro de pièce ou de chèque des opérations."},
    {40212, "Libellé des opérations et des sous-opérations."},
    {40213, "Catégorie des opérations et des sous-opérations."},
    {40214, "Mode de paiement des opérations."},
    {40215, "Mois de rattachement des opérations."},
    {40216, "Taux de TVA des opérations."},
    {40217, "Montant de la TVA des opérations."},
    {40218, "Montant hors taxes des opérations."},
    {40219, "Numéro du relevé de pointage des opérations."},
    {40220, "Compte de destination des virements."},
    {40221, "Date de création des opérations."},
    {40222, "Date de la dernière modification des opérations."},
    {40223, "Nombre de titres des opérations sur titre."},
    {40224, "Montant des opérations dans la devise d'affichage."},
    {40225, "Montant des opérations : négatif pour une dépense, positif pour une recette."},
    {40226, "Montant des dépenses."},
    {40227, "Montant des recettes."},
    {40228, "Etat des opérations : prévu, engagé ou pointé."},
    {40229, "Tiers des opérations."},
    {40230, "Affaire des opérations."},
    {40231,
     "Liste des opérations du compte.\r\nDouble-cliquez sur une ligne pour la modifier. Tapez Ctrl+Entrée "
     "pour ajouter une opération et Ctrl+Maj+Entrée pour ajouter une sous-opération à l'opération "
     "sélectionnée."},
    {40233, "Totaux des opérations de la liste.\r\nDouble-cliquez sur un total pour voir ses opérations."},
    {40241, "Liste des colonnes que vous pouvez rendre visibles ou non. Vous pouvez aussi mémoriser vos "
            "différentes présentations, soit dans le compte, soit dans le groupe de comptes actif."},

    // 405, 408: the text of the editing command by the selection.
    {40501, "Éditer..."},
    {40801, "Appliquer à..."},

    // 405, 408: the register actions' undo and redo texts; 353: their alerts.
    {40502, "Refaire Effacer"},
    {40503, "Annuler Effacer"},
    {40819, "Refaire Pointer"},
    {40820, "Annuler Pointer"},
    {40822, "Refaire Régler"},
    {40823, "Annuler Régler"},
    {43618, "Cette commande ne peut s'appliquer à ce type d'opération !"},
    {43619, " (acompte)"},
    {43620, " (solde)"},
    {35354, "Vous ne pouvez pas supprimer des opérations pointées !"},

    // 436: words of the register.
    {43602, " "},
    {43603, " ("},
    {43604, "Complément"},
    {43605, " ()"},
    {43606, " ("},
    {43607, ")"},
    {43621, "Édition"},
    {43622, "Total saisi : ^1"},
    {43623, "Réglement"},
    {43624, "Total réglé : ^1"},
    {43625, "Pointage"},
    {43626, "Total pointé : ^1"},
    {43627, "Addition"},
    {43628, "Total sélectionné : ^1"},
    {43629, "Comptage"},
    {43630, "Opérations : ^1 sélectionnées et ^2 montrées sur ^3"},
    {43631, " (-^2 * +^3)"},
};

} // namespace

std::span<const StringTableEntry> RegisterStrings()
{
    return kRegisterStrings;
}
