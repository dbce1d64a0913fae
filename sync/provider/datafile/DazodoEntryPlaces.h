#pragma once
// The settings of the handheld data file name records by their place in its lists: the current
// group, the list screens' account and currency, and the last-entry template's account,
// destination, currency, mode, category and affectation. A file rebuilt from the desktop holds
// its lists in the desktop's order, with records gone or added: the places are carried over by
// the records' ids, so the template kept at VRLPocket's close names the same records at its next
// start. A record the rebuilt file no longer holds is none.

struct DazodoDataContents;

void CarryEntryPlaces(const DazodoDataContents& from, DazodoDataContents& to);
