#pragma once
// The option vocabulary. Every user setting is one option item ("key:value"),
// and any set of settings an option list (items joined by commas). This object
// knows every key with its default, parses and prints lists, writes each key
// through to the live setting of the object that owns it, and keeps the game
// rule presets and the definitions the options menus are built from.
//
// The implementation is split by subject:
//   clsOpts.cpp          tokenizer, defaults, list parsing and printing, list surgery, reset
//   clsOpts_keys.cpp     the per-group key handlers and the member each key is bound to
//   clsOpts_presets.cpp  built-in and custom presets
#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The shared tokenizer over "|"-, ","- or backtick-separated texts. From `start`
// (1-based), or when `start` is below 1 from just past the delimiter remembered in
// `position`, returns the text up to the next delimiter and remembers where that
// delimiter is (1-based). The last piece sets `position` to 0, so a further call
// starts over at the beginning; a `position` of -2 means finished and yields "".
std::string NextToken(std::string_view text, std::string_view delimiter, int start, int& position);

// True for "y", "Y", "-1", "True", "true", "T", "t" and "true" in any case.
bool StrToBool(std::string_view value);

class clsOpts {
public:
    static constexpr int NUM_GAME_OPT_DEFS = 13;
    static constexpr int NUM_GEN_OPT_DEFS = 16;
    static constexpr int NUM_SOUND_SLOTS = 18;
    static constexpr int NUM_PERSONALITIES = 8;

    clsOpts();

    // ---- The default lists of the groups. ----
    std::string m_strGameOpts;
    std::string m_strGenOpts;
    std::string m_strScoringOpts;
    std::string m_strGfxOpts;
    std::string m_strSoundOpts;
    std::string m_strMiscOpts;
    std::string m_strPlayerOpts;
    std::string m_strSkinRestoreOpts;
    std::string m_strAllOpts;

    // ---- Presets: lines of name|description|list, each ended by CR LF. ----
    std::string m_strPresets;
    std::string m_strCustomPresets;
    std::string m_strCachedPresetName;

    // ---- Menu definitions: label`key`caption`value...`selected. ----
    std::array<std::string, NUM_GAME_OPT_DEFS> m_astrGameOptDefs;
    std::array<std::string, NUM_GEN_OPT_DEFS> m_astrGenOptDefs;

    // ---- Live settings whose owning windows (main window painting, sound form,
    // jukebox, character sets) live above the game library or are not built yet.
    // They keep their values here so that every option list survives a round trip. ----
    std::string m_strStartupPic = "VXStartup.jpg";
    std::array<std::string, 4> m_astrArrowPics{"H_Arrow0.gif", "H_Arrow1.gif", "H_Arrow2.gif", "H_Arrow3.gif"};
    std::array<std::string, NUM_SOUND_SLOTS> m_astrSoundFiles{};
    std::array<bool, NUM_SOUND_SLOTS> m_aflgSoundSlotOn{};
    std::string m_strMusic = "Music";
    bool m_flgMusicOn = true;
    bool m_flgMusicPlaying = false;   // set by the jukebox while a piece plays
    bool m_flgSoundOn = true;
    bool m_flgAutoNextSong = true;
    float m_sngTauntFreq = 0.25f;
    std::string m_strTauntFile = "Taunts.txt";
    std::string m_strFontName = "Microsoft Sans Serif";
    bool m_flgDrawShadows = true;
    bool m_flgDimInvalid = true;
    bool m_flgDimFaces = true;
    bool m_flgViewAnimation = true;
    bool m_flgScale = true;
    // Card faces carry their rank and suit in large print in the corner, for low vision.
    bool m_flgLargeIndices = false;
    // Skill, memory, prediction and aggression of each robot character.
    std::array<std::array<int, 4>, NUM_PERSONALITIES> m_aiPersStats{};
    // Keys with no live setting (and keys this version does not know): their values
    // are kept as given and printed back, so a list from elsewhere loses nothing.
    std::map<std::string, std::string, std::less<>> m_mapKeptValues;

    // ---- Lists. ----
    void SetOptsString(const std::string& list);
    std::string GetOptsString(const std::string& list, bool flgSkipDefaults);
    // Applies one item (an empty value only reads) and returns the value now in force.
    std::string SetOpt(const std::string& key, const std::string& value);
    std::string GetOpt(const std::string& key) { return SetOpt(key, ""); }
    std::string GetDefaultValue(const std::string& key) const;
    // Rebuilds the defaults and applies them (""), the graphics defaults ("Gfx"), or a list.
    void ResetOptions(const std::string& list);
    std::string GetDefaultPlus(const std::string& overrides) const;
    std::string ReplaceOptsInString(const std::string& src, const std::string& items) const;
    std::string RemoveOptsFromString(const std::string& src, const std::string& keys) const;
    std::string RemoveDefaultOptsFromString(const std::string& src) const;
    std::string GetCustomOptsString();

    const std::string& GetGameOpts() const { return m_strGameOpts; }
    const std::string& GetGenOpts() const { return m_strGenOpts; }
    const std::string& GetScoringOpts() const { return m_strScoringOpts; }
    const std::string& GetSoundOpts() const { return m_strSoundOpts; }
    const std::string& GetMiscOpts() const { return m_strMiscOpts; }
    const std::string& GetPlayerOpts() const { return m_strPlayerOpts; }
    const std::string& GetSkinRestoreOpts() const { return m_strSkinRestoreOpts; }
    // One menu definition; "Gen Opts", "General Options" and "Player Preferences" name
    // the player preferences, any other name the game rules. "" outside the slots.
    std::string GetOptions(std::string_view groupName, int index) const;

    // ---- Presets. ----
    std::string GetPresetNames(bool flgIncludeCustom) const;
    std::string GetPresetOpts(const std::string& name) const;
    std::string GetPresetDesc(const std::string& name) const;
    std::string GetCurPresetName();
    std::string GetNextPresetName(const std::string& name) const;
    std::string GenerateDefaultPresetName();
    std::string GenerateDefaultPresetDesc() const;
    bool SavePreset(const std::string& name, const std::string& desc, const std::string& list);
    void SetGameToPreset(const std::string& name);
    // A preset's option list without the handicap, which the difficulty level owns.
    std::string PresetRules(const std::string& name) const;
    void UpdateGameVarButton(bool flgToggle);

    // The sections of the settings store and whose keys each one holds; names are
    // compared without regard to case ("Game Options" and "Game options" are one).
    struct SettingsSection {
        const char* name;   // "" is the root of the key
        const char* holds;
    };
    static const std::array<SettingsSection, 14>& SettingsSections();
    // The stored part of "Reset to defaults": forgets the skin and the custom presets,
    // empties the remembered folders and writes the network, lobby and start-up defaults.
    void ResetStoredSettings();

    // Applies the skill, memory, prediction and aggression digits of "<style>(S1M2P2A1)".
    void ApplyPersonalityStats(const std::string& text, int style);
    // The three letters of the sound mode (playback method, taunts, music).
    std::string GetSoundModeCode() const;

private:
    enum class Merge { Remove, Replace, RemoveIfDefault };
    std::string MergeOptsLists(const std::string& src, const std::string& items, Merge mode) const;
    void BuildDefaults();
    void BuildMenuDefs();
    void BuildPresets();

    // One option key bound to its live setting: set applies a non-empty value,
    // get answers with the value in force, printed as in a list. A setting whose
    // object is missing reads "0" and ignores the value.
    struct OptionRow {
        const char* key;
        std::string (*get)(clsOpts& opts);
        void (*set)(clsOpts& opts, const std::string& value);
    };
    static const OptionRow* FindOptionRow(const std::vector<OptionRow>& rows, const std::string& key);
    // Applies the value through the key's row; a key with no row keeps its value as given.
    std::string ApplyOptionRow(const std::vector<OptionRow>& rows, const std::string& key, const std::string& value);
    static const std::vector<OptionRow>& GeneralOptionRows();
    static const std::vector<OptionRow>& GraphicsOptionRows();
    static const std::vector<OptionRow>& SoundOptionRows();
    static const std::vector<OptionRow>& MiscOptionRows();
    static const std::vector<OptionRow>& GameOptionRows();

    std::string SetGenOpt(const std::string& key, const std::string& value);
    std::string SetGfxOpt(const std::string& key, const std::string& value);
    std::string SetSoundOpt(const std::string& key, const std::string& value);
    std::string SetMiscOpt(const std::string& key, const std::string& value);
    std::string SetScoringOpt(const std::string& key, const std::string& value);
    std::string SetGameOpt(const std::string& key, const std::string& value);
    std::string SetPlayerEntry(int globalSeat, const std::string& value);
    std::string GetPlayerEntry(int globalSeat) const;
    std::string SetPlayers(const std::string& value);
    std::string SetCompound(const std::string& key, const std::string& value);
    std::string KeptValue(const std::string& key, const std::string& value, const char* fallback);
    // False while this program is a network client and the options dialog has not opened the gate.
    bool IsGateOpen() const;
};
