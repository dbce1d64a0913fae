#include "resources/StringTable.h"

namespace {

// The foundation library's texts, in ascending order of number, one list after the other.
constexpr StringTableEntry kFoundationStrings[] = {
    // 257: yes and no of flag fields
    {25701, "Oui"},
    {25702, "Non"},

    // 258: errors of the foundation library
    {25801, "Une erreur est intervenue !"},
    {25802, "Une erreur de mémoire est intervenue !"},
    {25803, "Une erreur de fichier est intervenue !"},
    {25804, "Une erreur de ressource est intervenue !"},
    {25805, "Impossible de créer un objet !"},
    {25806, "Impossible de supprimer ^1 !"},
    {25807, "Impossible d'importer ^1 dans ^2 !"},
    {25808, "Vous devez obligatoirement importer la rubrique ^1 !"},
    {25809, "Date incorrecte !"},
    {25810, "Impossible d'évaluer la formule : ^1 !"},
    {25811, "Montant incorrect !"},
    {25812, "Ce fichier est déjà ouvert par une autre application !"},
    {25813, "Erreur durant l'impression d'une resource !"},
    {25814, "Erreur durant l'impression !"},
    {25815, "Pas assez de place pour imprimer les données !"},
    {25816, "Nombre de colonnes du fichiers de données non constant !"},
    {25817, "Aucune colonne de données dans le fichier à importer !"},
    {25818, "Problème d'importation !"},
    {25819, "Librairie ^1 non chargée ou non installée !"},
    {25820, "Le document à remplir ne peut pas remplacer son modèle !"},
    {25821, "Caractère U+^1 à la ligne ^2 («\u00A0^3\u00A0») : il n'existe pas dans les textes du programme "
            "(Windows-1252). Le fichier n'a pas été importé."},
    {25822, "Ce fichier est en ^1, un codage que le programme ne lit pas : il lit les textes en UTF-8 ou en "
            "Windows-1252 (ANSI). Enregistrez-le dans l'un de ces codages, puis importez-le à nouveau. Le "
            "fichier n'a pas été importé."},

    // 261: error line of the error dialog
    {26103, "Erreur : "},
    {26104, ", "},

    // 263: formula functions of the library (name|arguments|help)
    {26301, "ABS|val|Valeur absolue"},
    {26302, "MIN|val1;val2..valn|Valeur mini"},
    {26303, "MAX|val1;val2..valn|Valeur maxi"},
    {26304, "ENT|val|Partie entière"},
    {26305, "ANNEE||Année courante"},
    {26306, "MOIS||Mois courant/année"},
    {26307, "JOUR||Jour courant/mois"},
    {26308, "TVA|ttc;taux%|Partie TVA de ttc"},
    {26309, "HT|ttc;taux%|Partie HT de ttc"},
    {26310, "Jour|[date]|Jour (courant) :j"},
    {26311, "Mois|[date]|Mois (courant) :m"},
    {26312, "An|[date]|Année (courante) :a"},
    {26313, "Date|[j, [m, [a]]]|Date (courante) -> date"},
    {26314, "DebM|[m, [a]]|Prem. jr/mois -> date"},
    {26315, "FinM|[m, [a]]|Dern. jr/mois -> date"},
    {26316, "DebA|[a]|Prem. jr/année -> date"},
    {26317, "FinA|[a]|Dern. jr/année -> date"},

    // 264: text variables of the library (name|help)
    {26401, "Date|Date courante"},
    {26402, "Mois|Mois courant"},
    {26403, "Année|Année courante"},
    {26404, "¿Question?|Question ?"},

    // 265: errors of the formula evaluator
    {26501, "Pas assez de mémoire !"},
    {26502, "Pile saturée !"},
    {26503, "Caractère incorrect !"},
    {26504, "Erreur de calcul !"},
    {26505, "Erreur de parenthèses !"},
    {26506, "Fonction inconnue !"},
    {26507, "Erreur d'appel de fonction !"},
    {26508, "Trop de paramètres !"},
    {26509, "Erreur de paramètres !"},
    {26510, "Mauvais paramètres !"},

    // 266: day names, Monday first
    {26601, "Lundi"},
    {26602, "Mardi"},
    {26603, "Mercredi"},
    {26604, "Jeudi"},
    {26605, "Vendredi"},
    {26606, "Samedi"},
    {26607, "Dimanche"},

    // 267: month names
    {26701, "Janvier"},
    {26702, "Février"},
    {26703, "Mars"},
    {26704, "Avril"},
    {26705, "Mai"},
    {26706, "Juin"},
    {26707, "Juillet"},
    {26708, "Août"},
    {26709, "Septembre"},
    {26710, "Octobre"},
    {26711, "Novembre"},
    {26712, "Décembre"},

    // 268: questions of the record lists
    {26801, "Exportation en cours des ^1..."},
    {26802, "Importation en cours de ^1..."},
    {26804, "Des données identiques existent déjà, les remplacer ?"},
    {26806, "Veuillez indiquer le nom :"},

    // 269: menu texts of the library
    {26901, "Annuler"},

    // 270: record sets and their storage
    {27001, "Sans-nom"},
    {27002, "Non défini"},
    {27003, "Ressources"},
    {27010, "Le fichier des ressources est endommagé : il ne peut pas être ouvert !"},
    {27011, "Ce fichier des ressources vient d'une version plus récente : il ne peut pas être modifié !"},
    {27012, "Plus aucun numéro de ressource n'est libre pour ce type !"},
    {27013, "L'écriture dans le fichier des ressources est incomplète !"},

    // 272: names of the fields of record descriptions
    {27201, "Nom"},

    // 273: bank details (RIB) check
    {27304, "Le n° de RIB ne doit contenir que des chiffres et des lettres entre A et Z !"},
    {27306, "Nombre de caractères de la clé RIB incorrect !"},
    {27307, "RIB incorrect !"},
};

} // namespace

std::span<const StringTableEntry> FoundationStrings()
{
    return kFoundationStrings;
}
