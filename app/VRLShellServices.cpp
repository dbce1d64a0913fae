/*
 * Answers the toolbar's requests for tool tips from a fixed table that pairs groups of command
 * numbers with one French text, stored as UTF-8 and converted to a Str255 when asked for.
 */
#include "app/VRLShellServices.h"

#include "foundation/Str255.h"

#include <initializer_list>

namespace {

// The lists only refer to arrays that last as long as kTips. A CommandTip copied out of a
// function's local would be left pointing at a dead array.
struct CommandTip {
    std::initializer_list<int32_t> commands;
    const char* tip;
};

const CommandTip kTips[] = {
    {{1050}, "Détail"},
    {{3110}, "Nouvelle opération..."},
    {{3111}, "Nouvelle sous-opération..."},
    {{3113, 6151}, "Associer une pièce jointe"},
    {{3114, 3415, 6152}, "Montrer la pièce jointe"},
    {{3115, 3416, 6153}, "Ouvrir la pièce jointe"},
    {{3116, 6154}, "Retirer la pièce jointe"},
    {{3118, 3417, 3712, 6156}, "Ouvrir ou créer une note"},
    {{3119, 3713, 6157}, "Supprimer la note"},
    {{3418}, "Ouvrir le relevé téléchargé sur Internet"},
    {{3700}, "Liste des fonctions disponibles"},
    {{3701}, "Valide et applique la saisie"},
    {{3702}, "Annule la saisie"},
    {{3705}, "Copier la valeur dans la cellule de gauche"},
    {{3706}, "Copier la valeur dans toutes les cellules de gauche"},
    {{3707}, "Copier la valeur dans la cellule de droite"},
    {{3708}, "Copier la valeur dans toutes les cellules de droite"},
    {{4300}, "Mois précédent"},
    {{4301}, "Mois courant"},
    {{4302}, "Mois suivant"},
    {{9108}, "Période précédente"},
    {{9109}, "Période suivante"},
    {{9110}, "Période sur 3 mois"},
    {{9111}, "Période sur 6 mois"},
    {{9112}, "Période sur 9 mois"},
    {{9113}, "Période sur 12 mois"},
    {{9114}, "Période sur 24 mois"},
    {{9200}, "Devise d'affichage"},
    {{9201, 9203}, "Recherche rapide"},
    {{9202}, "Cartes bancaires"},
};

} // namespace

bool VRLShellServices::GetCommandToolTip(int32_t command, Str255& text)
{
    // A linear search, first match wins. Command 6152 stops at the entry {3114, 3415, 6152}, so
    // three commands share one text.
    for (const CommandTip& entry : kTips)
        for (const int32_t candidate : entry.commands)
            if (candidate == command) {
                text = Str255::FromUtf8(entry.tip);
                return true;
            }
    // On false, text keeps what the caller had in it.
    return false;
}
