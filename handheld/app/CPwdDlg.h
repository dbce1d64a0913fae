#pragma once
// The password dialog (103): the device password typed in a masked field, checked against the
// device's; a wrong one shows message 133 and the dialog stays. The typed text is wiped from
// the dialog's copy and from the field when the dialog closes.

class CPwdDlg {
public:
    // True when it ended with OK, that is when the device password was typed.
    bool DoModal();
};
