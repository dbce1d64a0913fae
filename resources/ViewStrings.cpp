#include "resources/StringTable.h"

namespace {

// The view framework's texts, in ascending order of number, one list after the other.
constexpr StringTableEntry kViewStrings[] = {
    // 268: questions on saved presentations
    {26807, "Etes-vous sûr de vouloir supprimer \"^1\" ?"},
    {26808, "Etes-vous sûr de vouloir modifier \"^1\" ?"},

    // 274: tables
    {27401, "Total"},
    {27402, "Cumul"},
    {27403, "Tout sélectionner"},
    {27404, "Police"},
    {27405, "Taille"},
    {27406, "Largeurs et hauteurs par défaut"},
    {27407, "Ajuster rangées et colonnes"},
    {27408, "Ajuster les colonnes"},
    {27409, "Ajuster les rangées"},
    {27410, "Afficher les séparateurs"},
    {27411, "Afficher les symboles des lignes"},
    {27412, "Permuter rangées et colonnes"},
    {27413, "Générer un graphique"},
    {27414, "Copier la ligne ^1"},
    {27415, "Exporter la ligne ^1"},
    {27416, "Le dossier \"^1\" existe déjà : aucune page n'a été enregistrée."},
    {27417, "Les pages n'ont pas pu être enregistrées."},
    {27418, "Automatique"},
    {27419, "^1,^2 : ^3"},
    {27420, "Page ^1"},

    // 282: list headers
    {28201, "Présentation d'origine"},

    // 366: printed page header and footer
    {36601, "^1 - ^2"},
    {36602, " [^4]"},
    {36603, "Page ^1/^2"},
    {36604, "Impression de la page ^1 sur ^2…"},
};

} // namespace

std::span<const StringTableEntry> ViewStrings()
{
    return kViewStrings;
}
