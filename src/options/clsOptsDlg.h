#pragma once
// The options menu.
class clsOptsDlg {
public:
    // Open while the dialog itself applies settings; a network client may change
    // the general and view settings only then.
    bool m_flgOkToSet = true;
};
