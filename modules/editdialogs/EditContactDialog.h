#pragma once
// The bank contact dialog (1013): the function, name and telephone of one contact at the
// account's bank. True with the three texts written on OK; false on cancel, the entry untouched.

struct BankContact;

bool EditContactDialog(BankContact& contact);
