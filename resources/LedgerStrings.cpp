/*
 * Holds the fixed French texts of the ledger book as number and text pairs, and hands them out as
 * one read-only view of a static table. Texts with ^1 or ^2 are patterns to be completed: with
 * 01/03 and 31/03, number 44721 reads "Livre de comptes du 01/03 au 31/03". The numbers have gaps,
 * as between 44719 and 44721, so a text has to be found by its number and not by its position.
 */
#include "resources/StringTable.h"

namespace {

// The ledger book: its preview, its assistant and its pages, in ascending order of number.
constexpr StringTableEntry kLedgerStrings[] = {
    {44701, "^1 (Livre de comptes)"},
    {44702, "Livre de comptes"},
    {44703, "Édition du livre de comptes"},
    {44704, "Le livre de comptes liste toutes les opérations sur une période, classées selon votre choix."},
    {44705, "Veuillez indiquer sur quelle période :"},
    {44706, "À partir du :"},
    {44707, "jusqu'au :"},
    {44708, "Extraire les opérations de quels comptes :"},
    {44709, "Les comptes du groupe ouverts"},
    {44710, "Les comptes du groupe avec l'option Bilan"},
    {44711, "Cliquez sur Suite pour passer à l'étape suivante."},
    {44712, "Classement des opérations"},
    {44713, "Veuillez choisir sur quel critère trier les opérations :"},
    {44714, "Par catégorie, puis par mois"},
    {44715, "Par mois, puis par catégorie"},
    {44716, "Par affectation, puis par mois"},
    {44717, "Par mois, puis par affectation"},
    {44718, "Par affectation, puis par catégorie"},
    {44719, "Par catégorie, puis par affectation"},
    {44721, "Livre de comptes du ^1 au ^2"},
    {44722, "- ^1 -"},
    {44723, "Montant"},
    {44728, "Total ^1"},
    {44731, "Total général"},
    {44732, "Le livre de comptes est vide : aucun des comptes choisis n'est ouvert. Ouvrez les comptes à "
            "y mettre, puis recommencez."},
    {44733, "Le livre de comptes est vide : les comptes choisis n'ont aucune opération du ^1 au ^2."},
};

} // namespace

std::span<const StringTableEntry> LedgerStrings()
{
    // The span takes its length from the array, so an added row is included with no count to
    // update.
    return kLedgerStrings;
}
