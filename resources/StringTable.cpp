#include "resources/StringTable.h"

namespace {

// Kept in ascending order of number, one list after the other.
constexpr StringTableEntry kStrings[] = {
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

    // 261: error line of the error dialog
    {26103, "Erreur : "},
    {26104, ", "},
};

} // namespace

std::span<const StringTableEntry> ProgramStringTable()
{
    return kStrings;
}
