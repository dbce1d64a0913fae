#include "resources/StringTable.h"

namespace {

// The account document's texts, in ascending order of number.
constexpr StringTableEntry kAccountStrings[] = {
    // 351: errors of the account document
    {35111, "Impossible d'ouvrir cette version de compte !"},
    {35112, "Problème de lecture du compte !"},
    {35115, "Erreur de format de fichier de mise à jour des cours !"},
    {35131, "Problème rencontré lors de la copie du compte !"},

    // 353: questions and titles of the account document
    {35305, "Le chéquier ^1 est terminé, souhaitez-vous saisir un nouveau chéquier ?"},
    {35312, "Indiquez où se trouve le compte de l'année précédente ?"},
    {35328, "Le compte est endommagé, le réparer ?"},
    {35332, "Créer l'opération \"^1\" dans le compte ^2 ?"},
    {35333, "Mettre à jour l'opération \"^1\" dans le compte ^2 ?"},
    {35334, "Supprimer l'opération \"^1\" dans le compte ^2 ?"},
    {35335, "Convertir en engagé l'opération \"^1\" dans le compte ^2 ?"},
    {35336, "Poster un événement de création de \"^1\" dans le compte \"^2\" ?"},
    {35337, "Poster un événement de modification de \"^1\" dans le compte \"^2\" ?"},
    {35338, "Poster un événement de suppression de \"^1\" dans le compte \"^2\" ?"},
    {35339, "Poster un événement de conversion en engagé de \"^1\" dans le compte \"^2\" ?"},
    {35362, "Sélectionnez un contact..."},
    {35363, "Fichier de mise à jour des cours"},
    {35379, "Ouverture du compte..."},
    {35394, "Import du fichier de transfert..."},
    {35399, "Aucun groupe de comptes n'est ouvert : ouvrez un groupe pour importer ou exporter un compte."},

    // 367: the account's formula functions
    {36702, "NombreOp||Nombre total d'opérations"},
    {36703, "SoldeEnBanque||Solde en banque"},
    {36704, "SoldeReel||Solde réel"},
    {36705, "SoldeFinal||Solde final"},

    // 368: the account's formula variables
    {36801, "Banque|Nom de la banque|true"},
    {36802, "Compte|Nom du compte|true"},
    {36803, "NoCompte|No du compte|true"},

    // 374: texts of the account windows
    {37451, "Créer l'opération automatique \"^1\" en prévu"},
    {37452, "Créer l'opération automatique \"^1\" en engagé"},
    {37453, "Convertir l'opération automatique \"^1\" de prévu en engagé"},
    {37454, "Créer l'opération de virement \"^1\""},
    {37455, "Modifier l'opération de virement \"^1\""},
    {37456, "Supprimer l'opération de virement \"^1\""},
    {37457, "Convertir l'opération de virement \"^1\" de prévu en engagé"},
    {37459, "Activé"},
    {37460, "Reporté"},
    {37461, "Supprimé"},
    {37471, "Moyenne"},
    {37472, "Objectif"},
    {37473, "Ecart"},
    {37474, "Contact ^1 :"},
    {37475, "Mise à jour du cours des titres"},
    {37499, "Montant de : ^1 ?"},

    // 377: the password prompt
    {37701, "Mot de passe pour ^1 :"},
    {37702, "Mauvais mot de passe, deuxième essai :"},
    {37703, "Mot de passe incorrect !"},

    // 429: names of stored records and numbers of the bank contacts
    {42934, "Internet"},
    {42935, "PalmOS"},
    {42940, "???????"},
    {42944, "1"},
    {42945, "2"},
    {42946, "3"},
    {42947, ")/"},
    {42948, ")/"},
    {42949, ")/"},
    // A block of the account's transfer text none of whose names is a field of the program.
    {42950, "Le fichier n'a pas été importé : un bloc de données, qui commence par «\u00A0^1\u00A0», ne "
            "nomme aucun champ connu (le texte a-t-il été enregistré dans un autre codage que celui de son "
            "en-tête ?)."},
    {42951, "Le contenu ou la version de ce fichier ne correspondent pas à ce qui est attendu."},
    {42952, "Import du compte terminé."},
    {42953, "Problème rencontré lors de l'import du compte."},
    // A transfer text into an account that holds operations, in a currency the group lacks.
    {42970, "Le fichier n'a pas été importé : ses montants sont en ^1, une devise que le groupe ne "
            "connaît pas, et le compte garde sa devise. Ajoutez cette devise au groupe avec son cours, "
            "puis importez le fichier à nouveau."},

    // 431: names of the account's member records in its PREF set
    {43101, "Banque"},
    {43102, "DefaultValues"},
    {43103, "UserAddress"},
    {43104, "Liste"},
    {43105, "Bilan"},
    {43106, "Filtres"},
    {43107, "Trésorerie"},
    {43108, "Portefeuille"},
    {43109, "Internet"},
    {43110, "Notes"},

    // 490: creating and copying account files
    {49001, "Impossible de créer le compte, un fichier ^1.RSC existe déjà !"},
    {49010, "Le compte a atteint le nombre maximal d'opérations !"},
    {49011, "Impossible de copier un compte sur lui-même ou sur un compte ouvert !"},
    {49012, "Formules trop longues pour être converties, laissées telles quelles : ^1"},
    {49013, "Le fichier du compte « ^1 » a été raccourci pendant que le compte était ouvert (disque plein "
            "?) : plus rien n'y est écrit. Fermez le compte, puis rouvrez-le pour le réparer."},
    {49014,
     "Le compte «\u00A0^1\u00A0» ne peut pas être ouvert : son fichier ^2.RSC, qui garde ses "
     "catégories, ses modes de paiement et ses autres listes, n'est pas à côté de lui dans son dossier."},
    {49015, "Le fichier «\u00A0^1\u00A0» est vide : ce n'est pas un compte, ou son contenu a été perdu. Un "
            "compte est un fichier .CPT avec son fichier .RSC."},
    {49040,
     "Le compte «\u00A0^1\u00A0» a été remplacé ou supprimé par un autre programme : votre saisie est "
     "gardée dans «\u00A0^2\u00A0». Rouvrez-le, puis Fichier > Importer… de ce fichier pour la reprendre."},
    // The same when the command met goes on refused (another account's files): the pair holds what
    // the account held before it.
    {49082,
     "Le compte «\u00A0^1\u00A0» a été remplacé ou supprimé par un autre programme : ce qu'il tenait avant "
     "la commande est gardé dans «\u00A0^2\u00A0». Rouvrez-le, puis Fichier > Importer… de ce fichier."},
    {49041, "^1 (conservé)"},
    {49042, "le fichier «\u00A0^1\u00A0» a été remplacé ou supprimé par un autre programme"},
    {49043, "le fichier «\u00A0^1\u00A0» a été raccourci par un autre programme"},
    {49044, "le fichier «\u00A0^1\u00A0» a été mis en lecture seule"},
    {49045, "Rien n'a été écrit à la fermeture : ^1."},
    // An open file another program wrote into in place (another version copied over it, or touched).
    {49079,
     "le fichier «\u00A0^1\u00A0» a été récrit ou daté sur place par un autre programme, et laissé tel "
     "quel"},
    // A file the program must write, on a read-only disk or folder, or itself read-only.
    {49070,
     "Le fichier «\u00A0^1\u00A0» est en lecture seule (son disque, son dossier ou lui-même) : le "
     "programme doit y écrire et ne l'a pas ouvert. Copiez-le dans un dossier où vous pouvez écrire, puis "
     "ouvrez la copie."},
    // A file whose whole path, folder included, is longer than the 255 characters a path holds.
    {49071,
     "Le chemin du fichier «\u00A0^1\u00A0» est trop long : avec son dossier, il dépasse 255 caractères. "
     "Choisissez un nom plus court, ou un dossier moins profond."},
    // An account asked to open whose file is no longer there: never made again, empty.
    {49072,
     "Le compte «\u00A0^1\u00A0» n'est pas ouvert : son fichier n'est plus à sa place (supprimé ou déplacé "
     "par un autre programme). Rien n'a été créé à sa place."},
    // The folder of an open account renamed, moved or removed by another program.
    {49073,
     "Le dossier «\u00A0^1\u00A0» du compte «\u00A0^2\u00A0» n'est plus là (renommé ou supprimé par un "
     "autre programme) : la saisie n'est pas enregistrée. Remettez-le en place, puis rouvrez le compte."},
    // A file handed to the program whose name the program's characters cannot name as that very file.
    {49080,
     "Le fichier «\u00A0^1\u00A0» n'est pas ouvert : le programme ne peut pas écrire son nom tel quel "
     "(caractères non pris en charge, ou un autre fichier du dossier s'écrit comme lui). Renommez-le."},
    // The import of what an account kept aside (its own identity): what it took, and that it took nothing.
    {49074, "«\u00A0^1\u00A0», gardé à part par ce compte : ^2 opération(s) reprise(s), ^3 modifiée(s), ^4 "
            "supprimée(s)."},
    {49083, "«\u00A0^1\u00A0», gardé à part : ^2 opération(s) reprise(s), ^3 modifiée(s), ^4 supprimée(s), "
            "notes reprises."},
    // A currency the group did not know, added for an account, whose rate was not given.
    {49084, "Le taux de la devise «\u00A0^1\u00A0» du compte «\u00A0^2\u00A0» n'a pas été donné : ses "
            "montants sont comptés un pour un dans le groupe jusqu'à ce qu'il le soit (Groupe > "
            "Préférences… > Devises)."},
    // An account opened outside the group in a currency the group does not know.
    {49085, "La devise «\u00A0^1\u00A0» du compte «\u00A0^2\u00A0» n'est pas une devise du groupe : ses "
            "montants y comptent un pour un jusqu'à ce qu'il y soit ajouté (Compte > Ajouter au groupe de "
            "comptes)."},
    {49075,
     "«\u00A0^1\u00A0», gardé à part par ce compte, ne tient rien qu'il n'ait déjà : rien n'a été importé."},
    {49016, "Une commande faite dans le compte «\u00A0^1\u00A0» a été interrompue par un arrêt du programme "
            "après avoir été enregistrée : elle a été menée à son terme."},
    {49017, "Une commande faite dans le compte «\u00A0^1\u00A0» a été interrompue par un arrêt du programme "
            "avant d'être enregistrée : le compte est tel qu'il était avant elle."},
    // A stored command whose files were put back from a backup (or replaced) between the stop and
    // the opening: none of it written, its journal kept aside.
    {49027,
     "Commande interrompue dans «\u00A0^1\u00A0» : les fichiers de «\u00A0^2\u00A0» ont été remplacés, rien "
     "n'en est écrit. Journal gardé : «\u00A0^3\u00A0»."},
    {49021, "La commande n'a pas été enregistrée : ^1. Les comptes sont tels qu'ils étaient avant elle."},
    {49022, "le disque du compte «\u00A0^1\u00A0» est plein"},
    {49023, "le compte «\u00A0^1\u00A0» est ouvert par un autre programme"},
    {49024, "le disque du compte «\u00A0^1\u00A0» a répondu par l'erreur ^2"},
    {49025, "La commande est enregistrée, mais n'a pas pu être écrite dans les fichiers : ^1. Elle y sera "
            "écrite à la prochaine ouverture du compte."},
    // The same two, naming the command as its menu does.
    {49031, "La commande «\u00A0^2\u00A0» n'a pas été enregistrée : ^1. Les comptes sont tels qu'ils étaient "
            "avant elle."},
    {49032,
     "La commande «\u00A0^2\u00A0» est enregistrée, mais n'a pas pu être écrite dans les fichiers : ^1. "
     "Elle y sera écrite à la prochaine ouverture du compte."},
    // The causes of 49022 to 49024 when the file that refused is the group's.
    {49034, "le disque du groupe de comptes «\u00A0^1\u00A0» est plein"},
    {49035, "le groupe de comptes «\u00A0^1\u00A0» est ouvert par un autre programme"},
    {49036, "le disque du groupe de comptes «\u00A0^1\u00A0» a répondu par l'erreur ^2"},
    // The cause of 49021/49031 while a stored command waits to be written on a full disk.
    {49037, "le disque du compte «\u00A0^1\u00A0» est plein, et la commande précédente attend encore d'y "
            "être écrite. Faites de la place sur ce disque, puis recommencez : elle sera écrite d'abord"},
    // The causes said in words for every file: a read-only file (error 5) and a disk that failed
    // the write (1117), for an account and a group; the causes of a file of no document (a
    // printed PDF, an export).
    {49046, "le compte «\u00A0^1\u00A0» est en lecture seule"},
    {49047, "le disque du compte «\u00A0^1\u00A0» n'a pas pu écrire (erreur de lecture ou d'écriture)"},
    {49048, "le groupe de comptes «\u00A0^1\u00A0» est en lecture seule"},
    {49049,
     "le disque du groupe de comptes «\u00A0^1\u00A0» n'a pas pu écrire (erreur de lecture ou d'écriture)"},
    {49050, "le disque du fichier «\u00A0^1\u00A0» est plein"},
    {49051, "le fichier «\u00A0^1\u00A0» est ouvert par un autre programme"},
    {49052, "le fichier «\u00A0^1\u00A0» est en lecture seule"},
    {49053, "le disque du fichier «\u00A0^1\u00A0» n'a pas pu écrire (erreur de lecture ou d'écriture)"},
    {49054, "le disque du fichier «\u00A0^1\u00A0» a répondu par l'erreur ^2"},
    // A file shared in its folder whose owner, group and mode its new version could not be given.
    {49076, "le compte «\u00A0^1\u00A0» appartient à un autre utilisateur ou groupe, que sa nouvelle version "
            "ne pourrait pas garder : ceux qui le partagent ne l'ouvriraient plus"},
    {49077,
     "le groupe de comptes «\u00A0^1\u00A0» appartient à un autre utilisateur ou groupe, que sa nouvelle "
     "version ne pourrait pas garder : ceux qui le partagent ne l'ouvriraient plus"},
    {49078,
     "le fichier «\u00A0^1\u00A0» appartient à un autre utilisateur ou groupe, que sa nouvelle version "
     "ne pourrait pas garder : ceux qui le partagent ne l'ouvriraient plus"},
    // A file written whole or not at all (a print to PDF, an export) that could not be.
    {49055, "Rien n'a été écrit : ^1. Aucun fichier incomplet n'a été laissé."},
    {49059, "Ce qui était demandé n'a pas pu être fait : ^1."},
    // A change written outside any command (a note's text, a budget cell, a colour, a window's
    // place) that the files did not take, and one its file keeps to finish at the next opening.
    {49060, "La modification n'a pas été enregistrée : ^1."},
    {49061, "La modification est gardée, mais n'a pas pu être écrite dans les fichiers : ^1. Elle y sera "
            "écrite à la prochaine ouverture."},
    // The settings the program keeps as windows move and documents close (windows' places,
    // columns and page setups, the modules' and the group's options) that the files did not take:
    // no change of the person's is lost with them.
    {49062, "Les réglages des fenêtres et des options (place, colonnes, mise en page) n'ont pas été "
            "enregistrés : ^1."},
    {49063, "Les réglages des fenêtres et des options sont gardés, mais n'ont pas pu être écrits dans les "
            "fichiers : ^1. Ils y seront écrits à la prochaine ouverture."},
    // A backup of the group (a folder) that could not be made whole: removed whole, said once.
    {49067, "La sauvegarde n'a pas été faite : ^1. Rien n'en a été laissé."},
    // A backup asked under the name of a folder or file already there: nothing is written.
    {49068,
     "La sauvegarde «\u00A0^1\u00A0» n'a pas été faite : un dossier ou un fichier de ce nom existe déjà à "
     "cet endroit. Choisissez un autre nom."},
    // A note whose window closes while the disk refuses its text.
    {49056,
     "La note «\u00A0^2\u00A0» n'est pas enregistrée à la fermeture : ^1. Ce qui y a été tapé depuis n'est "
     "pas gardé."},
    // A note window the person closes while the disk refuses its text: it stays open.
    {49064, "La note «\u00A0^2\u00A0» n'est pas enregistrée : ^1. Elle reste ouverte avec son texte ; "
            "refermez-la plus tard."},
    // A note whose account could not be read again from its files: it waits for its next opening.
    {49065,
     "La note «\u00A0^2\u00A0» n'est pas enregistrée : le compte «\u00A0^1\u00A0» n'a pas pu être relu. "
     "Elle reste ouverte avec son texte ; rouvrez le compte pour l'y enregistrer."},
    {49066,
     "La note «\u00A0^2\u00A0» n'est pas gardée : le compte «\u00A0^1\u00A0» n'a pas été rouvert avant la "
     "fermeture de son groupe."},
    // An account or a group whose making the disk refused: none of its files is left.
    {49057, "Le compte «\u00A0^2\u00A0» n'a pas été créé : ^1. Aucun de ses fichiers n'a été laissé."},
    {49058,
     "Le groupe de comptes «\u00A0^2\u00A0» n'a pas été créé : ^1. Aucun de ses fichiers n'a été laissé."},
    // An account whose opening meets a full disk.
    {49033,
     "Le compte «\u00A0^1\u00A0» n'est pas ouvert : le disque qui le contient est plein. Faites-y de la "
     "place, puis ouvrez-le de nouveau."},
    // A pair written beside a file of another document of the same name, refused before any write.
    {49028, "«\u00A0^2\u00A0» n'est pas écrit : le fichier «\u00A0^1\u00A0», à côté, appartient à un autre "
            "groupe de comptes ou compte du même nom, qui le perdrait. Choisissez un autre nom."},
    // An account's pair read (the register's import) beside a group of its name.
    {49029, "«\u00A0^2\u00A0» n'est pas lu : le fichier «\u00A0^1\u00A0», à côté, appartient au groupe de "
            "comptes du même nom, pas à ce compte. Rien n'a été importé."},
};

} // namespace

std::span<const StringTableEntry> AccountStrings()
{
    return kAccountStrings;
}
