#pragma once
// The option vocabulary: every user setting as an option item.
#include <string>

class clsOpts {
public:
    std::string m_strCachedPresetName;
    // Resets every option to its default and then applies the given list.
    void ResetOptions(const std::string& list);
};
