#pragma once
// Dialog 1024 "Devise": a currency of the open group with its code, symbol, money name and its
// rate against the reference currency (id 1); the fixed euro rates replace the typed rate where
// they apply.

class Str255;
struct Devise;

// True on OK with the name (3 characters) and the record written; false with both as they were.
// `groupThousands` groups the rate's integer digits by three.
bool EditDeviseDialog(Str255& name, Devise& record, bool groupThousands);
