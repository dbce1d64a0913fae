// The menus, accelerator tables and toolbars of the module windows whose modules come later
// (balances, filters, cash flow, downloaded statements, budget, details, cross-tab reports,
// group securities), of the small note (303) and of the print preview's toolbar (302). Each menu
// is the shared menu frame with the module's own pop-up and its tail of "Edition".

#include "resources/FrameMenuResources.h"

#include <algorithm>
#include <deque>
#include <initializer_list>
#include <vector>

namespace {

using Items = std::initializer_list<MenuItemResource>;
using Keys = std::initializer_list<AcceleratorResource>;

constexpr uint16_t kKeyLeft = 0x25;
constexpr uint16_t kKeyUp = 0x26;
constexpr uint16_t kKeyRight = 0x27;
constexpr uint16_t kKeyDown = 0x28;
constexpr uint16_t kKeyPad0 = 0x60;
constexpr int32_t kSelectAll = 57642;

// The report pop-ups' shared runs.
constexpr MenuItemResource kSeparator{0, ""};
constexpr MenuItemResource kPeriodItems[] = {{9105, "Début de période..."}, {9106, "Nombre de mois..."}};
constexpr MenuItemResource kStateItems[] = {
    {1900, "Prévu\tCtrl+1"}, {1901, "Engagé\tCtrl+2"}, {1902, "Pointé\tCtrl+3"}, {1903, "Tout\tCtrl+0"}};
constexpr MenuItemResource kCellItems[] = {{900, "Détail de la cellule\tCtrl+D"},
                                           {903, "Générer un graphique"}};

// Everything is built once, on first use, and stays: spans point into these lists.
class FrameResources {
public:
    FrameResources();

    std::vector<MenuResource> menus;
    std::vector<AcceleratorTable> accelerators;
    std::vector<ToolbarResource> toolbars;

private:
    std::span<const MenuItemResource> KeepItems(std::vector<MenuItemResource> items)
    {
        return mItems.emplace_back(std::move(items));
    }
    // The five columns of a report's display: 9100 with `revenus` naming 9101.
    std::vector<MenuItemResource> ColumnItems(const char* revenus, bool budgete);
    // "Edition": the shared head (without "Tout sélectionner..." when asked), then the tail.
    MenuPopupResource Edition(Items tail, bool selectAll = true);
    // The menu frame: "Fichier", "Edition", "Groupe" (group and account windows), "Compte"
    // (account windows), the module's own pop-up, "Fenêtres", "?".
    void AddMenu(int16_t id, const MenuPopupResource& edition, bool groupe, bool compte,
                 std::initializer_list<MenuPopupResource> own);
    void AddKeys(int16_t id, bool groupe, bool compte, bool selectAll,
                 std::span<const AcceleratorResource> own);
    void AddKeys(int16_t id, bool groupe, bool compte, bool selectAll, Keys own)
    {
        AddKeys(id, groupe, compte, selectAll, std::span<const AcceleratorResource>(own.begin(), own.size()));
    }
    void AddToolbar(int16_t id, std::initializer_list<int32_t> buttons)
    {
        toolbars.push_back({id, mButtons.emplace_back(buttons)});
    }

    std::deque<std::vector<MenuItemResource>> mItems;
    std::deque<std::vector<MenuPopupResource>> mBars;
    std::deque<std::vector<AcceleratorResource>> mKeys;
    std::deque<std::vector<int32_t>> mButtons;
};

std::vector<MenuItemResource> Join(std::initializer_list<std::span<const MenuItemResource>> runs)
{
    std::vector<MenuItemResource> items;
    for (const std::span<const MenuItemResource> run : runs)
        items.insert(items.end(), run.begin(), run.end());
    return items;
}

std::vector<MenuItemResource> FrameResources::ColumnItems(const char* revenus, bool budgete)
{
    std::vector<MenuItemResource> items;
    if (budgete)
        items.push_back({3703, "Budgété\tCtrl+4"});
    items.insert(items.end(), {{9100, "Montants\tCtrl+5"},
                               {9101, revenus},
                               {9102, "Prévu, Engagé, Pointé\tCtrl+7"},
                               {9103, "Périodes N, N-1\tCtrl+8"},
                               {9104, "Périodes N, N-1, N-2\tCtrl+9"}});
    return items;
}

MenuPopupResource FrameResources::Edition(Items tail, bool selectAll)
{
    std::vector<MenuItemResource> items;
    for (const MenuItemResource& item : EditionMenuPopup().items)
        if (selectAll || item.command != kSelectAll)
            items.push_back(item);
    if (tail.size() > 0) {
        items.push_back(kSeparator);
        items.insert(items.end(), tail);
    }
    return {"Edition", KeepItems(std::move(items))};
}

void FrameResources::AddMenu(int16_t id, const MenuPopupResource& edition, bool groupe, bool compte,
                             std::initializer_list<MenuPopupResource> own)
{
    std::vector<MenuPopupResource> bar{FichierMenuPopup(), edition};
    if (groupe)
        bar.push_back(GroupeMenuPopup());
    if (compte)
        bar.push_back(CompteMenuPopup());
    bar.insert(bar.end(), own);
    bar.push_back(FenetresMenuPopup());
    bar.push_back(AideMenuPopup());
    menus.push_back({id, mBars.emplace_back(std::move(bar))});
}

void FrameResources::AddKeys(int16_t id, bool groupe, bool compte, bool selectAll,
                             std::span<const AcceleratorResource> own)
{
    std::vector<AcceleratorResource> keys;
    for (const AcceleratorResource& key : ModuleCommonKeys())
        if (selectAll || key.command != kSelectAll)
            keys.push_back(key);
    if (groupe)
        keys.insert(keys.end(), GroupeMenuKeys().begin(), GroupeMenuKeys().end());
    else
        keys.insert(keys.end(), WindowsMenuKeys().begin(), WindowsMenuKeys().end());
    if (compte)
        keys.insert(keys.end(), CompteMenuKeys().begin(), CompteMenuKeys().end());
    keys.insert(keys.end(), own.begin(), own.end());
    accelerators.push_back({id, mKeys.emplace_back(std::move(keys))});
}

// Ctrl+digit on the main keyboard and on the keypad for each (digit, command).
std::vector<AcceleratorResource> DigitKeys(std::initializer_list<std::pair<int, int32_t>> digits)
{
    std::vector<AcceleratorResource> keys;
    for (const auto& [digit, command] : digits) {
        keys.push_back({uint16_t('0' + digit), kAccelControl, command});
        keys.push_back({uint16_t(kKeyPad0 + digit), kAccelControl, command});
    }
    return keys;
}

// Ctrl+0 to 3 (states) and Ctrl+5 to 9 (columns) of the reports, then Ctrl+D.
std::vector<AcceleratorResource> ReportKeys(bool withBudgete)
{
    std::vector<AcceleratorResource> keys = DigitKeys(
        {{0, 1903}, {1, 1900}, {2, 1901}, {3, 1902}, {5, 9100}, {6, 9101}, {7, 9102}, {8, 9103}, {9, 9104}});
    if (withBudgete) {
        const std::vector<AcceleratorResource> budgete = DigitKeys({{4, 3703}});
        keys.insert(keys.end(), budgete.begin(), budgete.end());
    }
    keys.push_back({'D', kAccelControl, 900});
    return keys;
}

FrameResources::FrameResources()
{
    const std::vector<AcceleratorResource> reportKeys = ReportKeys(false);
    // The balances of the group (132) and of an account (143).
    const auto balanceItems = [&](const char* revenus, int32_t block) {
        static const char* const kTexts[] = {"Catégories...", "Trier les catégories"};
        return Join({kPeriodItems, std::span(&kSeparator, 1), ColumnItems(revenus, false),
                     std::span(&kSeparator, 1),
                     std::vector<MenuItemResource>{
                         {block, kTexts[0]}, {block + 1, kTexts[1]}, {9107, "Afficher les objectifs"}},
                     std::span(&kSeparator, 1), kStateItems, std::span(&kSeparator, 1), kCellItems});
    };
    AddMenu(132, Edition({{4200, "Editer..."}, {4201, "Renommer..."}, {4202, "Regrouper..."}}), true, false,
            {{"Bilan global", KeepItems(balanceItems("Revenus, Dépenses\tCtrl+6", 4210))}});
    AddMenu(143, Edition({{4100, "Editer..."}, {4101, "Renommer..."}, {4102, "Regrouper..."}}), true, true,
            {{"Bilan", KeepItems(balanceItems("Recettes, Dépenses\tCtrl+6", 4110))}});
    AddKeys(132, true, false, true, reportKeys);
    AddKeys(143, true, true, true, reportKeys);
    AddToolbar(132,
               {57600, 57601, 57603, 0,    57635, 57634, 57637, 0,    57607, 57609, 0,    2002, 0, 2010,
                2011,  2013,  2009,  2014, 0,     9108,  9110,  9111, 9112,  9113,  9114, 9109, 0, 9200});
    AddToolbar(143, {57600, 57601, 57603, 0, 57635, 57634, 57637, 0,    57607, 57609, 0,    1113, 0,   1100,
                     1102,  1101,  1108,  0, 9108,  9110,  9111,  9112, 9113,  9114,  9109, 0,    9200});

    // The filter reports of the group (133) and of an account (144): no "Tout sélectionner...".
    const std::vector<MenuItemResource> filtreItems =
        Join({std::vector<MenuItemResource>{{3601, "Ajouter un filtre...\tCtrl+N"}, kSeparator}, kPeriodItems,
              std::span(&kSeparator, 1), ColumnItems("Dépenses, Recettes\tCtrl+6", false),
              std::vector<MenuItemResource>{kSeparator, {9107, "Afficher la moyenne"}, kSeparator},
              kStateItems, std::span(&kSeparator, 1), kCellItems});
    const Items filtreTail{{3602, "Editer...\tCtrl+E"}, {3604, "Renommer..."},
                           {3603, "Dupliquer..."},      kSeparator,
                           {3606, "Déplacer vers..."},  {3605, "Dupliquer vers..."}};
    const std::span<const MenuItemResource> filtres = KeepItems(filtreItems);
    AddMenu(133, Edition(filtreTail, false), true, false, {{"Filtres globaux", filtres}});
    AddMenu(144, Edition(filtreTail, false), true, true, {{"Filtres", filtres}});
    std::vector<AcceleratorResource> filtreKeys = reportKeys;
    filtreKeys.insert(filtreKeys.end(), {{'E', kAccelControl, 3602}, {'N', kAccelControl, 3601}});
    AddKeys(133, true, false, false, filtreKeys);
    AddKeys(144, true, true, false, filtreKeys);
    AddToolbar(133, {57600, 57601, 57603, 0,    57635, 57634, 57637, 0,    57607, 57609,
                     0,     2002,  0,     2010, 2011,  2012,  2009,  2014, 0,     9108,
                     9110,  9111,  9112,  9113, 9114,  9109,  0,     9200, 0,     3600});
    AddToolbar(144,
               {57600, 57601, 57603, 0,    57635, 57634, 57637, 0,    57607, 57609, 0, 1113, 0, 1100, 1102,
                1101,  1108,  0,     9108, 9110,  9111,  9112,  9113, 9114,  9109,  0, 9200, 0, 3600});

    // The cash flow of the group (134) and of an account (145).
    const std::vector<MenuItemResource> tresorHead =
        Join({kPeriodItems, std::vector<MenuItemResource>{kSeparator,
                                                          {3303, "Elargir\tCtrl+Flêche droite"},
                                                          {3304, "Rétrécir\tCtrl+Flêche gauche"},
                                                          kSeparator,
                                                          {3305, "Agrandir\tCtrl+Flêche haut"},
                                                          {3306, "Réduire\tCtrl+Flêche bas"},
                                                          kSeparator}});
    const std::vector<MenuItemResource> tresorStates{
        {1900, "Final\tCtrl+1"}, {1901, "Réel\tCtrl+2"}, {1902, "En banque\tCtrl+3"}, {1903, "Tout\tCtrl+0"}};
    AddMenu(134, Edition({}), true, false,
            {{"Trésorerie",
              KeepItems(Join({tresorHead, std::vector<MenuItemResource>{{3300, "Grille"}, kSeparator},
                              tresorStates}))}});
    AddMenu(145, Edition({}), true, true,
            {{"Trésorerie",
              KeepItems(Join({tresorHead, std::vector<MenuItemResource>{{3300, "Grille\tCtrl+G"}, kSeparator},
                              tresorStates,
                              std::vector<MenuItemResource>{kSeparator,
                                                            {3109, "Ajuster les dates de pointage"},
                                                            {3121, "Ajuster les dates prévues"},
                                                            kSeparator,
                                                            {3307, "Afficher les simulations"},
                                                            {3308, "Nouvelle simulation..."}}}))}});
    std::vector<AcceleratorResource> tresorKeys = DigitKeys({{0, 1903}, {1, 1900}, {2, 1901}, {3, 1902}});
    tresorKeys.insert(tresorKeys.end(), {{kKeyRight, kAccelControl, 3303},
                                         {kKeyLeft, kAccelControl, 3304},
                                         {kKeyUp, kAccelControl, 3305},
                                         {kKeyDown, kAccelControl, 3306},
                                         {'G', kAccelControl, 3300}});
    AddKeys(134, true, false, true, tresorKeys);
    AddKeys(145, true, true, true, tresorKeys);
    AddToolbar(134, {57600, 57601, 57603, 0,    57635, 57634, 57637, 0,    57607, 57609, 0,    2002,
                     0,     2010,  2012,  2013, 2009,  2014,  0,     9108, 9110,  9111,  9112, 9113,
                     9114,  9109,  0,     1050, 0,     3303,  3304,  3305, 3306,  0,     9200});
    AddToolbar(145, {57600, 57601, 57603, 0,    57635, 57634, 57637, 0,    57607, 57609, 0,    1113,
                     0,     1100,  1102,  1104, 1108,  0,     9108,  9110, 9111,  9112,  9113, 9114,
                     9109,  0,     1050,  0,    3303,  3304,  3305,  3306, 0,     9200});

    // The group's securities (135).
    AddMenu(135, Edition({{3204, "Cotation sur Internet"}, {3205, "Actualiser les cours par Internet"}}),
            true, false,
            {{"Portefeuille global",
              KeepItems(Join({kPeriodItems,
                              std::vector<MenuItemResource>{kSeparator,
                                                            {3200, "Prix moyen et gain"},
                                                            kSeparator,
                                                            {3203, "Actualiser les cours par Internet"},
                                                            kSeparator},
                              kStateItems, std::span(&kSeparator, 1), kCellItems}))}});
    std::vector<AcceleratorResource> titresKeys = DigitKeys({{0, 1903}, {1, 1900}, {2, 1901}, {3, 1902}});
    titresKeys.push_back({'D', kAccelControl, 900});
    AddKeys(135, true, false, true, titresKeys);
    AddToolbar(135,
               {57600, 57601, 57603, 0,    57635, 57634, 57637, 0,    57607, 57609, 0,    2002, 0, 2010,
                2011,  2012,  2009,  2014, 0,     9108,  9110,  9111, 9112,  9113,  9114, 9109, 0, 9200});

    // The group budget (137) and its local toolbar (138).
    AddMenu(137, Edition({{3704, "Appliquer une formule..."}}), true, false,
            {{"Budget",
              KeepItems(Join(
                  {std::vector<MenuItemResource>{{3709, "Postes budgétaires..."}, kSeparator}, kPeriodItems,
                   std::span(&kSeparator, 1), ColumnItems("Dépenses, Recettes\tCtrl+6", true),
                   std::vector<MenuItemResource>{kSeparator, {9107, "Afficher les moyennes"}, kSeparator},
                   kStateItems, std::span(&kSeparator, 1), kCellItems}))}});
    const std::vector<AcceleratorResource> budgetKeys = ReportKeys(true);
    AddKeys(137, true, false, true, budgetKeys);
    AddToolbar(137, {57600, 57601, 57603, 0,    57635, 57634, 57637, 0,    57607, 57609, 0,    2002,
                     0,     2010,  2011,  2012, 2009,  2014,  0,     9108, 9110,  9111,  9112, 9113,
                     9114,  9109,  0,     3706, 3705,  3707,  3708,  0,    3712,  3713,  0,    9200});
    AddToolbar(138, {3700, 3701, 3702, 0, 3710});

    // The details: of the group (139), of an account (149) and of a report cell (300).
    const Items detailTail{{9000, "Editer..."},
                           {9001, "Voir dans la liste..."},
                           kSeparator,
                           {9002, "Atteindre..."},
                           {9003, "Suivant"}};
    const MenuPopupResource detail{"Détail", KeepItems({{9004, "Afficher les totaux"}})};
    const MenuPopupResource detailEdition = Edition(detailTail);
    AddMenu(139, detailEdition, true, false, {detail});
    AddMenu(149, detailEdition, true, true, {detail});
    AddMenu(300, detailEdition, false, false, {detail});
    const Keys detailKeys{{'E', kAccelControl, 9000},
                          {'M', kAccelControl, 9001},
                          {'F', kAccelControl, 9002},
                          {'G', kAccelControl, 9003}};
    AddKeys(139, true, false, true, detailKeys);
    AddKeys(149, true, true, true, detailKeys);
    AddKeys(300, false, false, true, detailKeys);
    AddToolbar(300, {57600, 57601, 57603, 0, 57635, 57634, 57637, 0, 57607, 57609, 0, 9200});

    // The downloaded statements (146): the cards list on 9202.
    AddMenu(146,
            Edition({{3400, "Ajouter...\tCtrl+N"},
                     {3401, "Dater\tCtrl+D"},
                     {3402, "Pointer\tCtrl+Y"},
                     {3403, "Mémoriser..."},
                     {3406, "Editer...\tCtrl+E"},
                     kSeparator,
                     {3404, "Chercher\tCtrl+F"},
                     {3405, "Suivant\tCtrl+G"}}),
            true, true,
            {{"Internet", KeepItems({{3410, "Chargement du relevé Internet...\tCtrl+M"},
                                     kSeparator,
                                     {3411, "Consultation de l'encours carte"},
                                     {3412, "Pointage de l'encours carte"},
                                     kSeparator,
                                     {3413, "Libellés bancaires"}})}});
    AddKeys(146, true, true, true,
            {{'N', kAccelControl, 3400},
             {'D', kAccelControl, 3401},
             {'Y', kAccelControl, 3402},
             {'E', kAccelControl, 3406},
             {'F', kAccelControl, 3404},
             {'G', kAccelControl, 3405},
             {'M', kAccelControl, 3410}});
    AddToolbar(146, {57600, 57601, 57603, 0,    57635, 57634, 57637, 0, 57607, 57609, 0, 1113, 0,
                     1100,  1101,  1104,  1108, 0,     3411,  3412,  0, 3410,  3418,  0, 9202});

    // The cross-tab reports: allocations of an account (151), its cross balance (152), the
    // group's allocations (153) and cross balance (154).
    const auto crossTail = [&](int32_t block) {
        return Edition({{block, "Editer..."}, {block + 1, "Renommer..."}, {block + 2, "Regrouper..."}});
    };
    const auto crossItems = [&](const char* revenus, std::vector<MenuItemResource> own) {
        return KeepItems(Join({kPeriodItems, std::span(&kSeparator, 1), ColumnItems(revenus, false),
                               std::span(&kSeparator, 1), own, std::span(&kSeparator, 1), kStateItems,
                               std::span(&kSeparator, 1), kCellItems}));
    };
    AddMenu(151, crossTail(4400), true, true,
            {{"Bilan", crossItems("Recettes, Dépenses\tCtrl+6", {{4410, "Affectations..."},
                                                                 {4411, "Trier les affectations"},
                                                                 {9107, "Afficher les objectifs"}})}});
    AddMenu(152, crossTail(4600), true, true,
            {{"Bilan", crossItems("Recettes, Dépenses\tCtrl+6", {{4610, "Catégories..."},
                                                                 {4611, "Trier les catégories"},
                                                                 kSeparator,
                                                                 {4612, "Affectations..."},
                                                                 {4613, "Trier les affectations"}})}});
    AddMenu(153, crossTail(4500), true, false,
            {{"Bilan global", crossItems("Revenus, Dépenses\tCtrl+6", {{4510, "Affectations..."},
                                                                       {4511, "Trier les affectations"},
                                                                       {9107, "Afficher les objectifs"}})}});
    AddMenu(154, crossTail(4700), true, false,
            {{"Bilan global", crossItems("Revenus, Dépenses\tCtrl+6", {{4710, "Catégories.."},
                                                                       {4711, "Trier les catégories"},
                                                                       kSeparator,
                                                                       {4712, "Affectations..."},
                                                                       {4713, "Trier les affectations"}})}});
    for (const int16_t id : {151, 152})
        AddKeys(id, true, true, true, reportKeys);
    for (const int16_t id : {153, 154})
        AddKeys(id, true, false, true, reportKeys);
    for (const int16_t id : {151, 152})
        AddToolbar(id,
                   {57600, 57601, 57603, 0, 57635, 57634, 57637, 0,    57607, 57609, 0,    1113, 0,   1100,
                    1102,  1101,  1108,  0, 9108,  9110,  9111,  9112, 9113,  9114,  9109, 0,    9200});
    for (const int16_t id : {153, 154})
        AddToolbar(id,
                   {57600, 57601, 57603, 0,    57635, 57634, 57637, 0,    57607, 57609, 0,    2002, 0, 2010,
                    2011,  2013,  2009,  2014, 0,     9108,  9110,  9111, 9112,  9113,  9114, 9109, 0, 9200});

    // The small note (303): the main window's menu and keys, no toolbar.
    if (const MenuResource* main = FindMenuResource(kMainMenuId))
        menus.push_back({303, main->popups});
    AddKeys(303, false, false, true, std::span<const AcceleratorResource>());

    // The print preview's toolbar (302) and the graph window's (301).
    AddToolbar(302,
               {57600, 57601, 57603, 0, 57635, 57634, 57637, 0, 57607, 0, 931, 933, 934, 932, 0, 935, 936});
    AddToolbar(301, {57600, 57601, 57603, 0, 57635, 57634, 57637, 0, 57607, 57609});
}

const FrameResources& Resources()
{
    static const FrameResources resources;
    return resources;
}

template <class T> const T* FindById(const std::vector<T>& list, int16_t id)
{
    const auto it = std::find_if(list.begin(), list.end(), [id](const T& entry) { return entry.id == id; });
    return it == list.end() ? nullptr : &*it;
}

} // namespace

const MenuResource* FindFrameMenuResource(int16_t id)
{
    return FindById(Resources().menus, id);
}

const AcceleratorTable* FindFrameAcceleratorTable(int16_t id)
{
    return FindById(Resources().accelerators, id);
}

const ToolbarResource* FindFrameToolbarResource(int16_t id)
{
    return FindById(Resources().toolbars, id);
}
