#include "resources/StringTable.h"

namespace {

// The account's properties window and command actions, in ascending order of number.
constexpr StringTableEntry kAccountWindowStrings[] = {
    // 351: errors of the account document
    {35116, "Une erreur s'est produite lors du changement de date limite d'historique !"},

    // 353: questions of the account's actions
    {35364, "Nom de la sauvegarde :"},
    {35365, "Entrez la date d'historique de travail :"},
    {35366, "Changer la date actuelle (^1) par :"},
    {35367, "La date d'historique a été modifiée au ^1."},
    {35368, "La date d'historique a été supprimée."},

    // 360: names of copies
    {36001, "^1 - Copie"},

    // 371: titles of the panes of an account's properties
    {37101, "Vos coordonnées..."},
    {37102, "Préférences du compte..."},
    {37103, "Informations sur votre banque..."},
    {37104, "Les catégories du compte (alimentation, vestimentaire)..."},
    {37105, "Les affectations du compte (Madame, Monsieur, Voiture)..."},
    {37106, "Les chéquiers du compte..."},
    {37107, "Les modes de paiement du compte..."},
    {37108, "Les titres du compte..."},
    {37109, "Dictionnaire du compte..."},
    {37110, "Les opérations automatiques du compte..."},
    {37111, "Les opérations prédéfinies du compte..."},
    {37112, "Les sous-opérations prédéfinies du compte..."},
    {37113, "Préférences du module Liste..."},
    {37114, "Préférences du module Internet..."},
    {37115, "Libellés bancaires mémorisés..."},
    {37116, "Sélections mémorisées du compte..."},
    {37117, "Les comptes de destination des virements..."},
    {37118, "Préférences de l'échéancier pour ce compte..."},
    {37119, "Vos feuilles de filtres et leurs filtres associés..."},

    // 375: titles of detail windows
    {37515, "personnalisé"},

    // 399: letter variables
    {39901, "BANQUE"},
    {39902, "BIC"},
    {39903, "RIB"},
    {39904, "ETABL"},
    {39905, "GUICH"},
    {39906, "NOCOMPTE"},
    {39907, "CL"},
    {39908, "IBAN"},
    {39909, "BQADRESSE"},
    {39910, "BQCP"},
    {39911, "BQVILLE"},
    {39912, "BQCONTACT"},
    {39913, "BQFONCTION"},
    {39914, "BQTEL"},
    {39915, "SOCIETE"},
    {39916, "PRENOM"},
    {39917, "NOM"},
    {39918, "ADRESSE1"},
    {39919, "ADRESSE2"},
    {39920, "ADRESSE3"},
    {39921, "ADRESSE4"},
    {39922, "VILLE"},
    {39923, "TEL"},
    {39924, "FAX"},
    {39925, "EMAIL"},
    {39926, "DATE"},

    // 407: titles and menu texts of the account's commands
    {40712, "Détail"},
    {40713, "Convertir en devise..."},

    // 429: suffixes of converted and temporary copies
    {42941, " ["},
    {42942, " ["},
    {42943, " [Temp]"},
};

} // namespace

std::span<const StringTableEntry> AccountWindowStrings()
{
    return kAccountWindowStrings;
}
