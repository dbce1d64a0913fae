/*
 * Supplies the schedule and currency-update texts as one constant table, which ProgramStringTables
 * joins to those of the other areas. A text may stand under several numbers: "Mise à jour des
 * devises" is entry 42444, 42460 and 42463, so rewording one leaves the other two as they were.
 * The table also holds file names, 42452 and 42459, beside the sentences shown to the user.
 */
#include "resources/StringTable.h"

namespace {

// The group schedule, the euro converter and the rate update assistant, in ascending order of
// number.
constexpr StringTableEntry kScheduleStrings[] = {
    {35374,
     "Certains comptes doivent être ouverts pour mettre à jour l'échéancier, voulez-vous les ouvrir ?"},
    {35944, "^1 (Echéancier)"},
    {42437, "Aucun cours n'a été modifié."},
    {42443, "Assistant de mise à jour des devises"},
    {42444, "Mise à jour des devises"},
    {42445, "Le cours de vos devises change (excepté celles de la zone Euro). Cet assistant vous propose de "
            "les mettre automatiquement à jour sur Internet."},
    {42446, "Vous pouvez aussi choisir de compléter votre liste de devises :"},
    {42447, "Importer toutes les devises"},
    {42448, "En cas de problème, vous pouvez générer un journal de connexion à transmettre au support "
            "technique d'Kembrit."},
    {42449, "Générer un journal de connexion"},
    {42450, "Cliquez sur Suite pour continuer..."},
    {42451, "Fichier de suivi de connexion :"},
    {42452, "Devises.log"},
    {42453, "Informations légales"},
    {42454, "Avant de mettre à jour le cours de vos devises, vous devez accepter les conditions suivantes :"},
    {42455, "Les informations que vous allez récupérer sont à usage strictement personnel et ne peuvent être "
            "diffusées ni commercialisées."},
    {42456, "Pendant la récupération des données, votre ordinateur affichera la page d'accueil du site."},
    {42457, "Lisez et conformez-vous aux conditions définies par le fournisseur d'informations."},
    {42458, "Si vous acceptez ces conditions, cliquez sur Suite pour vous connecter..."},
    {42459, "devises.txt"},
    {42460, "Mise à jour des devises"},
    {42461, "Mise à jour terminée..."},
    {42462, "Pour voir la liste des devises, cliquez sur le bouton Fin sinon sur le bouton Quitter."},
    {42463, "Mise à jour des devises"},
    {42464, "Un problème est intervenu lors de la mise à jour de vos devises :"},
};

} // namespace

// Hands out the entries as stored: a marker such as ^1 in 35944 is still in the text and has to be
// replaced by whoever uses it.
std::span<const StringTableEntry> ScheduleStrings()
{
    // No text is copied; the span refers to the constant array, whose entries point to string
    // literals that live as long as the program.
    return kScheduleStrings;
}
