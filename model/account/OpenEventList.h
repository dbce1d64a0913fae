#pragma once
// The list of the events at opening (VRLOpenEvent items of a CPArray_T): its order, the texts
// its rows show, and the three marks the user sets on rows. The account collects and carries
// out the list; the events dialog and its scripted double mark it through these functions.

#include "model/account/AccountRecords.h"

#include <cstdint>
#include <span>

class Str255;
template <typename X> class CPArray_T;

// Where an event comes from.
constexpr uint8_t kOpenEventAuto = 0;     // an occurrence of an AUTO record or a GNRT record
constexpr uint8_t kOpenEventVirement = 1; // a VRMT record posted by another account
constexpr uint8_t kOpenEventTitres = 2;   // the securities price update

// What carrying an event out does.
constexpr uint8_t kOpenEventCreatePrevu = 0;  // occurrence listed ahead of its date
constexpr uint8_t kOpenEventCreateEngage = 1; // occurrence due
constexpr uint8_t kOpenEventConvertAuto = 2;  // forecast operation come due
constexpr uint8_t kOpenEventCreateVirement = 3;
constexpr uint8_t kOpenEventModifyVirement = 4;
constexpr uint8_t kOpenEventConvertVirement = 5;
constexpr uint8_t kOpenEventDeleteVirement = 6;
// A counterpart changed or deleted in its own account: this account's transfer follows or goes.
constexpr uint8_t kOpenEventFollowCounterpart = 7;
constexpr uint8_t kOpenEventDeleteTransfer = 8;

// Texts of the rows (list 374).
constexpr int16_t kOpenEventTextsList = 374;
constexpr int16_t kTextOpenEventActive = 59;    // 37459 "Activé"
constexpr int16_t kTextOpenEventPostponed = 60; // 37460 "Reporté"
constexpr int16_t kTextOpenEventDeleted = 61;   // 37461 "Supprimé"
constexpr int16_t kTextOpenEventTitres = 75;    // 37475 "Mise à jour du cours des titres"

// The three buttons of the events dialog.
enum class VRLOpenEventMark { kPostpone, kDelete, kActivate };

// Below 0, 0 or above 0 as `a` sorts before, with or after `b`: date, then source, then label
// in French collation.
int32_t CompareOpenEvents(const VRLOpenEvent& a, const VRLOpenEvent& b);
// Inserts a copy in order: after the equal event the array's search meets first.
void InsertOpenEvent(CPArray_T<VRLOpenEvent>& events, const VRLOpenEvent& event);

// The description of a row: its kind's text with the label in place of "^1" (the securities
// update has its own text); empty for a kind that has none.
Str255& GetOpenEventText(const VRLOpenEvent& event, Str255& text);
// "Supprimé" when deleted, else "Reporté" when postponed, else "Activé".
Str255& GetOpenEventMarkText(const VRLOpenEvent& event, Str255& text);

// Two events of one chain: the occurrences of one automatic operation, or one forecast
// operation, or one posted transfer change (same source, same family of kinds, same record).
bool SameOpenEventChain(const VRLOpenEvent& a, const VRLOpenEvent& b);

// A button pressed on the selected items (1-based, taken in increasing order, each read afresh):
// "Reporter" postpones the item and the later items of its chain up to the next one that does
// not follow; "Supprimer" and "Activer" mark the item and, when it follows, bring the earlier
// items of its chain that are not deleted back to active, back to the chain's first.
void MarkOpenEvents(CPArray_T<VRLOpenEvent>& events, std::span<const uint32_t> items, VRLOpenEventMark mark);
