/*
 * Holds the fixed French texts for statement import, reconciliation, notes, filters and
 * securities, and gives read access to them through one function. Messages that report a problem
 * usually say what was found, what became of the data and what the user can do next. Markers from
 * ^1 to ^5 stand where details belong in a text. The entries are grouped loosely by subject and do
 * not run in number order throughout: 35133 stands between 35121 and 35124.
 */
#include "resources/StringTable.h"

namespace {

// The account's statements, notes and securities windows.
constexpr StringTableEntry kAccountModuleStrings[] = {
    {35110,
     "Ce fichier est le relevé de la carte n° ^1, qu'aucun mode «\u00A0Carte de crédit\u00A0» du compte "
     "ne porte : ses lignes ne se verraient nulle part. Indiquez ce n° dans «\u00A0Les modes de paiement "
     "du compte...\u00A0» et rechargez. Rien n'a été importé."},
    {35113, "Problème rencontré lors de l'importation du fichier internet !"},
    {35114, "Ce fichier est un relevé de carte bancaire et le compte n'a aucun mode de paiement «\u00A0Carte "
            "de crédit\u00A0» pour en montrer les lignes. Ajoutez-en un («\u00A0Les modes de paiement du "
            "compte...\u00A0») et rechargez le relevé. Rien n'a été importé."},
    // The price file refused whole: the line, the field, what it holds.
    {35117,
     "Aucun cours n'a été mis à jour : à la ligne ^1 du document, «\u00A0^2\u00A0» de «\u00A0^3\u00A0» "
     "(«\u00A0^4\u00A0») n'est pas un nombre. ^5"},
    {35118,
     "Aucun cours n'a été mis à jour : à la ligne ^1 du document, «\u00A0^2\u00A0» de «\u00A0^3\u00A0» "
     "(«\u00A0^4\u00A0») a plus de chiffres qu'un cours n'en garde."},
    {35121,
     "Aucun cours n'a été mis à jour : à la ligne ^1 du document, «\u00A0^2\u00A0» de «\u00A0^3\u00A0» "
     "manque. Une ligne donne le nom, le code, le cours d'achat et le cours de vente, séparés par des "
     "tabulations."},
    {35133,
     "Aucun cours n'a été mis à jour : à la ligne ^1 du document, le code «\u00A0^2\u00A0» n'est ni le "
     "code ISIN ni le code SICOVAM de «\u00A0^3\u00A0»."},
    {35124, "Ce fichier contient les relevés de plusieurs comptes. Lequel est celui de «\u00A0^1\u00A0» ? Le "
            "n° choisi sera gardé dans ses coordonnées bancaires."},
    {35125, "Ce fichier contient les relevés de plusieurs comptes (^1) et aucun n'a été choisi : le relevé "
            "d'un compte seulement se charge dans un compte. Rien n'a été importé."},
    {35126, "Ce relevé est celui du compte n° ^1, et «\u00A0^2\u00A0» a le n° ^3 («\u00A0Compte > "
            "Préférences...\u00A0», page «\u00A0Banque\u00A0», case «\u00A0N°\u00A0»). Si c'est bien le "
            "sien, changez-y ce n° et rechargez. Rien n'a été importé."},
    {35127, "^1 écriture(s) de la carte n° ^2 non reprise(s) : aucun mode «\u00A0Carte de crédit\u00A0» du "
            "compte ne les montrerait. Pour les voir, ajoutez-en un avec ce n° («\u00A0Les modes de paiement "
            "du compte...\u00A0») et rechargez le relevé."},
    {35128, "La banque a corrigé l'écriture du ^1 «\u00A0^2\u00A0» : ^4 au lieu de ^3. Elle est déjà "
            "reprise dans le compte : corrigez-y le montant."},
    {35130, "Chargement du relevé ^1"},
    {35134, "Ce relevé du ^1 est plus ancien que celui du ^2 : ^3 écriture(s) qu'il donne autrement restent "
            "comme le relevé le plus récent les donne."},
    {35135, "La banque ne donne plus l'écriture du ^1 «\u00A0^2\u00A0» (^3) dans son relevé du ^4 : elle est "
            "retirée des écritures à reprendre."},
    {35137, "^1 écriture(s) de carte déjà pointée(s) sur un débit différé reviennent dans l'encours : ce "
            "relevé de carte les donne encore. Ne les pointez pas une seconde fois."},
    {35138, "La banque a changé ^1 écriture(s) dans son relevé du ^2 :"},
    {35139, "La banque a changé l'écriture du ^1 «\u00A0^2\u00A0» (^3) dans son relevé du ^4 : elle est "
            "maintenant ^5. Elle est déjà reprise dans le compte : corrigez-y l'opération."},
    {35143, "L'écriture du ^1 «\u00A0^2\u00A0» (^3) était reprise dans le compte, qui n'a plus son "
            "opération (effacée, ou le compte remis d'une copie) : elle revient dans les écritures à reprendre."},
    {35144, "^1 écritures étaient reprises dans le compte, qui n'a plus leurs opérations (effacées, ou le compte "
            "remis d'une copie) : elles reviennent dans les écritures à reprendre :"},
    {35142, "Ce relevé est celui du compte n° ^1 ; ceux de «\u00A0^2\u00A0» viennent du n° ^3. Si c'est bien "
            "le sien, indiquez ce n° dans «\u00A0Compte > Préférences...\u00A0», page «\u00A0Banque\u00A0», "
            "case «\u00A0N°\u00A0», et rechargez. Rien n'a été importé."},
    {35145, "Ce relevé est celui du compte n° ^1 ; ceux de «\u00A0^2\u00A0» viennent du n° ^3. Si c'est bien "
            "le sien, indiquez son n° de compte, ^4, dans «\u00A0Compte > Préférences...\u00A0», page "
            "«\u00A0Banque\u00A0», case «\u00A0N°\u00A0», et rechargez. Rien n'a été importé."},
    {35146, "Ce relevé est celui du compte n° ^1, et «\u00A0^2\u00A0» a le n° ^3 («\u00A0Compte > "
            "Préférences...\u00A0», page «\u00A0Banque\u00A0», case «\u00A0N°\u00A0»). Si c'est bien le "
            "sien, indiquez-y son n° de compte, ^4, et rechargez. Rien n'a été importé."},
    {35147, "Ce relevé est celui du compte n° ^1, qu'aucune forme ne ramène aux 11 caractères de la case "
            "«\u00A0N°\u00A0» des coordonnées bancaires ; les relevés de «\u00A0^2\u00A0» sont ceux du "
            "n° ^3. Rien n'a été importé."},
    {35148, "Ce relevé du ^1 et celui du ^2, chargé après lui, ne disent pas tous deux leur heure : ils ne "
            "peuvent être ordonnés. Ce qu'il donne autrement (^3 écriture(s), son solde) reste comme l'autre "
            "le donne."},
    {35149, "Ce relevé dit avoir été servi le ^1, après aujourd'hui (^2) : l'horloge de la banque se "
            "trompe. Il est lu comme servi le ^3, sans heure (le jour de sa dernière écriture, aujourd'hui "
            "au plus tard)."},
    {35151, "^1 écriture(s) de ce relevé, du ^2 au ^3, sont déjà dans le compte (même montant et même "
            "libellé, à 4 jours près) : elles ne sont pas reprises une seconde fois."},
    {35136, "La banque ne donne plus l'écriture du ^1 «\u00A0^2\u00A0» (^3) dans son relevé du ^4. Elle est "
            "déjà reprise dans le compte : vérifiez-la."},
    {35316, "Vous devez, au préalable, sélectionner l'écriture correspondant au débit différé."},
    {35317, "L'écriture que vous avez sélectionnée n'est pas un débit."},
    {35318, "La somme des montants des opérations n'est pas égale à la somme des montants des écritures "
            "bancaires !"},
    {35319, "La somme des montants des opérations n'est pas égale au montant de l'écriture bancaire !"},
    {35320, "La somme des montants des écritures bancaires est différente du montant de l'opération. "
            "Modifier celui de l'opération ?"},
    {35321, "Le montant de l'écriture bancaire est différent du montant de l'opération. Modifier celui de "
            "l'opération ?"},
    {35322, "Les n° de pièces sont différents. Modifier celui de l'opération ?"},
    {35323, "Vous êtes en simple consultation de l'encours carte bancaire et ne pouvez pas en pointer le "
            "contenu."},
    {35325,
     "^1 écriture(s) du ^2 au ^3 non reprise(s) : pas après la «\u00A0Date d'opération importée la "
     "plus récente\u00A0» (^4). Pour les prendre, mettez-y une date avant le ^2 («\u00A0Préférences du "
     "module Internet...\u00A0») et rechargez le relevé."},
    {35344, "^1 écriture(s) du ^2 au ^3 non reprise(s), dont ^5 nouvelle(s) selon la banque (FITID) : pas "
            "après la «\u00A0Date d'opération importée la plus récente\u00A0» (^4). Pour les prendre, "
            "mettez-y une date avant le ^2 et rechargez."},
    {35355, "Montant à la ligne ^1 : «\u00A0^2\u00A0» : son sens est donné deux fois (un signe ou des "
            "parenthèses et une marque DB ou CR, ou deux marques). Gardez-en un seul. Le fichier n'a pas été "
            "importé."},
    {35356, "Veuillez entrer le solde bancaire sur internet :"},
    {35357, "Montant à la ligne ^1 : «\u00A0^2\u00A0» : il a plus de chiffres que le programme n'en garde "
            "exactement. Le fichier n'a pas été importé."},
    {35358, "Date de début de période ?"},
    {35359, "Afficher combien de mois ?"},
    {35360, "Objectif mensuel pour ^1 (ex: -1000) ?"},
    {35375, "Aucune nouvelle écriture dans ce relevé."},
    {35376, "Ce relevé est en ^1 et le compte en ^2 : ses montants seraient repris tels quels, sans "
            "conversion. Importer ce relevé dans le compte ?"},
    {35380, "Sélectionnez une feuille :"},
    {35381, "Ce fichier OFX n'a pas de bloc d'identification de la banque (SIGNONMSGSRSV1 ou "
            "SIGNONMSGSRSV2) : il n'a pas été importé."},
    {35382, "Ce fichier n'est pas dans un format de relevé que le compte sait lire. Formats lus : OFX, QIF, "
            "CSV («\u00A0CTE ENTR\u00A0» ou «\u00A0Code Enregistrement\u00A0»), relevés «\u00A0Num "
            "Compte\u00A0», CMI et relevés "
            "«\u00A0Ancien Solde\u00A0». Il n'a pas été importé."},
    {35384, "Le fichier se termine avant la fin de son relevé : il est incomplet et n'a pas été importé."},
    {35386, "Montant incorrect à la ligne ^1 : «\u00A0^2\u00A0». Le fichier n'a pas été importé."},
    {35387, "Veuillez indiquer le nouveau n° de relevé :"},
    {35392,
     "Montant ambigu à la ligne ^1 : «\u00A0^2\u00A0» : rien dans le fichier ne dit si son point ou sa "
     "virgule sépare les décimales ou les milliers. Le fichier n'a pas été importé."},
    {35393, "Montant à la ligne ^1 : «\u00A0^2\u00A0» : il a plus de décimales que le groupe de comptes n'en "
            "garde. Le fichier n'a pas été importé."},
    {35397, "Montant à la ligne ^1 : «\u00A0^2\u00A0» : le mot qui l'accompagne n'est ni une marque de "
            "débit ou de crédit (DB, CR) ni la devise du compte. Le fichier n'a pas été importé."},
    {35398, "Ce fichier est un programme ou un script : il n'est pas ouvert."},
    {35401, "Nouveau nom pour la catégorie ?"},
    {35402, "Attention, la catégorie existe déjà, regrouper les deux catégories ensemble ?"},
    {35403, "Impossible de supprimer cette catégorie, elle est utilisée dans ^1 !"},
    {35404, "Confirmez-vous la suppression de ^1 ?"},
    {35405, "Regrouper avec quelle catégorie ?"},
    {35501, "Nouveau nom pour l'affectation ?"},
    {35502, "Attention, cette affectation existe déjà, regrouper les deux affectations ensemble ?"},
    {35503, "Impossible de supprimer cette affectation, elle est utilisée dans ^1 !"},
    {35504, "Confirmez-vous la suppression de ^1 ?"},
    {35505, "Regrouper avec quelle affectation ?"},
    {35506, "Attention, ce mode de paiement existe déjà, regrouper les deux modes de paiement ensemble ?"},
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
    {40901, "Refaire Ajouter"},
    {40902, "Annuler Ajouter"},
    {40903, "Refaire Effacer"},
    {40904, "Annuler Effacer"},
    {40905, "Refaire Pointer"},
    {40906, "Annuler Pointer"},
    {40907, "Refaire Dater"},
    {40908, "Annuler Dater"},
    {40303, "Date de pointage de l'écriture bancaire."},
    {40304, "Numéro de pièce de l'écriture. Cette information peut être issue du libellé."},
    {40305, "Libellé de l'écriture bancaire."},
    {40306, "Montant de l'écriture bancaire."},
    {40307, "Montant de l'écriture bancaire si débitrice."},
    {40308, "Montant de l'écriture bancaire si créditrice."},
    {40309, "Colonne vide."},
    {37462, "Solde en banque"},
    {37463, "Solde sur internet"},
    {37464, "Ecart de solde"},
    {37465, "Total de l'encours"},
    {37466, "Encours pointé"},
    {37467, "Ecart de pointage"},
    {37468, "Encours à pointer"},
    {37469, "Encours pointé"},
    {37470, "Ecart de pointage"},
    {44003, "-,--"},
    {44004, "Date"},
    {44005, "No de pièce [No]"},
    {44006, "Libellé"},
    {44007, "Montant"},
    {44008, "Dépense"},
    {44009, "Recette"},
    {44010, "*"},
    {44011, "Ecritures sélectionnées : ^1 - Opérations sélectionnées : ^2 - Différence : ^3"},
};

} // namespace

// Markers go by number, not by position: 35128 has ^4 before ^3, 35344 has ^5 before ^4, and 35325
// uses ^2 twice. Rewording a text must keep each number with its meaning. Some messages are near
// twins: 35145 and 35146 follow 35142 and 35126 but also give the account number to enter, as ^4.
// Limits such as the 4 days in 35151 and the 11 characters in 35147 are plain words here, so they
// do not follow a change made elsewhere. In the undo texts 40901 to 40908, odd numbers are
// "Refaire" and even ones "Annuler".
std::span<const StringTableEntry> AccountModuleStrings()
{
    return kAccountModuleStrings;
}
