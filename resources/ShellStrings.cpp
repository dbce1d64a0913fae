/*
 * Supplies the texts of the program's shell as one constant table, from the window title to the
 * default account names, and hands it to ProgramStringTables through a single function. Several
 * messages are built from two entries: a sentence with numbered markers, and a short fragment
 * worded to stand in one of them. The table holds just the pieces; choosing the fragment and
 * filling the markers is left to the code that uses them. Numbers rise but leave gaps, and the
 * first entry, 128, is index 28 of list 1, so an entry must be found by its number and not by its
 * position.
 */
#include "resources/StringTable.h"

namespace {

// The desktop program's texts: title, start-up, about box, new-group assistant, in ascending
// order of number.
constexpr StringTableEntry kShellStrings[] = {
    {128, "Virelle Personnel 2.0.7"},

    // 351: messages of the container
    {35106, "Vous devez ouvrir ou créer un groupe de comptes avant d'ouvrir ou de créer un compte !"},
    {35119, "Le groupe de comptes est déjà ouvert par une autre application !"},
    {35120, "Le compte est déjà ouvert par une autre application !"},
    {35129,
     "Afin de pouvoir activer l'environnement graphique, vous devez régler votre moniteur au minimum en "
     "800 x 600 !"},
    {35150, "Aucun modèle n'a été trouvé dans le dossier \"^1\". Placez-y un document modèle, puis "
            "recommencez."},
    {35156, "Le manuel d'utilisation est introuvable : le fichier «\u00A0^1\u00A0» manque dans le dossier "
            "«\u00A0^2\u00A0»."},
    {35157, "La documentation HTML est introuvable : la page «\u00A0^1\u00A0» manque dans le dossier "
            "«\u00A0^2\u00A0»."},
    {35158,
     "Aucune adresse web n'est réglée pour cette page : indiquez-la dans le réglage «\u00A0^1\u00A0» de la "
     "section [Web] du profil de Virelle (voir le README)."},
    {35159, "Le style des pages de documentation est vide : aucune page ne peut être ouverte."},

    // 358: names proposed
    {35801, "Mes comptes"},

    // 406: file dialog titles
    {40602, "Ouvrir un groupe de comptes"},

    // 419: the handheld sync assistant
    {41901, "Synchronisation assistant personnel"},
    {41902,
     "Lors de la dernière synchronisation, le compte «\u00A0^1\u00A0» (groupe «\u00A0^2\u00A0») n'a pas pu "
     "être ouvert : ^3 ; ses saisies restent sur l'assistant personnel."},
    {41903, "il est endommagé et ne peut pas être réparé"},
    {41904, "il est ouvert par une autre application"},
    {41905, "son fichier est introuvable"},
    {41906, "son mot de passe n'a pas été donné"},
    {41907, "erreur ^1"},
    {41908,
     "Lors de la dernière synchronisation, le compte «\u00A0^1\u00A0» (groupe «\u00A0^2\u00A0») était "
     "endommagé et a été réparé : ce que l'assistant en gardait y a été remis, le reste de la partie perdue "
     "est perdu."},
    {41909,
     "Virements à corriger après la réparation du compte «\u00A0^1\u00A0» : ^2 n'ont plus l'autre côté de "
     "leur virement."},
    {41910,
     "Après la réparation du compte «\u00A0^1\u00A0», ^2 n'ont pas été remises : le fichier, endommagé "
     "deux fois, ne dit plus si son solde les compte encore. Vérifiez le solde et saisissez-les de "
     "nouveau s'il y a lieu."},
    {41911,
     "Lors de la dernière synchronisation, le compte «\u00A0^1\u00A0» (groupe «\u00A0^2\u00A0») n'a pas pu "
     "enregistrer des saisies : ^3 ; elles restent sur l'assistant personnel."},
    {41912, "le disque est plein"},
    {41913, "il n'a plus de numéro d'opération libre"},
    {41914, "Saisies restées sur l'assistant personnel pour le compte «\u00A0^1\u00A0» : ^2."},
    {41915,
     "Lors de la dernière synchronisation, le fichier «\u00A0^1\u00A0» de la synchronisation n'a pas pu "
     "être lu ou écrit : ^2 ; elle s'est arrêtée, et les saisies de l'assistant personnel y restent pour la "
     "prochaine synchronisation."},
    {41916, "Lors de la dernière synchronisation, des modifications de l'assistant personnel n'ont pas été "
            "reportées : le compte «\u00A0^1\u00A0» (groupe «\u00A0^2\u00A0») ne contient plus ^3. "
            "Saisissez-les de nouveau s'il y a lieu."},

    // 422: the about box
    {42213, "Remerciements"},
    {42214, "Remerciements"},
    {42215, "Merci à tous ceux qui ont participé à cette version !"},
    {42216, "Plus particulièrement, je tiens à remercier :"},
    {42217, "Les premiers utilisateurs, pour leurs idées et leur patience,"},
    {42218, "et tous ceux qui ont signalé un problème ou proposé une amélioration."},
    {42219, ""},
    {42220, "Les graphistes qui ont dessiné les icônes et les écrans."},
    {42221, ""},
    {42222, ""},
    {42223, "Ainsi que :"},
    {42224, "Tous les testeurs (voir panneau suivant)."},
    {42225, "Toute l'équipe d'Kembrit (éditeur du logiciel)."},
    {42226, "Virelle est écrit et entretenu par son auteur."},
    {42227, "Remerciements"},
    {42228, "Les testeurs de cette version sont :"},
    {42235, "Les testeurs des versions précédentes,"},
    {42236, "les testeurs de cette version,"},
    {42237, "et un merci particulier au plus assidu d'entre eux."},
    {42241, "Merci à vous tous d'avoir répondu présent, et pour le temps"},
    {42242, "et l'énergie que vous avez consacrés à ce logiciel."},

    // 423: the new-accounts assistant's default accounts
    {42302, "Compte chèque Monsieur"},
    {42304, "Compte chèque Madame"},
    {42306, "Compte Epargne"},
    {42308, "Compte Titres"},
};

} // namespace

// The sync messages show how the pieces fit. In 41902, ^1 is the account, ^2 the group and ^3 the
// reason; 41903 to 41907 are worded as reasons, in lower case and without a full stop, because the
// sentence goes on after them. With 41904 it reads "n'a pas pu être ouvert : il est ouvert par une
// autre application ; ses saisies restent...". 41907 has a ^1 of its own, which is the error and
// not the account, so it needs filling before it goes into the sentence.
std::span<const StringTableEntry> ShellStrings()
{
    return kShellStrings;
}
