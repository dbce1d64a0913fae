// The texts of the account register: its window, columns, panes, counters and help.

#include "resources/StringTable.h"

namespace {

// Entries are grouped by use and not sorted: 35903 stands before 26913, and 40820 comes well after
// 40701. Redo and undo texts are paired by number, redo first, as 40502 and 40503, and this holds
// even where the rows are apart, as 40819 and 40820. Column help is the title's number plus 4104
// from 36103 to 36126, so "Catégorie" 36109 has its help at 40213. The pairing stops there: 36127
// is "Titre", while 40231 describes the whole list. Number 36124 has no title although 40228 holds
// the help for the state.
constexpr StringTableEntry kRegisterStrings[] = {
    {35903, "^1 (Liste)"},
    {26913, "Atteindre..."},
    {26915, "Montrer..."},

    // 399: the variables of the register's documents (3018).
    {39927, "OP_DATE"},
    {39928, "OP_LIB"},
    {39929, "OP_MONTANT"},
    {39930, "OP_MOD"},
    {39931, "OP_NO"},
    {39932, "OP_CAT"},
    {39933, "OP_AFF"},
    {39934, "OP_MOIS"},
    {39935, "OP_DATEP"},
    {39936, "OP_REL"},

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
    {40508, "Refaire Dupliquer"},
    {40509, "Annuler Dupliquer"},
    {40808, "Refaire Masquer"},
    {40809, "Annuler Masquer"},
    {40819, "Refaire Pointer"},
    {40701, "Refaire Nouvelles opérations"},
    {40702, "Annuler Nouvelles opérations"},
    {40703, "Refaire Nouvelles sous-opérations"},
    {40704, "Annuler Nouvelles sous-opérations"},
    {40705, "Refaire Éditer l'opération"},
    {40706, "Annuler Éditer l'opération"},
    {40707, "Refaire Éditer la sous-opération"},
    {40708, "Annuler Éditer la sous-opération"},
    {40717, "L'opération \"^1\" a été modifiée depuis, par un virement d'un autre compte ou dans une autre "
            "fenêtre : cette action ne peut plus être annulée ni refaite."},
    {40718, "La contrepartie de \"^1\" reste dans le compte ^2, sans lien avec cette opération : ses "
            "changements ne la suivront plus."},
    {40719, "Les opérations créées dans le compte ^1 n'ont pas de lien avec celles de ce compte : leurs "
            "changements ne les suivront pas."},
    {40724, "\"^1\" est la contrepartie d'un virement : cette commande la séparerait de son virement, qui "
            "la referait à son prochain changement. Faites-la sur le virement, dans son compte."},
    {40725, "^1 L'importation est annulée : aucune de ses opérations n'a été ajoutée au compte."},
    {40731, "Le compte ^1 n'est pas celui que le groupe de comptes ouvert tient (une copie, ou le fichier "
            "qu'une conversion a remplacé) : ses virements ne changent pas le compte ^2 du groupe."},
    {40732, "Ces opérations étaient liées à un virement et reviennent sans lien : ^1. Leurs changements "
            "ne suivront plus l'autre côté."},
    {40733, "Le changement de \"^1\" que les fichiers du compte ont refusé n'est pas montré de nouveau : "
            "l'opération a changé depuis, ou n'est plus dans le compte."},
    {40820, "Annuler Pointer"},
    {40822, "Refaire Régler"},
    {40823, "Annuler Régler"},
    {40830, "Refaire Additionner les sous-opérations"},
    {40831, "Annuler Additionner les sous-opérations"},
    {40836, "Refaire Séparer en acompte et solde"},
    {40837, "Annuler Séparer en acompte et solde"},
    {43617, "Montant de l'acompte ?"},
    {43618, "Cette commande ne peut s'appliquer à ce type d'opération !"},
    {43619, " (acompte)"},
    {43620, " (solde)"},
    {35353, "Traiter les événements jusqu'à quelle date ?"},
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

    // 405, 407, 408: the undo and redo texts of the gathering, record and date actions; 353, 374,
    // 400, 436: their questions, alerts, words and the deposit document's variables.
    {40802, "Refaire Appliquer à"},
    {40803, "Annuler Appliquer à"},
    {40804, "Refaire Virement"},
    {40805, "Annuler Virement"},
    {40806, "Refaire Remiser"},
    {40807, "Annuler Remiser"},
    {40824, "Refaire Prédéfinir"},
    {40825, "Annuler Prédéfinir"},
    {40826, "Refaire Automatiser"},
    {40827, "Annuler Automatiser"},
    {40828, "Refaire Grouper en sous-opérations"},
    {40829, "Annuler Grouper en sous-opérations"},
    {40832, "Refaire Chèque annulé"},
    {40833, "Annuler Chèque annulé"},
    {40709, "Reporter les dates de pointage des opérations prévues après ce jour et celles des opérations "
            "engagées après la date du dernier relevé ?"},
    {40710, "Refaire Ajuster les dates de pointage"},
    {40711, "Annuler Ajuster les dates de pointage"},
    {40714, "Reporter les dates des opérations prévues après ce jour ?"},
    {40715, "Refaire Ajuster les dates prévues"},
    {40716, "Annuler Ajuster les dates prévues"},
    {35340, "Certaines opérations sont pointées et ne peuvent donc être remisées !"},
    {35341, "Certaines opérations sont des dépenses. Voulez-vous continuer ?"},
    {35342, "Remise du ^1"},
    {35343, "Le fichier \"^1\" n'est pas importé : la liste importe les fichiers de texte (.TXT), QIF "
            "(.QIF) et de compte (.CPT)."},
    {35345, "Nom de l'opération prédéfinie ?"},
    {35346, "Souhaitez-vous que le montant soit défini au moment de la saisie ?"},
    {35347, "Souhaitez-vous que la date soit définie au moment de la saisie ?"},
    {35348, "Nom de l'opération automatique ?"},
    {35349, "Nom de la sous-opération prédéfinie ?"},
    {35350, "Souhaitez-vous que le montant soit défini au moment de la saisie ?"},
    {35351, "Impossible de grouper des opérations pointées avec d'autres non pointées !"},
    {35352, "Groupement d'opérations"},
    {35388, "Souhaitez-vous générer l'opération sur les liquidités associée (PEA) ?"},
    {35389, "Mettre à jour le cours de ^1 ?"},
    {37476, "Chèque annulé"},
    {40001, "DATE"},
    {40002, "NOREMISE"},
    {40003, "N"},
    {40004, "PIECE"},
    {40005, "LIBELLE"},
    {40006, "MONTANT"},
    {40007, "T"},
    {40008, "TOTAL"},
    {43601, "Choisissez une remise"},
    {43609, " (liquidités)"},
    {43610, "["},
    {43611, "] "},
    {43612, "/"},
    {43613, "/"},
    {43614, "Aucun mode de paiement n'est affecté à un chéquier !"},
    {43615, "Sélectionnez le mode"},
    {43632, "Impossible de trouver l'opération créée lors du virement !"},
    {43633, "Impossible d'ouvrir le compte de destination !"},
    {43634, "Vous devez sélectionner une opération ayant fait l'objet d'un virement avec lien dynamique."},

    // The register's QIF import.
    {42954, "Ce fichier QIF ne contient aucune opération bancaire : rien n'a été importé."},
    {42955, "Date incorrecte à la ligne ^1 : « ^2 ». Le fichier n'a pas été importé."},
    {42956, "Ce fichier QIF ne contient aucune opération bancaire : ses sections sont de type ^1, et seules "
            "les sections «\u00A0Bank\u00A0» sont importées dans le registre. Rien n'a été importé."},
    {42957, "Ce fichier n'est pas d'un type que le registre importe : textes (.TXT), QIF (.QIF), comptes "
            "(.CPT) et transferts (.XMD). Un relevé de banque (OFX, CSV...) s'importe par Compte > Internet, "
            "«\u00A0Chargement du relevé Internet...\u00A0». Rien n'a été importé."},
    {42958, "Ce fichier n'est pas un texte QIF : sa première ligne ne commence pas par «\u00A0!\u00A0» "
            "(«\u00A0!Type:Bank\u00A0»). Rien n'a été importé."},
    {42959, "Ce fichier est vide : rien n'a été importé."},
    {42960,
     "Ce fichier QIF contient les opérations de plusieurs comptes. Lequel importer dans «\u00A0^1\u00A0» ?"},
    {42961, "Ce fichier QIF contient les opérations de plusieurs comptes (^1) et aucun n'a été choisi : les "
            "opérations d'un compte seulement s'importent dans un compte. Rien n'a été importé."},
    {42962,
     "Ligne ^1, colonne «\u00A0^2\u00A0» : «\u00A0^3\u00A0» n'est pas une date. Tapez le jour, le mois et "
     "l'année (15/03/2026). Rien n'a été ajouté."},
    {42963,
     "Ligne ^1, colonne «\u00A0^2\u00A0» : «\u00A0^3\u00A0» n'est pas un nombre. ^4 Rien n'a été ajouté."},
    {42964, "Ligne ^1, colonne «\u00A0^2\u00A0», «\u00A0^3\u00A0» : ^4 Rien n'a été ajouté."},
    // The register's import of an account file that is its own, or one another opener holds.
    {42965, "Le fichier «\u00A0^1\u00A0» est celui de ce compte : un compte ne s'importe pas dans lui-même. "
            "Rien n'a été importé."},
    {42966, "Le fichier «\u00A0^1\u00A0» n'est pas lu : son compte est ouvert, dans ce programme ou dans un "
            "autre. Fermez-le, puis recommencez. Rien n'a été importé."},
    {42967, "Le fichier «\u00A0^1\u00A0» n'est pas lu : ses blocs ne sont pas entiers, comme après une copie "
            "en mode texte qui change les fins de ligne, ou une copie interrompue. Copiez-le de nouveau tel "
            "quel (en binaire), puis recommencez. Rien n'a été importé."},
    {42968,
     "Aucune colonne du texte n'est liée à un champ des opérations : rien n'a été importé. Liez au "
     "moins une colonne à un champ (Date, Libellé, Montant...), ou cochez «\u00A0Nom des colonnes dans "
     "la 1ère ligne\u00A0» si la première ligne les nomme."},
    {42969, "^1 ligne(s) du texte ne donnent aucun champ (leurs colonnes liées sont vides ; la première : "
            "ligne ^2) : aucune opération n'en a été faite."},
};

} // namespace

// Callers get the entries in table order, which is not ascending, so a binary search straight on
// this span would miss texts; it needs a linear scan or a sorted copy. The list part of a number
// does not tell which table holds it either: list 374 has 37405 among the record texts and 37414
// here. Number 37433 "Préférences" is both here and among the overview's texts with the same
// wording, so a change to one has to be made to the other to keep them alike.
std::span<const StringTableEntry> RegisterStrings()
{
    return kRegisterStrings;
}
