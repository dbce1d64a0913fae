#include "resources/MenuResources.h"

#include <algorithm>

namespace {

// The graph window's menu "Graphique".
constexpr MenuItemResource kGraphItems[] = {
    {910, "Courbes\tCtrl+1"},
    {911, "Aires\tCtrl+2"},
    {912, "Points\tCtrl+3"},
    {913, "Points liés\tCtrl+4"},
    {914, "Histogrammes\tCtrl+5"},
    {915, "Secteurs\tCtrl+6"},
    {0, ""},
    {920, "Grille\tCtrl+G"},
    {921, "Légende\tCtrl+L"},
    {922, "Tableau des valeurs\tCtrl+T"},
    {923, "Couleurs automatiques\tCtrl+J"},
    {0, ""},
    {924, "Afficher les montants\tCtrl+M"},
    {925, "Montants en pourcentage\tCtrl+B"},
};
constexpr MenuPopupResource kGraphMenu[] = {{"Graphique", kGraphItems}};

// The print preview window's menus.
constexpr MenuItemResource kPreviewFileItems[] = {
    {57604, "Enregistrer sous..."},
    {57605, "Mise en page..."},
    {57607, "Imprimer...\tCtrl+P"},
};
constexpr MenuItemResource kPreviewItems[] = {
    {931, "Première page"},
    {932, "Dernière page"},
    {933, "Page précédente"},
    {934, "Page suivante"},
    {0, ""},
    {935, "Zoom avant\tCtrl++Flêche haut"},
    {936, "Zoom arrière\tCtrl++Flêche bas"},
    {0, ""},
    {937, "200 %\tCtrl+2"},
    {938, "100 %\tCtrl+1"},
    {939, "50 %\tCtrl+5"},
    {940, "25 %\tCtrl+4"},
};
constexpr MenuPopupResource kPreviewMenu[] = {{"Fichier", kPreviewFileItems}, {"Aperçu", kPreviewItems}};

constexpr MenuResource kMenus[] = {
    {301, kGraphMenu},
    {302, kPreviewMenu},
};

constexpr uint16_t kKeyUp = 0x26;
constexpr uint16_t kKeyDown = 0x28;
constexpr uint16_t kKeyPad1 = 0x61;

constexpr AcceleratorResource kGraphKeys[] = {
    {'1', kAccelControl, 910},          {'2', kAccelControl, 911},
    {'3', kAccelControl, 912},          {'4', kAccelControl, 913},
    {'5', kAccelControl, 914},          {'6', kAccelControl, 915},
    {kKeyPad1, kAccelControl, 910},     {kKeyPad1 + 1, kAccelControl, 911},
    {kKeyPad1 + 2, kAccelControl, 912}, {kKeyPad1 + 3, kAccelControl, 913},
    {kKeyPad1 + 4, kAccelControl, 914}, {kKeyPad1 + 5, kAccelControl, 915},
    {'G', kAccelControl, 920},          {'L', kAccelControl, 921},
    {'T', kAccelControl, 922},          {'J', kAccelControl, 923},
    {'M', kAccelControl, 924},          {'B', kAccelControl, 925},
};

constexpr AcceleratorResource kPreviewKeys[] = {
    {kKeyUp, kAccelControl, 935}, {kKeyDown, kAccelControl, 936}, {'2', kAccelControl, 937},
    {'1', kAccelControl, 938},    {'5', kAccelControl, 939},      {'4', kAccelControl, 940},
    {'P', kAccelControl, 57607},
};

constexpr AcceleratorTable kAccelerators[] = {
    {301, kGraphKeys},
    {302, kPreviewKeys},
};

} // namespace

std::span<const MenuResource> ProgramMenus()
{
    return kMenus;
}

std::span<const AcceleratorTable> ProgramAccelerators()
{
    return kAccelerators;
}

const MenuResource* FindMenuResource(int16_t id)
{
    const auto it = std::find_if(std::begin(kMenus), std::end(kMenus),
                                 [id](const MenuResource& m) { return m.id == id; });
    return it == std::end(kMenus) ? nullptr : &*it;
}

const AcceleratorTable* FindAcceleratorTable(int16_t id)
{
    const auto it = std::find_if(std::begin(kAccelerators), std::end(kAccelerators),
                                 [id](const AcceleratorTable& table) { return table.id == id; });
    return it == std::end(kAccelerators) ? nullptr : &*it;
}

int32_t FindAcceleratorCommand(int16_t tableId, uint16_t virtualKey, uint16_t modifiers)
{
    const AcceleratorTable* table = FindAcceleratorTable(tableId);
    if (!table)
        return 0;
    for (const AcceleratorResource& entry : table->entries)
        if (entry.virtualKey == virtualKey && entry.modifiers == modifiers)
            return entry.command;
    return 0;
}
