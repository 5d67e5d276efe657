#pragma once
// The options menu.
class clsOptsDlg {};
