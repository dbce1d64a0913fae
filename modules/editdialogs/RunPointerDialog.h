#pragma once
// The ticking dialog (1014) of the register's tick action: ticking date, statement number,
// whether the date is proposed again and the ticked operations hidden, and the amount the
// statement shows for a single operation. On OK the register's record gets the hide flag, the
// remember flag, the date and the statement number, and the entered amount takes the side of
// the ticked sum; cancel writes nothing. The place is remembered either way.

struct VRLCompteListPrefs;
struct VRLPointageValues;

bool RunPointerDialog(VRLCompteListPrefs& params, VRLPointageValues& values);
