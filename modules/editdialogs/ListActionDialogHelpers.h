#pragma once
// What the dialogs of the register's list actions and the small record dialogs share: the open
// group's remembered positions and number format, the amount appended to a title, and Pascal
// buffers read from and written to text items.

#include "foundation/Str255.h"
#include "foundation/SystemUtilities.h"

#include <cstdint>
#include <functional>

class CPDialog;
class CPDialogTextItem;
class VRLCompte;

// The group's third remembered position (the list-action dialogs'), its first (the choosers and
// the record lists'); a centred position of the program's own without a group.
WindowPosition& ListActionPosition();
WindowPosition* ChooserPosition();
// The open group's thousands option (off without a group) and quantity decimals.
bool GroupThousands();
int16_t GroupQuantityDecimals();

// The magnitude of `typed` on the side of `sum`: positive when the sum is above 0, negative
// otherwise (a zero stays an unsigned zero).
double OnSideOf(double sum, double typed);

// Appends `part` to `title` as far as 255 characters allow.
void AppendToTitle(Str255& title, const Str255& part);
// The dialog's own title, then " (", the signed amount with the group's format, then ")".
void AppendAmountToTitle(CPDialog& dialog, double amount);
// The dialog's own title, then " (", the name of the currency the account's amounts are shown in
// (VRLCompte::GetShownDevise), then ")".
void AppendShownDeviseToTitle(CPDialog& dialog, VRLCompte& account);
// The same for the currency of that group code (nothing for a code the group does not name).
void AppendDeviseToTitle(CPDialog& dialog, int32_t devise);

// A Pascal buffer of `capacity` bytes as a text, and the item's text (cut to the buffer) into it.
Str255 PStringOf(const uint8_t* buffer, int capacity);
void StoreText(const CPDialogTextItem& item, uint8_t* buffer, int capacity);

// The hit loop of a dialog whose controls need nothing of it: `beforeWait` runs before each wait;
// OK validates the items, then `confirm` writes the values back and ends with true; the cancel
// item ends with false; every other hit goes to the items.
bool RunHitLoop(CPDialog& dialog, const std::function<void()>& confirm,
                const std::function<void()>& beforeWait = {});

// Stores the dialog's top-left in a remembered position when it goes, whichever way it closes.
class StoredDialogPosition {
public:
    StoredDialogPosition(CPDialog& dialog, WindowPosition& position) : mDialog(dialog), mPosition(position) {}
    ~StoredDialogPosition();
    StoredDialogPosition(const StoredDialogPosition&) = delete;
    StoredDialogPosition& operator=(const StoredDialogPosition&) = delete;

private:
    CPDialog& mDialog;
    WindowPosition& mPosition;
};
