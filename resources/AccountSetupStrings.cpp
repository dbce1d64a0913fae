/*
 * Supplies a fixed table of numbered French texts and hands it out as a read-only view, so code
 * elsewhere can go from a number to its wording. The rows are built at compile time and sit in an
 * unnamed namespace, which leaves the accessor at the end as the way to reach them. The number is
 * a row's identity, and several rows repeat one text under different numbers: 43411, 43414 and
 * 43417 read alike, so rewording one leaves the other two as they were. Step totals such as "sur
 * 11" are plain text, so adding a step means editing each title that carries the total.
 */
#include "resources/StringTable.h"

namespace {

// The texts of the new-account assistant, the account set-up assistant and the account's
// settings panes, in ascending order of number.
constexpr StringTableEntry kAccountSetupStrings[] = {
    // 353: the "Compte" pane's question
    {35383, "Souhaitez-vous réellement couper le lien avec ^1 ?"},

    // 374: the "Compte" pane's linked balances
    {37477, "Reports liés avec : ^1"},

    // 377: the password change
    {37704, "Veuillez entrer le mot de passe actuel :"},
    {37705, "Veuillez entrer le nouveau mot de passe :"},
    {37706, "Veuillez confirmer le mot de passe :"},
    {37707, "Les mots de passe sont différents. Le nouveau mot de passe ne sera pas pris en compte."},
    {37708, "Le compte sera protégé par mot de passe. Il vous sera demandé à chaque ouverture."},
    {37709, "Attention, votre compte ne sera pas ou plus protégé par mot de passe."},

    // 434: the new-account assistant
    {43401, "Assistant de création de Compte"},
    {43402, "Bienvenue dans l'assistant de création de compte"},
    {43403, "Cet assistant va vous permettre de créer, puis de paramétrer facilement et rapidement votre "
            "compte. Pour continuer, cliquez sur Suite..."},
    {43404, "Étape 1 sur 2 : Choix du type d'assistance..."},
    {43405, "Indiquez si vous souhaitez créer un compte vide, faire appel à l'assistant de paramétrage, ou "
            "directement créer à partir d'un modèle de compte :"},
    {43406, "Compte vide"},
    {43407, "Compte vide avec assistance de paramétrage"},
    {43408, "Compte basé sur un modèle :"},
    {43409, "Étape 2 sur 2 : Création du compte..."},
    {43410, "Pour terminer, cliquez sur Suite. Vous pourrez alors utiliser votre nouveau compte..."},
    {43411, "Ajouter le nouveau compte au groupe actif"},
    {43412, "Étape 2 sur 2 : Création du compte..."},
    {43413, "Pour terminer, cliquez sur Suite. Après création du compte, vous allez le paramétrer..."},
    {43414, "Ajouter le nouveau compte au groupe actif"},
    {43415, "Étape 2 sur 2 : Création du compte..."},
    {43416, "Pour continuer, cliquez sur Suite. Après copie du modèle, vous pourrez utiliser votre nouveau "
            "compte..."},
    {43417, "Ajouter le nouveau compte au groupe actif"},

    // 434: the account set-up assistant
    {43418, "Assistant de paramétrage de Compte"},
    {43419, "Bienvenue dans l'assistant de paramétrage"},
    {43420, "Cet assistant va vous permettre de paramétrer facilement et rapidement votre compte. Pour "
            "continuer, cliquez sur Suite..."},
    {43421, "Étape 1 sur 11 : Dites moi qui vous êtes..."},
    {43422, "Pour saisir vos coordonnées qui vont servir à l'édition de relevés d'identité bancaire (RIB) et "
            "des courriers, cliquez sur le bouton ci-dessous..."},
    {43423, "Définir ses coordonnées..."},
    {43424, "Note : si vous avez déjà défini vos coordonnées dans le groupe de comptes, vous pouvez les "
            "récupérer en cliquant sur le bouton \"Copier à partir du groupe\"."},
    {43425, "Étape 2 sur 11 : Paramètres du compte..."},
    {43426, "Ces informations définissent la nature du compte..."},
    {43427, "Paramètres du compte..."},
    {43428, "Vous allez cliquer sur le bouton ci-dessous et renseigner les informations suivantes dans la "
            "partie supérieure du panneau de Préférences :"},
    {43429, "* Type : type du compte (chèque, épargne, patrimoine...)"},
    {43430, "* Devise : devise du compte définie dans le groupe de comptes"},
    {43431, "* Mot de passe : protège votre compte par mot de passe"},
    {43432, "* Compte titres : s'il s'agit ou non d'un compte titres (SICAV, actions, etc)"},
    {43433, "Note : ne modifiez pas les reports, ils seront saisis à l'étape suivante."},
    {43434, "Étape 3 sur 11 : Montant du report..."},
    {43435, "Le report définit le solde du compte au moment de son ouverture."},
    {43436, "Mettre à zéro"},
    {43437, "Saisir..."},
    {43438, "Définir..."},
    {43439, "* Le report est nul (nouveau compte bancaire)..."},
    {43440, "* Vous connaissez la valeur du report ou il est lié au solde d'un compte antérieur..."},
    {43441, "* Vous connaissez le solde de votre dernier relevé bancaire..."},
    {43442, "Solde du compte au dernier relevé bancaire pointé ?"},
    {43443, "Le report du compte sera nul (nouveau compte bancaire)."},
    {43444, "Étape 4 sur 11 : Catégories"},
    {43445, "Les catégories (Alimentation, Vestimentaire...) vous permettront d'analyser vos dépenses. "
            "Sélectionnez un jeu et cliquez sur \"Ajouter les catégories...\"."},
    {43446, "Importer un jeu de catégories de la liste ci-dessous :"},
    {43447, "Reprendre les catégories du groupe de comptes"},
    {43448, "Voir..."},
    {43449, "Ajouter les catégories"},
    {43450, "Les catégories du groupe ont été ajoutées."},
    {43451, "Les catégories sélectionnées ont été importées."},
    {43452, "Étape 5 sur 11 : Affectations"},
    {43453, "Les affectations sont : Madame, Monsieur, Voiture, Maison, etc. Sélectionnez un jeu et cliquez "
            "sur \"Ajouter les affectations...\"."},
    {43454, "Importer un jeu d'affectations de la liste ci-dessous :"},
    {43455, "Reprendre les affectations du groupe de comptes"},
    {43456, "Voir..."},
    {43457, "Ajouter les affectations"},
    {43458, "Les affectations du groupe ont été ajoutées."},
    {43459, "Les affectations sélectionnées ont été importées."},
    {43460, "Étape 6 sur 11 : Chéquiers"},
    {43461, "Grâce aux chéquiers, le numéro de pièce de vos dépenses par chèque sera automatiquement saisi "
            "et incrémenté."},
    {43462, "Ajouter un chéquier..."},
    {43463, "Vous allez cliquer sur le bouton ci-dessous pour créer un chéquier et renseigner les "
            "informations suivantes avant de valider :"},
    {43464, "* N° premier chèque : n° du premier chèque de votre chéquier"},
    {43465, "* Nbre de chèques : nombre de chèques dans votre chéquier (25, 50, etc)"},
    {43466, "* N° prochain chèque : n° du prochain chèque disponible sur votre chéquier"},
    {43467, "Notes : pour un nouveau chéquier, N° du prochain chèque = N° du premier. Le préfixe (optionnel) "
            "sert à identifier votre chéquier (ex : 98A, 98B)."},
    {43468, "Chéquier"},
    {43469, "Étape 7 sur 11 : Modes de paiement"},
    {43470, "Exemples de modes : chèque, remise de chèques, carte bancaire, RIB, etc. Sélectionnez un jeu et "
            "cliquez sur \"Ajouter les modes...\"."},
    {43471, "Importer un jeu de modes de la liste ci-dessous :"},
    {43472, "Reprendre les modes du groupe de comptes"},
    {43473, "Voir..."},
    {43474, "Ajouter les modes"},
    {43475, "Les modes de paiement du groupe ont été ajoutés."},
    {43476, "Les modes de paiement sélectionnés ont été importés."},
    {43477, "Étape 8 sur 11 : Liaison chéquiers/mode Chèque"},
    {43478, "Vous allez indiquer le lien entre les modes de paiement et vos chéquiers..."},
    {43479, "Lier"},
    {43480, "Lier à la saisie"},
    {43481, "Liste de vos chéquiers :"},
    {43482, "Chéquier"},
    {43483, "Liste de vos modes de paiement :"},
    {43484, "Chèque"},
    {43485, "1) Sélectionnez un mode (\"Chèque\") et un chéquier et cliquez sur \"Lier\"."},
    {43486, "2) Ou sélectionnez seulement un mode et cliquez sur \"Lier à la saisie\" (le chéquier sera "
            "demandé lors de la saisie)."},
    {43487, "Le lien entre le mode ^1 et le chéquier ^2 est établi."},
    {43488, "Le chéquier à utiliser pour le mode ^1 sera demandé lors de la saisie."},
    {43489, "Étape 9 sur 11 : Opérations prédéfinies"},
    {43490, "Les opérations prédéfinies sont des modèles d'opérations qui permettent une saisie très rapide "
            "des dépenses courantes..."},
    {43491, "Ajouter les op. prédéfinies"},
    {43492, "Sélectionnez les opérations prédéfinies que vous souhaitez utiliser et cliquez sur le bouton "
            "ci-dessous."},
    {43493, "Les opération prédéfinies sélectionnées ont été ajoutées."},
    {43494, "Étape 10 sur 11 : Opérations automatiques"},
    {43495, "Les opérations automatiques génèrent, à votre place, les opérations régulières comme le loyer, "
            "le salaire, etc."},
    {43496, "Ajouter les op. automatiques"},
    {43497, "Sélectionnez les opérations automatiques que vous souhaitez utiliser et cliquez sur le bouton "
            "ci-dessous."},
    {43498, "Les opérations automatiques sélectionnées ont été ajoutées."},
    {43501, "Étape 11 sur 11 : C'est fini !"},
    {43502, "Votre compte est maintenant paramétré. Vous pouvez saisir vos opérations."},
    {43503, "Utilisez les opérations automatiques pour les opérations régulières et les opérations "
            "prédéfinies pour les opérations fréquentes."},
    {43504, "Le module Internet vous permet de pointer vos opérations rapidement et régulièrement grâce aux "
            "relevés sur Internet."},
    {43505, "Le module Trésorerie vous permet de suivre votre solde en banque, passé et à venir ou simulé."},
    {43506, "Enfin, le Bilan vous permet de connaître vos dépenses et vos revenus, mois par mois, catégorie "
            "par catégorie."},
    {43507, "Cliquez sur Fin pour quitter l'assistant de paramétrage."},

    // 446: the bank details copied
    {44603, "RIB : "},

    // 448: the account modules' own messages
    {44801, "Le compte \"^1\" est ouvert : fermez-le avant de le remplacer."},
    {44802, "Impossible de copier le modèle de compte \"^1\" : aucun compte n'a été créé."},
    {44803, "Le compte \"^1\" est un compte du groupe de comptes actif : il n'est pas remplacé. Choisissez un "
            "autre nom pour le nouveau compte."},
};

} // namespace

// Returns a view of the table, not a copy: the span holds a pointer and a length into an array
// with static storage, so it stays valid for the whole run and the caller has nothing to free. The
// array is constexpr, hence ready even for a call made while other static objects are still being
// initialised. Elements are const, so callers cannot alter a text through it. A row's position
// cannot be worked out from its number, because the numbering has gaps: 43498 is at index 105 and
// the next row, 43501, is at index 106. A lookup has to compare the numbers themselves.
std::span<const StringTableEntry> AccountSetupStrings()
{
    // The span takes its length from the array's type, so a row added or removed above changes the
    // size with no count to maintain; returning a bare pointer would lose that length. With the
    // present rows the size is 117, and 44803 is the last element, at index 116. Long texts do not
    // add elements, since adjacent literals inside one pair of braces are joined into a single
    // string with nothing inserted between them. That is why the first piece of 43403 ends with a
    // space after "votre": without it the text would read "votrecompte".
    return kAccountSetupStrings;
}
