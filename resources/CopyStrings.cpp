/*
 * Keeps the French texts for copying, backing up and converting a group of accounts and for
 * sending its balances in one constant table of number and text pairs, and gives it out as a
 * read-only span. Finding a number and filling the ^1 and ^2 marks are left to the callers. The
 * number is the only link between a text and its use, so it has to keep its meaning when the
 * wording changes. A sentence split over two source lines is joined by the compiler without a
 * space, which is why the first half ends with one.
 */
#include "resources/StringTable.h"

namespace {

// The group's copies, backups, currency conversions and the sending of balances, in ascending
// order of number.
constexpr StringTableEntry kCopyStrings[] = {
    {35132, "Impossible de trouver le compte ^1 !"},
    {35377, "Nom du dossier de sauvegarde :"},
    {35378, "Convertir en devise :"},
    {36002, "Sauvegarde du ^2"},
    {40608, "Changer de devise de référence..."},
    {42411, " ["},
    {42412, " ["},
    {42438, "Temp"},
    {42470, "Sauvegardes"},
    {42471, "Sauvegarde automatique : Impossible d'obtenir le dossier Utilisateur !"},
    {42472, "Sauvegarde automatique : Impossible d'obtenir le dossier Sauvegardes !"},
    {42473, "Sauvegarde automatique : Impossible de créer le dossier de sauvegarde du jour !"},
    {42474, "Sauvegarde automatique : Une sauvegarde pour ce jour existe déjà !"},
    {42475, "Une erreur est intervenue lors de la sauvegarde automatique."},
    {42476, "Soldes au ^1 :"},
    {42477, "B="},
    {42478, "R="},
    {42479, "F="},
    {42480, "E="},
    {42490, "Sauvegarde : ces comptes n'ont pas pu être copiés : ^1"},
    {42501, "Assistant de changement de devise de référence"},
    {42502, "Changement de devise de référence"},
    {42503, "Cet assistant va vous permettre de changer la devise de référence du groupe de comptes. "
            "Sélectionnez la nouvelle devise dans la liste ci-dessous."},
    {42504, "Rq : Si vous êtes dans la zone Euro, vous devez impérativement choisir l'Euro (EUR)."},
    {42505, "Utiliser le groupe de comptes converti"},
    {42506, "Pour convertir les comptes, vous devrez les ouvrir les uns après les autres et utiliser la "
            "commande \"Convertir en devise\"."},
    {42801, "Envoyer les soldes"},
    {42802, "Où que vous soyez, gardez un oeil sur vos soldes !"},
    {42803, "Cette fonction vous permet d'envoyer les soldes de vos comptes sur votre téléphone mobile ou "
            "votre organiseur personnel."},
    {42804, "Quel moyen souhaitez vous utiliser :"},
    {42805, "Envoi par email"},
    {42806, "Envoi par une fiche du Carnet d'adresses (AddressBook)"},
    {42807, "Envoi par une tâche du calendrier (iCal)"},
    {42808, "Cliquez sur Suite pour continuer..."},
    {42809, "Le répertoire a été mis à jour avec succès."},
    {42810, "Un contact a été créé ou mis à jour, vous pouvez synchroniser votre téléphone ou PDA."},
    {42811, "Vous pouvez automatiquement mettre à jour le répertoire à la fermeture des comptes :"},
    {42812, "Mise à jour automatique du répertoire"},
    {42813, "Erreur lors de la mise à jour du répertoire !"},
    {42814, "Un contact portant le nom du groupe de comptes n'a pu être créé ou mis à jour."},
    {42815, "Le calendrier a été mis à jour avec succès."},
    {42816, "Une tâche a été créée ou mise à jour dans votre calendrier, vous pouvez synchroniser votre "
            "téléphone ou PDA."},
    {42817, "Vous pouvez automatiquement mettre à jour le calendrier à la fermeture des comptes :"},
    {42818, "Mise à jour automatique du calendrier"},
    {42819, "Erreur lors de la mise à jour du calendrier !"},
    {42820, "Impossible de mettre à jour un calendrier portant le nom du groupe de comptes."},
    {42821, "Envoi des soldes par email"},
    {42822, "Veuillez indiquer les informations suivantes :"},
    {42823, "Adresse email :"},
    {42824, "Serveur SMTP :"},
    {42825, "Cliquez sur Suite pour envoyer l'email..."},
    {42826, "L'email a été envoyé avec succès."},
    {42827, "Vous pouvez envoyer vos soldes automatiquement à intervalle régulier."},
    {42828, "Envoyer les soldes automatiquement :"},
    {42829, "Prochaine date le"},
    {42830, "puis tous les"},
    {42831, "jours."},
    {42832, "Une erreur est intervenue lors de l'envoi de l'email !"},
    {42834, "Les prochaines fois, appelez cette commande en maintenant la touche Majuscule enfoncée, vous "
            "enverrez vos soldes sans passer par cet assistant."},
    {42840, "Le programme xdg-email (paquet xdg-utils) n'est pas installé : impossible de transmettre "
            "l'email à votre messagerie !"},
    {42841, "Aucun programme de messagerie n'a pu être lancé. Installez-en un (Thunderbird, Evolution...) "
            "et choisissez-le pour les liens mailto: (xdg-mime default thunderbird.desktop "
            "x-scheme-handler/mailto)."},
    {49030, "Impossible de copier un groupe de comptes sur lui-même ou sur un groupe ouvert !"},
};

} // namespace

// Rows are told apart by number, never by text: 42411 and 42412 both hold " [", whose leading
// space lets it follow a name directly. The marks are part of the contract with the callers too.
// Row 36002 has ^2 and no ^1, so the value it shows has to be given as the second one, and
// renumbering the mark would change what appears.
std::span<const StringTableEntry> CopyStrings()
{
    // The span takes its length from the array, so a new row needs no count to be updated; it only
    // has to go in at its place in the ascending order. The array has static storage, so the span
    // and the rows behind it stay valid for the whole run.
    return kCopyStrings;
}
