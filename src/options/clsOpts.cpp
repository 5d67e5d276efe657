// The tokenizer, the default lists, parsing and printing of option lists, the
// list surgery and resetting to defaults.
#include "options/clsOpts.h"

#include <cctype>

#include "core/clsEngRummy.h"
#include "core/game_objects.h"
#include "core/runtime.h"
#include "core/seat_state.h"
#include "core/text_util.h"
#include "session/clsNetwork.h"
#include "sound/clsDX.h"
#include "stats/profile.h"
#include "table/clsTable.h"

#include <climits>

namespace {

// The default file of each sound slot; entry i becomes item "s<i>:<name>" of the sound defaults
// and the starting file of slot i, so the table must hold exactly NUM_SOUND_SLOTS names (slots 11
// and 17 share one).
constexpr const char* kSoundSlotDefaults[clsOpts::NUM_SOUND_SLOTS] = {
    "Larkspire", "Applause", "Aww",      "Goodbye", "Psycho",   "Shuffle",   "Ding",    "Completion", "BadNews",
    "Boing",     "CardFlick", "ChimesHi", "Victory", "Plink",    "WaterDrop", "Hello",   "Harmony",    "ChimesHi"};

// Starting stats of each robot character, four digits from 0 to 2 in the order the header gives
// for m_aiPersStats; BuildDefaults copies the whole table over any stats changed since.
constexpr std::array<std::array<int, 4>, clsOpts::NUM_PERSONALITIES> kPersonalityDefaults{{
    {0, 0, 0, 2}, {0, 2, 2, 1}, {1, 2, 1, 0}, {1, 1, 0, 2}, {1, 2, 2, 1}, {2, 2, 1, 0}, {2, 1, 1, 1}, {2, 2, 2, 2}}};

// Removes every CR and LF anywhere in the text, not only at its ends, so a list written over
// several lines becomes one list before it is parsed.
std::string WithoutLineBreaks(std::string text) {
    std::erase(text, '\r');
    std::erase(text, '\n');
    return text;
}

// Calls fn(item) for every comma-separated item of the list, in order, once each.
template <class Fn>
void ForEachItem(const std::string& list, Fn&& fn) {
    // The first call passes start 1 so NextToken begins at the first character; later calls pass 0
    // so it resumes past the remembered comma. The walk ends when NextToken reports the last piece
    // (position 0) or fn returns false. Example "a:1,b:2": "a:1" with position 4, then "b:2" with
    // position 0. Empty items between two commas are passed on as "".
    int position = 0;
    int start = 1;
    if (list.empty()) return;
    do {
        std::string item = NextToken(list, ",", start, position);
        start = 0;
        if (!fn(item)) return;
    } while (position > 0);
}

// Splits at the first colon only, so a value may itself hold colons; "FS:8.25" gives key "FS" and
// value "8.25", while "Menu" gives key "Menu", no value and hasColon false.
void SplitItem(const std::string& item, std::string& key, std::string& value, bool& hasColon) {
    size_t colon = item.find(':');
    hasColon = colon != std::string::npos;
    key = hasColon ? item.substr(0, colon) : item;
    value = hasColon ? item.substr(colon + 1) : std::string();
}

}  // namespace

std::string NextToken(std::string_view text, std::string_view delimiter, int start, int& position) {
    // -2 sticks: nothing here resets it, so the caller must.
    if (position == -2) return {};
    // Positions are kept in an int; texts beyond that are not walked at all.
    if (text.size() >= static_cast<size_t>(INT_MAX) - 16) {
        position = -2;
        return {};
    }
    size_t from;
    // An explicit start wins over the remembered position.
    if (start >= 1) {
        from = static_cast<size_t>(start) - 1;
    } else if (position > 0) {
        // Resumes just past the delimiter found last time: with "a,b" and position 2, from is 2 -
        // 1 + 1 = 2, which yields "b".
        from = static_cast<size_t>(position) - 1 + (delimiter.empty() ? 1 : delimiter.size());
    } else {
        from = 0;
    }
    // A text ending in its delimiter ("a,") therefore gives a last, empty piece with position 0.
    if (from >= text.size()) {
        position = 0;
        return {};
    }
    // An empty delimiter never splits: the rest of the text comes back as one piece.
    size_t at = delimiter.empty() ? std::string_view::npos : text.find(delimiter, from);
    if (at == std::string_view::npos) {
        position = 0;
        return std::string(text.substr(from));
    }
    // Stores the delimiter's 1-based position, which the next call needs to skip past it.
    position = static_cast<int>(at) + 1;
    return std::string(text.substr(from, at - from));
}

bool StrToBool(std::string_view value) {
    if (value == "y" || value == "Y" || value == "-1" || value == "True" || value == "true" || value == "T" ||
        value == "t")
        return true;
    // Anything else counts only as a four-letter "true" in any mix of case, such as "TRUE"; "Yes",
    // "1" and "N" are false.
    if (value.size() != 4) return false;
    std::string lower;
    for (char c : value) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return lower == "true";
}

clsOpts::clsOpts() {
    BuildDefaults();
}

// ---- Defaults ----

void clsOpts::BuildDefaults() {
    // Blended drawing is only on where the blending object exists.
    const bool blend = HasGame() && Game().Win32;
    // The shadow, dimming and face-dimming defaults all follow this one flag, read at the time the
    // defaults are built.
    const std::string yn = blend ? "Y" : "N";
    // The seat entries are kept apart as well as being part of the general defaults.
    m_strPlayerOpts = "N:Tad-4(S1M2P2A1),W:Orla-3(S1M1P0A2),E:Nadia-2(S1M2P1A0)";
    m_strGenOpts = "D:2,Menu:Y," + m_strPlayerOpts +
                   ",De:100,Hlp:4,AP:0,Dl:2,CP:F,SH:N,SortAlgo:Smart,AT:25,Confirm:Y,PN:N,HL:Y,PA:N,NGS:N,"
                   "FN:Microsoft Sans Serif,FS:8.25,Prompt:Y,Shadows:" +
                   yn + ",Dim:" + yn + ",DimFaces:" + yn + ",Anim:Y,CutDeck:Y";
    // Built before the graphics list copies it, so Splash, added below, is in the restore list but
    // not in the graphics defaults.
    m_strSkinRestoreOpts =
        "Table:Vegas Green.jpg,Deck:Classic.gif,Cards:Modern.gif,PF:BrassFrame.gif,A0:H_Arrow0.gif,"
        "A1:H_Arrow1.gif,A2:H_Arrow2.gif,A3:H_Arrow3.gif,PieFly:PieFly.gif,PieSplat:PieSplat.gif,"
        "TCF:Notepad.gif,PCF:Modern.gif";
    m_strGfxOpts = "Skin:<none>,Startup:VXStartup.jpg," + m_strSkinRestoreOpts;
    m_strSkinRestoreOpts += ",Splash:default.gif";
    m_strSoundOpts = "Music:Music";
    for (int i = 0; i < NUM_SOUND_SLOTS; ++i)
        m_strSoundOpts += ",s" + std::to_string(i) + ":" + kSoundSlotDefaults[i];
    m_strSoundOpts += ",Snd:DTS,ASN:Y";
    m_strMiscOpts = "AH:N,VA:Y,VS:N,VSP:Y,VC:N,VP:N,TTxt:Taunts.txt,TH:Y,VF:Y,VI:N,DSC:N,Scale:Y,BigIndex:N";
    m_strGameOpts =
        "*Opts:,Players:2,GameVar:Stand,NumPlay:2,KnockLim:10,NumDeal:10,DealMode:Rotate,DealLast:N,"
        "UnderPts:20,GinPts:20,SkunkDble:Y,EndPts:100,BoxPts:0,AcesHigh:N";
    m_strScoringOpts = "Hcap:0";

    // Must come before the preset name is written into slot 0 of the game menu, which
    // BuildMenuDefs would otherwise reset to "".
    BuildMenuDefs();
    // Every group follows a comma except the first, so GetDefaultValue, which looks for ",key:",
    // finds no default for "*Opts".
    m_strAllOpts = m_strGameOpts + "," + m_strGenOpts + "," + m_strScoringOpts + "," + m_strGfxOpts + "," +
                   m_strSoundOpts + "," + m_strMiscOpts;

    for (int i = 0; i < NUM_SOUND_SLOTS; ++i) {
        m_astrSoundFiles[static_cast<size_t>(i)] = kSoundSlotDefaults[i];
        m_aflgSoundSlotOn[static_cast<size_t>(i)] = true;
    }
    m_aiPersStats = kPersonalityDefaults;

    // The built-in presets depend on nothing but the defaults, so they are built on
    // every construction; the cached name therefore is never empty after a reset.
    BuildPresets();
    // The saved custom presets are read again on every rebuild, including each reset to defaults.
    m_strCustomPresets = GetSetting("Game Options", "Custom Presets", "");
    // The first preset's name is the text before the first bar; with no bar at all the name is "".
    size_t bar = m_strPresets.find('|');
    m_strCachedPresetName = bar == std::string::npos ? std::string() : m_strPresets.substr(0, bar);
    // Slot 0 of the game menu shows the current preset as "Preset:<name> - <description>".
    m_astrGameOptDefs[0] = "Preset:" + m_strCachedPresetName + " - " + GetPresetDesc(m_strCachedPresetName);
}

void clsOpts::BuildMenuDefs() {
    // Thirteen entries to fill every slot; slot 0 is written by BuildDefaults and the last stays
    // "".
    m_astrGameOptDefs = {
        "",
        "|Game Variation?`GameVar`Standard`Stand`Simple`Simp`Oklahoma`Oak`1",
        "Number of Players?`NumPlay`2 player`2`4 vs`4vs`1",
        "Deal How Many Cards?`NumDeal`5 cards`5`7 cards`7`10 cards`10`1",
        "Knock Limit`KnockLim`10`10`0`Gin`Okla (A=1)`Oklahoma`Okla (A=0)`OklahomaGin`1",
        "Aces High/Low?`AcesHigh`High`Y`Low`N`Both`B`1",
        "Game End`EndPts`100``150``200``250``500``1",
        "Gin Bonus`GinPts`None``0``10``20``25``40``3",
        "Undercut Bonus`UnderPts`0``10``20``25``40``3",
        "Deal last to`DealLast`Pile`N`Player`Y`1",
        "Who deals`DealMode`Rotate``Winner``Loser``1",
        "Box Bonus`BoxPts`0``10``20``25``40``3",
        "",
    };
    // Only nine of the sixteen slots are listed; the rest are value-initialized to "".
    m_astrGenOptDefs = {
        "Select deal cut card?`CutDeck`Yes`Y`No`N`1",
        "Menu on startup?`Menu`Yes`Y`No`N`1",
        "Allow practice options?`CP`Yes`F`No`N`Confirm`T`1",
        "Coach to suggest hints...",
        "Sort cards by?`SortAlgo`Diamonds 1st`D`Clubs 1st`C`Hearts 1st`H`Spades 1st`S`Rank``Manual``Smart``7",
        "Highest Card On?`SH`Left`Y`Right`N`2",
        "Taunt frequency?`AT`High`75`Medium`50`Low`25`Off`0`2",
        "Show dealing of cards?`Dl`No`0`1 card`1`2 cards`2`4 cards`4`6 cards`6`10 card`10`1",
        "Auto hint?`AH`Yes`Y`No`N`1",
    };
    // "Show Cards" takes the first free slot and the slot after it marks the end.
    for (size_t i = 0; i < m_astrGenOptDefs.size(); ++i) {
        // The first empty slot is index 9 here, which receives "Show Cards"; index 10 is cleared
        // so the menu stops after it.
        if (!m_astrGenOptDefs[i].empty()) continue;
        m_astrGenOptDefs[i] = "Show Cards`VP/VC`Own`NN`Partner's`YN`All`YY`1";
        if (i + 1 < m_astrGenOptDefs.size()) m_astrGenOptDefs[i + 1].clear();
        break;
    }
}

std::string clsOpts::GetOptions(std::string_view groupName, int index) const {
    const bool gen = groupName == "Gen Opts" || groupName == "General Options" || groupName == "Player Preferences";
    // Three names pick the player preferences; any other name, including "", reads the game rule
    // slots.
    if (gen) return index >= 0 && index < NUM_GEN_OPT_DEFS ? m_astrGenOptDefs[static_cast<size_t>(index)] : "";
    return index >= 0 && index < NUM_GAME_OPT_DEFS ? m_astrGameOptDefs[static_cast<size_t>(index)] : "";
}

std::string clsOpts::GetDefaultValue(const std::string& key) const {
    // Only the first ",key:" match counts, and the value runs to the next comma: "De" gives "100",
    // an unknown key "".
    std::string needle = "," + key + ":";
    size_t at = m_strAllOpts.find(needle);
    if (at == std::string::npos) return {};
    size_t from = at + needle.size();
    size_t end = m_strAllOpts.find(',', from);
    return m_strAllOpts.substr(from, end == std::string::npos ? std::string::npos : end - from);
}

// ---- Parsing and printing ----

namespace {
// "Music" anywhere (as ever), or a slot item "s<n>:" of the sound group.
bool TouchesSoundBuffers(const std::string& list) {
    // The match is on "Music" as plain text, so a value containing it counts as well as the key.
    if (list.find("Music") != std::string::npos) return true;
    // Each lowercase 's' at the start of the list or after a comma or colon, followed by digits
    // and a colon, is a slot item: ",s12:Plink" matches, "Snd:DTS" and "Dims:" do not.
    for (size_t at = 0; (at = list.find('s', at)) != std::string::npos; ++at) {
        if (at > 0 && list[at - 1] != ',' && list[at - 1] != ':') continue;
        size_t end = at + 1;
        while (end < list.size() && std::isdigit(static_cast<unsigned char>(list[end]))) ++end;
        if (end > at + 1 && end < list.size() && list[end] == ':') return true;
    }
    return false;
}
}  // namespace

// Items without a colon are skipped and empty values are not applied, since SetOpt with "" only
// reads. The first item that contains "Hosting" ends the walk, so every item after it is ignored.
void clsOpts::SetOptsString(const std::string& list) {
    if (list.empty()) return;
    ForEachItem(list, [&](const std::string& item) {
        std::string key, value;
        bool hasColon = false;
        SplitItem(item, key, value, hasColon);
        if (!hasColon) return true;
        // A host's list carries its session settings from here on; none of them is ours.
        if (item.find("Hosting") != std::string::npos) return false;
        if (!value.empty()) SetOpt(key, value);
        return true;
    });
    // A saved game leaves out slots at their defaults, so a changed slot alone must reload too.
    if (TouchesSoundBuffers(list) && HasGame() && Game().Eng && Game().DX &&
        !Game().Eng->IsState(gamestate::kStartup))
        Game().DX->LoadSoundBuffers(Game().DX->m_flgSoundOff);
}

// The list only picks the keys; each printed value is the one now in force, read through GetOpt. A
// leading comma is dropped so that the first item is not an empty key.
std::string clsOpts::GetOptsString(const std::string& list, bool flgSkipDefaults) {
    std::string walk = list.empty() ? m_strAllOpts : list;
    if (!walk.empty() && walk.front() == ',') walk.erase(0, 1);
    // Wrapped in commas so that ",key:" also finds the group's first and last keys.
    const std::string alwaysShown = "," + m_strGameOpts + "," + m_strScoringOpts + ",";
    std::string out;
    bool first = true;
    ForEachItem(walk, [&](const std::string& item) {
        std::string key, value;
        bool hasColon = false;
        SplitItem(item, key, value, hasColon);
        if (!hasColon) return true;
        std::string current = GetOpt(key);
        // With flgSkipDefaults on, "De" at 100 is left out and "De" at 150 prints "De:150,"; the
        // first item, the N, W and E seats and every game and scoring key are always printed. The
        // result ends with a comma.
        bool keep = first || !flgSkipDefaults || key == "N" || key == "W" || key == "E" ||
                    alwaysShown.find("," + key + ":") != std::string::npos || current != GetDefaultValue(key);
        first = false;
        if (keep) out += key + ":" + current + ",";
        return true;
    });
    const bool soundOn = m_flgSoundOn && !m_astrSoundFiles[0].empty() && m_aflgSoundSlotOn[0];
    // Printing happens often (presets, autosave); the store is only written on a change.
    auto remember = [](const char* section, const char* key, const std::string& value) {
        // The fallback makes a missing key differ from the value, so the first print writes it.
        if (GetSetting(section, key, "\x01") != value) SaveSetting(section, key, value);
    };
    remember("Sounds", "Sound0", soundOn ? m_astrSoundFiles[0] : std::string("<off>"));
    remember("Sounds", "Snd", GetSoundModeCode());
    remember("Game Options", "Startup", m_strStartupPic);
    return out;
}

// The first group whose defaults contain ",key:" handles the key, in the order tested here; a key
// found in none goes to the game handler.
std::string clsOpts::SetOpt(const std::string& key, const std::string& value) {
    const std::string needle = "," + key + ":";
    auto in = [&](const std::string& group) { return ("," + group + ",").find(needle) != std::string::npos; };
    if (key.empty()) return KeptValue(key, value, "");
    if (in(m_strGenOpts) || key == "*D") return SetGenOpt(key, value);
    if (in(m_strGfxOpts)) return SetGfxOpt(key, value);
    if (in(m_strSoundOpts)) return SetSoundOpt(key, value);
    if (in(m_strMiscOpts) || key == "ViewScorePad" || key == "Name") return SetMiscOpt(key, value);
    if (in(m_strScoringOpts)) return SetScoringOpt(key, value);
    return SetGameOpt(key, value);
}

// Every game key with its current value; defaults are not skipped.
std::string clsOpts::GetCustomOptsString() {
    return "Custom Online: " + GetOptsString(m_strGameOpts, false);
}

// ---- List surgery ----

std::string clsOpts::GetDefaultPlus(const std::string& overrides) const {
    // The trailing comma lets the last key's value be found by its closing comma. Overrides for
    // keys outside the game and scoring defaults are ignored: "EndPts:250" replaces "EndPts:100",
    // while "De:150" changes nothing.
    std::string base = m_strGameOpts + "," + m_strScoringOpts + ",";
    ForEachItem(overrides, [&](const std::string& item) {
        std::string key, value;
        bool hasColon = false;
        SplitItem(item, key, value, hasColon);
        if (!hasColon) return true;
        std::string needle = "," + key + ":";
        size_t at = base.find(needle);
        if (at == std::string::npos) return true;
        size_t end = base.find(',', at + needle.size());
        if (end == std::string::npos) return true;
        base.replace(at, end - at, needle + value);
        return true;
    });
    if (!base.empty() && base.back() == ',') base.pop_back();
    return base;
}

// The commas around src make every item read ",key:value,". Only the first item with the key is
// located, and keys not in src are skipped.
std::string clsOpts::MergeOptsLists(const std::string& src, const std::string& items, Merge mode) const {
    std::string work = "," + src + ",";
    ForEachItem(items, [&](const std::string& item) {
        std::string key, value;
        bool hasColon = false;
        SplitItem(item, key, value, hasColon);
        std::string needle = "," + key + ":";
        size_t at = work.find(needle);
        if (at == std::string::npos) return true;
        size_t end = work.find(',', at + 1);
        std::string old = work.substr(at, end - at);
        switch (mode) {
            case Merge::Remove:
                // Removes every copy of that exact item: "A:1,B:2" with "A" becomes ",B:2," and so
                // "B:2".
                ReplaceAll(work, old + ",", ",");
                break;
            case Merge::Replace:
                // The new value goes in place of the first copy only.
                work.replace(at, end - at, needle + value);
                break;
            case Merge::RemoveIfDefault:
                // The item goes only when its value equals the one given, so an item changed from
                // its default stays.
                if (old == needle + value) ReplaceAll(work, old + ",", ",");
                break;
        }
        return true;
    });
    // When every item has been removed, work is a lone comma and the result is "".
    if (work.size() < 2) return {};
    return work.substr(1, work.size() - 2);
}

std::string clsOpts::ReplaceOptsInString(const std::string& src, const std::string& items) const {
    return MergeOptsLists(src, items, Merge::Replace);
}

std::string clsOpts::RemoveOptsFromString(const std::string& src, const std::string& keys) const {
    return MergeOptsLists(src, keys, Merge::Remove);
}

std::string clsOpts::RemoveDefaultOptsFromString(const std::string& src) const {
    // Only the general, graphics, sound and misc defaults are compared, so game and scoring items
    // always stay.
    return MergeOptsLists(src, m_strGenOpts + "," + m_strGfxOpts + "," + m_strSoundOpts + "," + m_strMiscOpts,
                          Merge::RemoveIfDefault);
}

// ---- Reset ----

void clsOpts::ResetOptions(const std::string& list) {
    clsEngRummy* eng = HasGame() ? Game().Eng.get() : nullptr;
    if (eng && eng->m_iTutorialStep > 0) {
        // The tutorial plays with the default rules and views, whatever was asked for.
        std::string tut = m_strAllOpts;
        ReplaceAll(tut, "," + m_strSoundOpts, "");
        ReplaceAll(tut, ",Scale:Y", "");
        ReplaceAll(tut, ",Scale:N", "");
        ReplaceAll(tut, "CP:T,", "CP:N,");
        SaveSetting("Skin", "Current", "<none>");
        SetOptsString(WithoutLineBreaks(tut));
        return;
    }
    if (list.empty()) {
        // A full reset also drops every kept value of keys that have no live setting.
        m_mapKeptValues.clear();
        BuildDefaults();
        // Counts as starting when there is no engine at all.
        const bool starting = !eng || eng->IsState(gamestate::kStartup);
        // A saved game being loaded brings its own options; the player's picture and skin stay.
        if (!starting && !g_flgLoadingToRound) {
            SaveSetting("Profile", GetMyOfflineName() + "-PicName", clsSeatState::kDefaultPicName);
            SaveSetting("Skin", "Current", "<none>");
        }
        SetOptsString(WithoutLineBreaks(m_strAllOpts));
        return;
    }
    // Only the graphics defaults are applied; Splash, which is not among them, keeps its value.
    if (list == "Gfx") {
        SetOptsString(WithoutLineBreaks(m_strGfxOpts));
        return;
    }
    // Any other list is applied as given, over the current values, without rebuilding the
    // defaults.
    SetOptsString(WithoutLineBreaks(list));
}

// ---- The settings store ----

const std::array<clsOpts::SettingsSection, 14>& clsOpts::SettingsSections() {
    // A fixed table of fourteen section names with what each holds; nothing is read from the
    // store.
    static const std::array<SettingsSection, 14> kSections{{
        {"", "InstallPath, AutoPatchInstaller"},
        {"Size", "main window placement: Left, Top, Width, Height, Maximized"},
        {"Game Options", "Custom Presets, <name>-SoundOn, <name>-MusicOn, SndPlayback, Startup"},
        {"Player Options", "South, MenuOnStartup, Customized"},
        {"Sounds", "Sound0, Snd, Music, StartupSoundFailed"},
        {"Skin", "Current"},
        {"Paths", "the last folder per file type"},
        {"Custom players", "custom robot personalities"},
        {"Network", "network settings"},
        {"Lobby", "lobby and chat settings"},
        {"LAN", "local network settings"},
        {"Profile", "<name>-Rating, <name>-LadderRank, <name>-PicName, DeleteCorruptPic and the profile"},
        {"Statistics", "game statistics"},
        {"Registration", "the player's name and version bookkeeping"},
    }};
    return kSections;
}

void clsOpts::ResetStoredSettings() {
    DeleteSetting("Skin", "Current");
    DeleteSetting("Game Options", "Custom Presets");
    m_strCustomPresets.clear();
    // Both the folder and the "-File" entry of each file type are emptied.
    for (const char* type : {"*.TXT", "*.THM", "*.GIF", "*.JPG", "*.ZIP", "*.WAV", "*.WAV;*.OGG", "*.MID",
                             "*.MID;*.OGG", "*CHAT.TXT"}) {
        SaveSetting("Paths", type, "");
        SaveSetting("Paths", std::string(type) + "-File", "");
    }
    const std::string name = GetMyOfflineName();
    SaveSetting("Network", name + "-TimeLimit", "20");
    SaveSetting("Network", name + "-Password", "");
    SaveSetting("Network", name + "-GameType", "0");
    SaveSetting("Network", name + "-VoiceChat", "1");
    SaveSetting("Network", name + "-WatchersAllowed", "1");
    SaveSetting("Network", name + "-ViewAllWatchers", "0");
    SaveSetting("Network", name + "-BotsEnd", "0");
    SaveSetting("Network", "UseNATRelay", "N");
    // Eleven keys, "0<name>-GameType" through "10<name>-GameType", are each set to "Y".
    for (int i = 0; i <= 10; ++i) SaveSetting("Network", std::to_string(i) + name + "-GameType", "Y");
    SaveSetting("Lobby", "ChatColor", "-2");
    SaveSetting("Lobby", "Height", "504");
    SaveSetting("Lobby", "ChatRows", "4");
    SaveSetting("Lobby", "GameRows", "4");
    SaveSetting("Lobby", "Rows", "8");
    // Written as "Game options"; the header states that section names are compared without regard
    // to case, so this is the same section as "Game Options".
    SaveSetting("Game options", "Startup", "VXStartup.jpg");
    SaveSetting("LAN", "CustomFaceWarning", "");
    // The network object, when present, is set to 15 here, while the stored "-TimeLimit" above is
    // written as "20".
    SaveSetting("Player Options", "MenuOnStartup", "Y");
    // The lobby's saved password lives under the lobby's own application key, which
    // this program's store does not reach; the game plays locally, so there is none.
    if (HasGame() && Game().Network) Game().Network->SetTimeLimit(15);
}
