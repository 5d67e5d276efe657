#include "addons/skin_apply.h"

void ApplySkin(const std::string&, bool, bool) {}

void ExportSkin() {}
