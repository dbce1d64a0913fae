#pragma once
// Every stored record set of a group, built over the group's resource storage in the order its
// files need (the order set first, the sets that take another set after it) and destroyed in
// the group file's closing order. The group's storage layer owns one while the group is open;
// the colours set is not among them, it lives over the settings block.

#include <memory>

class CPResourceStorage;
class VRLUserPreferences;
class VRLUserResIndexesSet;
class VRLUserPreferencesSet;
class VRLUserDizorodSet;
class VRLUserDizorodEventsSet;
class VRLUserDevisesSet;
class VRLUserModesSet;
class VRLUserCategoriesSet;
class VRLUserAffectationsSet;
class VRLUserPostesSet;
class VRLUserPostesExtraSet;
class VRLUserFiltersSet;
class VRLUserFiltersSetsSet;
class VRLUserDicoSet;
class VRLUserOpSelectionsSet;
class VRLUserColumnsSet;
class VRLUserListColumnsSet;
class VRLTablePrefsSet;
class VRLPageSetupSet;
class VRLSmallNotesTextSet;
class VRLSmallNotesStyleSet;
class VRLSmallNotesInfosSet;
struct WindowPlacementRecord;
struct CPPoint;
template <class X> class CPResourceSet_T;

class VRLUserRecordSets {
public:
    VRLUserRecordSets(VRLUserPreferences& group, CPResourceStorage& storage);
    ~VRLUserRecordSets();
    VRLUserRecordSets(const VRLUserRecordSets&) = delete;
    VRLUserRecordSets& operator=(const VRLUserRecordSets&) = delete;

    // Frees the note sets first, as the group does before it writes its settings.
    void DeleteNoteSets();
    // After the storage read its file again: every set that keeps an order reads it again from
    // the storage and tells its views as after a sort.
    void TakeStoredOrders();

    std::unique_ptr<VRLUserResIndexesSet> indexes;                            // HIER
    std::unique_ptr<VRLUserPreferencesSet> preferences;                       // PREF
    std::unique_ptr<VRLUserDizorodSet> dizorod;                               // CPTE
    std::unique_ptr<VRLUserDizorodEventsSet> events;                          // CEVT
    std::unique_ptr<VRLUserDevisesSet> devises;                               // DEVI
    std::unique_ptr<VRLUserModesSet> modes;                                   // MODE
    std::unique_ptr<VRLUserCategoriesSet> categories;                         // CATE
    std::unique_ptr<VRLUserAffectationsSet> affectations;                     // AFFE
    std::unique_ptr<VRLUserPostesSet> postes;                                 // PBDG
    std::unique_ptr<VRLUserPostesExtraSet> postesExtra;                       // PBDX
    std::unique_ptr<VRLUserFiltersSet> filters;                               // FLTR
    std::unique_ptr<VRLUserFiltersSetsSet> filterSheets;                      // FLTS
    std::unique_ptr<VRLUserDicoSet> dico;                                     // TIER
    std::unique_ptr<VRLUserOpSelectionsSet> selections;                       // SEL
    std::unique_ptr<VRLUserColumnsSet> columns;                               // UCOL
    std::unique_ptr<VRLUserListColumnsSet> listColumns;                       // LCOL
    std::unique_ptr<VRLTablePrefsSet> tablePrefs;                             // CALC
    std::unique_ptr<CPResourceSet_T<WindowPlacementRecord>> windowPlacements; // WPOS
    std::unique_ptr<CPResourceSet_T<CPPoint>> dialogPositions;                // DPOS
    std::unique_ptr<VRLPageSetupSet> pageSetups;                              // PRNT
    std::unique_ptr<VRLSmallNotesTextSet> notesText;                          // NotT
    std::unique_ptr<VRLSmallNotesStyleSet> notesStyle;                        // NotS
    std::unique_ptr<VRLSmallNotesInfosSet> notesInfos;                        // NotI
};
