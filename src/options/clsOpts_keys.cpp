// Each option key and the live setting it is bound to. Every handler applies a
// non-empty value and returns the value now in force, printed as in a list.
#include "options/clsOpts.h"

#include "addons/search_path.h"
#include "addons/skin_option.h"
#include "ai/clsAIRummy.h"
#include "core/clsEngRummy.h"
#include "core/game_objects.h"
#include "core/runtime.h"
#include "core/text_util.h"
#include "options/clsOptsDlg.h"
#include "rules/clsHand.h"
#include "rules/clsScorecard.h"
#include "session/clsNetwork.h"
#include "sound/clsDX.h"
#include "sound/sound_form.h"
#include "stats/profile.h"
#include "table/clsIndicator.h"
#include "table/clsPlayer.h"
#include "table/clsTable.h"

#include <algorithm>
#include <cmath>

namespace {

// Indexed by personality style, 0 to NUM_PERSONALITIES-1. A robot seat gets its name from here
// when only a style is given, and so does the help style.
constexpr const char* kCharacterNames[clsOpts::NUM_PERSONALITIES] = {"Pella", "Rook", "Nadia", "Orla",
                                                                     "Tad",   "Lumi", "Pip",   "Gusto"};

// "Y"/"N" is the printed form of every on/off option.
std::string YN(bool on) { return on ? "Y" : "N"; }

// Each accessor gives null when there is no game, so every getter and setter below must check
// before using it.
clsEngRummy* Eng() { return HasGame() ? Game().Eng.get() : nullptr; }
clsTable* Table() { return HasGame() ? Game().Table.get() : nullptr; }
clsPlayer* Player() { return HasGame() ? Game().Player.get() : nullptr; }
clsScorecard* Score() { return HasGame() ? Game().Scorecard.get() : nullptr; }
clsHand* Hand() { return HasGame() ? Game().Hand.get() : nullptr; }
clsIndicator* Indicator() { return HasGame() ? Game().Indicator.get() : nullptr; }

// A step of 0 or less means no tutorial is running.
bool InTutorial() { return Eng() && Eng()->m_iTutorialStep > 0; }

// A number to one or two decimals without trailing zeros ("100", "1.5", "33.33").
std::string DecimalText(double v) {
    // The value is rounded to hundredths and split by integer division. 1.5 gives 150, then "1"
    // and frac 50, which becomes "50" and then "5", so the result is "1.5". 0.05 gives frac 5,
    // padded to "05", so the result is "0.05".
    long long hundredths = std::llround(v * 100.0);
    std::string text = std::to_string(hundredths / 100);
    long long frac = std::llabs(hundredths % 100);
    // Integer division truncates toward zero, so -0.25 (hundredths -25) would print "0"; "-0"
    // keeps the sign, giving "-0.25".
    if (hundredths < 0 && hundredths / 100 == 0) text = "-0";
    if (frac == 0) return text;
    std::string f = frac < 10 ? "0" + std::to_string(frac) : std::to_string(frac);
    if (f.back() == '0') f.pop_back();
    return text + "." + f;
}

// True for a picture name that stays inside its folder.
bool IsPlainFileName(const std::string& name) {
    // Empty names, separators of either kind, ".." and embedded NULs are refused, so the joined
    // path can only name a file in the given folder.
    return !name.empty() && name.find_first_of("\\/") == std::string::npos && name.find("..") == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// Leading spaces and one sign are skipped before a digit is required. " -3" gives true; "+", "N
// (unranked)" and "" give false.
bool StartsWithNumber(const std::string& v) {
    size_t i = 0;
    while (i < v.size() && v[i] == ' ') ++i;
    if (i < v.size() && (v[i] == '-' || v[i] == '+')) ++i;
    return i < v.size() && v[i] >= '0' && v[i] <= '9';
}

}  // namespace

// Only a network client is gated. For a client, a set goes through only while the options dialog
// has m_flgOkToSet open, or when there is no dialog object.
bool clsOpts::IsGateOpen() const {
    if (!HasGame() || !Game().Network || !Game().Network->IsClient()) return true;
    return !Game().OptsDlg || Game().OptsDlg->m_flgOkToSet;
}

// A non-empty value is remembered under its key and an empty one only reads. A key never set reads
// as the fallback.
std::string clsOpts::KeptValue(const std::string& key, const std::string& value, const char* fallback) {
    if (!value.empty()) m_mapKeptValues[key] = value;
    auto it = m_mapKeptValues.find(key);
    return it != m_mapKeptValues.end() ? it->second : std::string(fallback);
}

// ---- General group ----

namespace {
// An on/off setting of an object that may not exist yet: "0" without it.
template <class T>
std::string FlagText(T* owner, bool T::*flag) {
    // "0" means the owning object does not exist yet; this differs from "N", which means it exists
    // and is off.
    return owner ? YN(owner->*flag) : "0";
}
template <class T>
void SetFlag(T* owner, bool T::*flag, const std::string& value) {
    // Without the owner the value is dropped, not held back for later.
    if (owner) owner->*flag = StrToBool(value);
}

// Shadows and dimming need blending; without it they read and stay off.
bool CanBlend() { return HasGame() && Game().Win32; }
// Reading also clears the stored flag when blending is unavailable, so the option stays off even
// if blending comes back later.
std::string BlendFlagText(clsOpts& opts, bool clsOpts::*flag) {
    if (!CanBlend()) opts.*flag = false;
    return YN(opts.*flag);
}
void SetBlendFlag(clsOpts& opts, bool clsOpts::*flag, const std::string& value) {
    // Only set when blending is available and the value reads as true; otherwise the flag is
    // forced off.
    opts.*flag = CanBlend() && StrToBool(value);
}

// Indexed by sort algorithm 0 to 6; a name's position here is the number it sets.
constexpr const char* kSortAlgoNames[] = {"D", "C", "H", "S", "Rank", "Smart", "Manual"};
}  // namespace

// A linear search with a case-sensitive, exact comparison; the first row with the key wins.
const clsOpts::OptionRow* clsOpts::FindOptionRow(const std::vector<OptionRow>& rows, const std::string& key) {
    for (const OptionRow& row : rows)
        if (key == row.key) return &row;
    return nullptr;
}

// An empty value means read only. A set refused by a closed gate returns "" and skips the read as
// well. A key with no row falls through to the kept values with "0" as its default.
std::string clsOpts::ApplyOptionRow(const std::vector<OptionRow>& rows, const std::string& key, const std::string& value) {
    const bool set = !value.empty();
    if (set && !IsGateOpen()) return {};
    if (const OptionRow* row = FindOptionRow(rows, key)) {
        if (set) row->set(*this, value);
        return row->get(*this);
    }
    // A key nothing reads yet keeps its value, so a list prints it back.
    return KeptValue(key, value, "0");
}

// "Confirm", "PN", "PA", "NGS", "FS" have no row: nothing reads them yet.
const std::vector<clsOpts::OptionRow>& clsOpts::GeneralOptionRows() {
    using V = const std::string&;
    auto difficultyText = [](clsOpts&) { return Table() ? std::to_string(Table()->m_iDifficultyLevel) : "0"; };
    // Negative levels become 0, and there is no upper clamp.
    auto setDifficulty = [](clsOpts&, V v) {
        // Levels beyond the known ones read as the hardest.
        if (Table()) Table()->m_iDifficultyLevel = std::max(ToOptionNumber(v), 0);
    };
    // Built once, on the first call. The lambdas capture nothing and reach the live objects
    // through the accessors each time they run.
    static const std::vector<OptionRow> rows = {
        {"D", difficultyText, setDifficulty},
        {"*D", difficultyText, setDifficulty},
        {"Menu", [](clsOpts&) { return FlagText(Eng(), &clsEngRummy::m_flgMenuOnStartup); },
         [](clsOpts&, V v) { SetFlag(Eng(), &clsEngRummy::m_flgMenuOnStartup, v); }},
        {"N", [](clsOpts& o) { return o.GetPlayerEntry(2); }, [](clsOpts& o, V v) { o.SetPlayerEntry(2, v); }},
        {"W", [](clsOpts& o) { return o.GetPlayerEntry(1); }, [](clsOpts& o, V v) { o.SetPlayerEntry(1, v); }},
        {"E", [](clsOpts& o) { return o.GetPlayerEntry(3); }, [](clsOpts& o, V v) { o.SetPlayerEntry(3, v); }},
        {"De",
         [](clsOpts&) { return Eng() ? DecimalText(static_cast<double>(Eng()->m_sngDelaySecs) * 100.0) : "0"; },
         [](clsOpts&, V v) {
             if (!Eng()) return;
             // The value is in hundredths of a second: "150" becomes 1.5 seconds, and the getter
             // multiplies back to print "150".
             double secs = LeadingNumber(v) / 100.0;
             // Anything over 10 seconds falls back to 1: "2000" gives 20 seconds, which becomes
             // 1.0.
             if (!(secs <= 10.0)) secs = 1.0;   // also catches NaN
             // A negative pause would never end a wait sensibly: no pause at all.
             if (secs < 0) secs = 0;
             Eng()->m_sngDelaySecs = static_cast<float>(secs);
         }},
        {"Hlp", [](clsOpts&) { return Table() ? std::to_string(Table()->m_iHelpStyle) : "0"; },
         [](clsOpts&, V v) {
             int style = ToOptionNumber(v);
             // Styles outside the personality range are ignored and leave the help style as it
             // was.
             if (!Table() || style < 0 || style >= NUM_PERSONALITIES) return;
             Table()->m_iHelpStyle = style;
             // This is the local seat that global seat 0 maps to. When it is not local seat 0,
             // that seat also takes the character's name and style.
             int local = Game().Network ? Game().Network->PosGlobalToLocal(0) : 0;
             if (local != 0 && Player()) {
                 Player()->SetPosition(local, kCharacterNames[style]);
                 Player()->SetStyle(local, style);
             }
         }},
        {"AP", [](clsOpts&) -> std::string { return Eng() ? (Eng()->m_flgAutoplayModeLast ? "1" : "0") : "0"; },
         [](clsOpts&, V v) {
             // Any non-zero number turns it on.
             if (Eng()) Eng()->m_flgAutoplayModeLast = ToOptionNumber(v) != 0;
         }},
        {"Dl", [](clsOpts&) { return Table() ? std::to_string(Table()->m_iShowDealCards) : "0"; },
         [](clsOpts&, V v) {
             int n = ToOptionNumber(v);
             // A negative count is ignored.
             if (Table() && n >= 0) Table()->m_iShowDealCards = n;
         }},
        {"CP",
         [](clsOpts&) -> std::string {
             // The three letters are "N" (practice not allowed), "T" (allowed with confirmation)
             // and "F" (allowed without it).
             clsEngRummy* eng = Eng();
             if (!eng) return "0";
             if (!eng->flgAllowPractice) return "N";
             return eng->flgConfirmPractice ? "T" : "F";
         },
         [](clsOpts&, V v) {
             clsEngRummy* eng = Eng();
             // Any other letter leaves both flags as they were.
             if (!eng || (v != "T" && v != "F" && v != "N")) return;
             eng->flgAllowPractice = v != "N";
             eng->flgConfirmPractice = v == "T";
         }},
        {"SH", [](clsOpts&) { return Score() ? Score()->SetOption("SH", "") : "0"; },
         [](clsOpts&, V v) {
             // An empty value sent to the scorecard reads the option without changing it, and the
             // getter relies on this.
             if (Score()) Score()->SetOption("SH", v);
         }},
        {"SortAlgo",
         [](clsOpts&) -> std::string {
             if (!Hand()) return "0";
             int algo = Hand()->GetSortHandAlgo();
             // A number outside 0 to 6 is printed as digits, since it has no name.
             return algo >= 0 && algo <= 6 ? kSortAlgoNames[algo] : std::to_string(algo);
         },
         [](clsOpts&, V v) {
             clsHand* hand = Hand();
             if (!hand) return;
             int algo = -1;
             // Names are matched first and numbers second: "Rank" gives 4, "5" gives 5, and "abc"
             // gives -1, which is ignored.
             for (int i = 0; i <= 6; ++i)
                 if (v == kSortAlgoNames[i]) algo = i;
             if (algo < 0 && StartsWithNumber(v)) algo = ToOptionNumber(v);
             // The hand sort knows algorithms 0 to 6 only.
             if (algo >= 0 && algo <= 6 && algo != hand->GetSortHandAlgo()) hand->SetSortHandAlgo(algo);
         }},
        {"AT", [](clsOpts& o) { return std::to_string(std::lround(static_cast<double>(o.m_sngTauntFreq) * 100.0)); },
         [](clsOpts& o, V v) {
             // A percentage: "25" gives 0.25 and "150" is clamped to 1.0, which prints back as
             // "100". A non-finite result changes nothing.
             double f = LeadingNumber(v) / 100.0;
             if (std::isfinite(f)) o.m_sngTauntFreq = static_cast<float>(std::clamp(f, 0.0, 1.0));
         }},
        {"HL", [](clsOpts&) { return FlagText(Eng(), &clsEngRummy::m_flgHighlight); },
         [](clsOpts&, V v) { SetFlag(Eng(), &clsEngRummy::m_flgHighlight, v); }},
        {"FN", [](clsOpts& o) { return o.m_strFontName; },
         [](clsOpts& o, V v) {
             // "0" is the printed form of "no value", so it never becomes a font name.
             if (v != "0") o.m_strFontName = v;
         }},
        {"Prompt", [](clsOpts&) { return FlagText(Table(), &clsTable::m_flgViewPrompt); },
         [](clsOpts&, V v) { SetFlag(Table(), &clsTable::m_flgViewPrompt, v); }},
        {"Shadows", [](clsOpts& o) { return BlendFlagText(o, &clsOpts::m_flgDrawShadows); },
         [](clsOpts& o, V v) { SetBlendFlag(o, &clsOpts::m_flgDrawShadows, v); }},
        {"Dim", [](clsOpts& o) { return BlendFlagText(o, &clsOpts::m_flgDimInvalid); },
         [](clsOpts& o, V v) { SetBlendFlag(o, &clsOpts::m_flgDimInvalid, v); }},
        {"DimFaces", [](clsOpts& o) { return BlendFlagText(o, &clsOpts::m_flgDimFaces); },
         [](clsOpts& o, V v) { SetBlendFlag(o, &clsOpts::m_flgDimFaces, v); }},
        {"Anim", [](clsOpts& o) { return YN(o.m_flgViewAnimation); },
         [](clsOpts& o, V v) { o.m_flgViewAnimation = StrToBool(v); }},
        {"CutDeck", [](clsOpts&) { return FlagText(Table(), &clsTable::m_flgCutDeck); },
         [](clsOpts&, V v) { SetFlag(Table(), &clsTable::m_flgCutDeck, v); }},
    };
    return rows;
}

std::string clsOpts::SetGenOpt(const std::string& key, const std::string& value) {
    return ApplyOptionRow(GeneralOptionRows(), key, value);
}

// ---- Player entries ----

std::string clsOpts::SetPlayerEntry(int globalSeat, const std::string& value) {
    clsPlayer* player = Player();
    // Each refused case returns the current entry unchanged, so the caller always sees the state
    // in force.
    if (!player || !HasGame() || !Game().AIShared) return GetPlayerEntry(globalSeat);
    // Entries are keyed by global seat and mapped to this machine's local seat.
    const int seat = Game().Network ? Game().Network->PosGlobalToLocal(globalSeat) : globalSeat;
    if (seat < 0 || seat > 3) return GetPlayerEntry(globalSeat);
    std::string name, rest;
    // The split is at the last hyphen. "Rook-1(S2M0P3A1)" gives the name "Rook" and the rest
    // "1(S2M0P3A1)".
    size_t hyphen = value.rfind('-');
    if (hyphen != std::string::npos) {
        name = value.substr(0, hyphen);
        rest = value.substr(hyphen + 1);
    } else if (value.find('(') != std::string::npos) {
        // With no hyphen but a "(", the name is the character for the style that ToOptionNumber
        // reads, and the whole value is parsed as the rest.
        int style = ToOptionNumber(value);
        if (style >= 0 && style < NUM_PERSONALITIES) name = kCharacterNames[style];
        rest = value;
    } else {
        name = value;
    }
    // An entry such as "-3(...)" has an empty name and is refused.
    if (name.empty()) return GetPlayerEntry(globalSeat);
    // A robot carries its character number; anything else ("N (unranked)", nothing) is a person.
    if (StartsWithNumber(rest)) {
        int style = ToOptionNumber(rest);
        if (style < 0 || style >= NUM_PERSONALITIES) return GetPlayerEntry(globalSeat);
        player->SetPosition(seat, name);
        player->SetStyle(seat, style);
        std::string stats = rest;
        // '|' characters are removed before the stats are read.
        std::erase(stats, '|');
        ApplyPersonalityStats(stats, style);
        // A robot at local seat 0 also takes that style for help.
        if (seat == 0 && Table()) Table()->m_iHelpStyle = style;
    } else if (seat != 0) {
        player->SetPosition(seat, name);
        player->SetStyle(seat, -4);
    }
    return GetPlayerEntry(globalSeat);
}

std::string clsOpts::GetPlayerEntry(int globalSeat) const {
    const clsPlayer* player = HasGame() ? Game().Player.get() : nullptr;
    if (!player) return "0";
    const int seat = Game().Network ? Game().Network->PosGlobalToLocal(globalSeat) : globalSeat;
    const int style = player->GetStyle(seat);
    // Any style outside the personality range, including -4, prints as "Name-N (unranked)".
    if (style < 0 || style >= NUM_PERSONALITIES) return player->GetName(seat) + "-N (unranked)";
    const auto& s = m_aiPersStats[static_cast<size_t>(style)];
    // This gives, for example, "Rook-1(S2M0P3A1)", the same form that SetPlayerEntry and
    // ApplyPersonalityStats parse.
    return player->GetName(seat) + "-" + std::to_string(style) + "(S" + std::to_string(s[0]) + "M" +
           std::to_string(s[1]) + "P" + std::to_string(s[2]) + "A" + std::to_string(s[3]) + ")";
}

void clsOpts::ApplyPersonalityStats(const std::string& text, int style) {
    // Text shorter than 8 characters, or starting with 'N' (an unranked person), is ignored.
    if (text.size() < 8 || text[0] == 'N' || style < 0 || style >= NUM_PERSONALITIES) return;
    // Only one digit after each marker is read, so each stat is 0 to 9. A missing marker or a
    // non-digit keeps the old value. "1(S2M0P3A1)" gives 2, 0, 3, 1.
    auto digitAfter = [&](const char* marker, int old) {
        size_t at = text.find(marker);
        size_t pos = at == std::string::npos ? at : at + std::char_traits<char>::length(marker);
        if (pos == std::string::npos || pos >= text.size() || text[pos] < '0' || text[pos] > '9') return old;
        return text[pos] - '0';
    };
    auto& stats = m_aiPersStats[static_cast<size_t>(style)];
    const std::array<int, 4> next{digitAfter("(S", stats[0]), digitAfter("M", stats[1]), digitAfter("P", stats[2]),
                                  digitAfter("A", stats[3])};
    // The table is marked customized only when at least one stat really changed.
    if (next != stats && Table()) Table()->m_flgCustomized = true;
    stats = next;
}

// ---- Graphics group ----

namespace {
// A picture of the table named in an option; one kept in a folder of its own
// must be a plain file name found there.
struct TablePicture {
    // The option key, the theme field it writes, and the folder it must be found in (null when no
    // check is made).
    const char* key;
    std::string TableTheme::*name;
    const char* folder;
};
// "Cards" and "PCF" write the same card-front field; only "Cards" is checked against its folder.
const TablePicture kTablePictures[] = {
    {"Table", &TableTheme::m_strPicTableFname, "Tables\\"},
    {"Deck", &TableTheme::m_strDeckFname, "Decks\\"},
    {"Cards", &TableTheme::m_strPicCardFrontFname, "Cards\\"},
    {"PCF", &TableTheme::m_strPicCardFrontFname, nullptr},
    {"PF", &TableTheme::m_strPicFrameFname, nullptr},
    {"PieFly", &TableTheme::m_strPicPieFlyFname, nullptr},
    {"PieSplat", &TableTheme::m_strPicPieSplatFname, nullptr},
    {"TCF", &TableTheme::m_strPicTrickCrdFname, nullptr},
};
}  // namespace

const std::vector<clsOpts::OptionRow>& clsOpts::GraphicsOptionRows() {
    using V = const std::string&;
    static const std::vector<OptionRow> rows = {
        {"Skin", [](clsOpts&) { return GetSetting("Skin", "Current", "<none>"); },
         [](clsOpts&, V v) {
             // Only an installed archive is applied; the applier stores the name once it took.
             if (IsPlainFileName(v) && v != GetSetting("Skin", "Current", "<none>") &&
                 GameFileExists("..\\Common Files\\Skins\\" + v + ".zip"))
                 ApplySkinOption(v);
         }},
        {"Startup", [](clsOpts& o) { return o.m_strStartupPic; }, [](clsOpts& o, V v) { o.m_strStartupPic = v; }},
        {"A0", [](clsOpts& o) { return o.m_astrArrowPics[0]; }, [](clsOpts& o, V v) { o.m_astrArrowPics[0] = v; }},
        {"A1", [](clsOpts& o) { return o.m_astrArrowPics[1]; }, [](clsOpts& o, V v) { o.m_astrArrowPics[1] = v; }},
        {"A2", [](clsOpts& o) { return o.m_astrArrowPics[2]; }, [](clsOpts& o, V v) { o.m_astrArrowPics[2] = v; }},
        {"A3", [](clsOpts& o) { return o.m_astrArrowPics[3]; }, [](clsOpts& o, V v) { o.m_astrArrowPics[3] = v; }},
    };
    return rows;
}

// The rows are searched first, under the same gate rule as ApplyOptionRow. Then come the table
// pictures. Anything else is kept, with "" as the default.
std::string clsOpts::SetGfxOpt(const std::string& key, const std::string& value) {
    const bool set = !value.empty();
    if (set && !IsGateOpen()) return {};
    if (const OptionRow* row = FindOptionRow(GraphicsOptionRows(), key)) {
        if (set) row->set(*this, value);
        return row->get(*this);
    }
    clsTable* table = Table();
    // With no table, picture keys and unknown keys both read as "".
    if (!table) return {};
    for (const TablePicture& picture : kTablePictures) {
        if (key != picture.key) continue;
        std::string& name = table->m_theme.*picture.name;
        if (set) {
            bool ok = true;
            if (picture.folder) {
                // A name that leaves its folder is refused like a missing file.
                // Found along the search path, so the applied skin's own pictures count.
                ok = IsPlainFileName(value) && !FindGameFile(std::string(picture.folder) + value).empty();
                // The card front cannot be changed while a tutorial is running.
                if (key == "Cards" && InTutorial()) ok = false;
            }
            // A refused name leaves the old one, and the old one is what is returned.
            if (ok) name = value;
        }
        return name;
    }
    return KeptValue(key, value, "");
}

// ---- Sound group ----

std::string clsOpts::GetSoundModeCode() const {
    const clsDX* dx = HasGame() ? Game().DX.get() : nullptr;
    std::string code;
    // The mode letter is picked by priority D, M, S, F, and "A" otherwise, including when there is
    // no DX object. DirectSound with taunts on, sound on and music playing gives "DTJ".
    if (!dx) code = "A";
    else if (dx->m_flgUseDirectSound) code = "D";
    else if (dx->m_flgUseMci) code = "M";
    else if (dx->m_flgSyncPlay) code = "S";
    else if (dx->m_flgFilePlay) code = "F";
    else code = "A";
    code += m_sngTauntFreq > 0 ? "T" : "O";
    // "N" when the speakers are switched off or sound is off; otherwise "J" while music plays,
    // else "S".
    if ((dx && dx->m_flgSoundOff) || !m_flgSoundOn) code += "N";
    else code += m_flgMusicPlaying ? "J" : "S";
    return code;
}

const std::vector<clsOpts::OptionRow>& clsOpts::SoundOptionRows() {
    using V = const std::string&;
    static const std::vector<OptionRow> rows = {
        // The music entry: "!" in front when the music is off, "`" for each ":".
        {"Music",
         [](clsOpts& o) {
             std::string entry = o.m_strMusic;
             std::replace(entry.begin(), entry.end(), ':', '`');
             // Music "C:\x" that is turned off prints as "!C`\x".
             return (o.m_flgMusicOn ? "" : "!") + entry;
         },
         [](clsOpts& o, V v) {
             std::string entry = v;
             // Setters only run for a non-empty value, so entry[0] exists.
             o.m_flgMusicOn = entry[0] != '!';
             if (!o.m_flgMusicOn) entry.erase(0, 1);
             std::replace(entry.begin(), entry.end(), '`', ':');
             o.m_strMusic = entry;
         }},
        {"ASN", [](clsOpts& o) { return YN(o.m_flgAutoNextSong); },
         [](clsOpts& o, V v) { o.m_flgAutoNextSong = StrToBool(v); }},
        // Read only: the mode follows the speakers and the switches.
        {"Snd", [](clsOpts& o) { return o.GetSoundModeCode(); }, [](clsOpts&, V) {}},
    };
    return rows;
}

std::string clsOpts::SetSoundOpt(const std::string& key, const std::string& value) {
    const bool set = !value.empty();
    if (set && !IsGateOpen()) return {};
    if (const OptionRow* row = FindOptionRow(SoundOptionRows(), key)) {
        if (set) row->set(*this, value);
        return row->get(*this);
    }
    // "s0" ... "s17": a sound slot's file, "-" when it is off.
    if (key.size() >= 2 && key[0] == 's') {
        const int n = ToOptionNumber(key.substr(1));
        if (n < 0 || n >= NUM_SOUND_SLOTS) return KeptValue(key, value, "");
        const size_t i = static_cast<size_t>(n);
        // "-" turns the slot off but keeps the file name under a single leading '-', so repeating
        // "-" does not stack dashes. It always reads back as "-".
        if (value == "-") {
            m_aflgSoundSlotOn[i] = false;
            if (m_astrSoundFiles[i].empty() || m_astrSoundFiles[i][0] != '-') m_astrSoundFiles[i] = "-" + m_astrSoundFiles[i];
        } else if (set) {
            m_aflgSoundSlotOn[i] = true;
            m_astrSoundFiles[i] = value;
        }
        return m_aflgSoundSlotOn[i] ? m_astrSoundFiles[i] : "-";
    }
    return KeptValue(key, value, "");
}

// ---- Misc (view) group ----

// "TH", "DSC" have no row: nothing reads them yet.
const std::vector<clsOpts::OptionRow>& clsOpts::MiscOptionRows() {
    using V = const std::string&;
    auto scorePadText = [](clsOpts&) { return Score() ? YN(Score()->IsVisible()) : "0"; };
    auto setScorePad = [](clsOpts&, V v) {
        // The score pad's visibility is fixed while a tutorial runs.
        if (Score() && !InTutorial()) Score()->SetVisible(StrToBool(v));
    };
    static const std::vector<OptionRow> rows = {
        {"AH", [](clsOpts&) { return FlagText(Table(), &clsTable::m_flgAutoHintMode); },
         [](clsOpts&, V v) {
             clsTable* table = Table();
             if (!table) return;
             table->m_flgAutoHintMode = StrToBool(v);
             const clsEngRummy* eng = Eng();
             // Turning hints on during play asks the AI for a hint at once; during startup or
             // new-game it waits.
             if (table->m_flgAutoHintMode && eng && !eng->IsState(gamestate::kStartup) &&
                 !eng->IsState(gamestate::kNewGame) && Game().AIRummy)
                 Game().AIRummy->PlayHint(false);
         }},
        {"VA", [](clsOpts&) { return FlagText(Player(), &clsPlayer::m_flgViewAvatar); },
         [](clsOpts&, V v) { SetFlag(Player(), &clsPlayer::m_flgViewAvatar, v); }},
        {"VS", [](clsOpts&) { return FlagText(Table(), &clsTable::m_flgViewStatusbar); },
         [](clsOpts&, V v) { SetFlag(Table(), &clsTable::m_flgViewStatusbar, v); }},
        {"VSP", scorePadText, setScorePad},
        {"ViewScorePad", scorePadText, setScorePad},
        {"VC", [](clsOpts&) { return FlagText(Hand(), &clsHand::m_flgViewCards); },
         [](clsOpts&, V v) { SetFlag(Hand(), &clsHand::m_flgViewCards, v); }},
        {"VP", [](clsOpts&) { return FlagText(Hand(), &clsHand::m_flgViewPartnersCards); },
         [](clsOpts&, V v) { SetFlag(Hand(), &clsHand::m_flgViewPartnersCards, v); }},
        {"TTxt", [](clsOpts& o) { return o.m_strTauntFile; }, [](clsOpts& o, V v) { o.m_strTauntFile = v; }},
        {"VF", [](clsOpts&) { return FlagText(Player(), &clsPlayer::m_flgViewFaces); },
         [](clsOpts&, V v) { SetFlag(Player(), &clsPlayer::m_flgViewFaces, v); }},
        {"VI", [](clsOpts&) { return FlagText(Indicator(), &clsIndicator::m_flgView); },
         [](clsOpts&, V v) { SetFlag(Indicator(), &clsIndicator::m_flgView, v); }},
        {"Scale", [](clsOpts& o) { return YN(o.m_flgScale); }, [](clsOpts& o, V v) { o.m_flgScale = StrToBool(v); }},
        {"BigIndex", [](clsOpts& o) { return YN(o.m_flgLargeIndices); }, [](clsOpts& o, V v) { o.m_flgLargeIndices = StrToBool(v); }},
        {"Name", [](clsOpts&) { return GetMyOfflineName(); }, [](clsOpts&, V v) { SetMyOfflineName(v); }},
    };
    return rows;
}

std::string clsOpts::SetMiscOpt(const std::string& key, const std::string& value) {
    return ApplyOptionRow(MiscOptionRows(), key, value);
}

// ---- Scoring group ----

std::string clsOpts::SetScoringOpt(const std::string& key, const std::string& value) {
    clsScorecard* score = Score();
    // With no scorecard every key reads as "", while an empty answer from the scorecard becomes
    // "0".
    if (!score) return {};
    std::string v = score->SetOption(key, value);
    return v.empty() ? "0" : v;
}

// ---- Game group ----

std::string clsOpts::SetPlayers(const std::string& value) {
    clsPlayer* player = Player();
    if (!player) return {};
    if (!value.empty()) {
        // Any non-empty value first marks all four seats as playing. Only "2" or "3" then asks the
        // player object to set the not-playing flags, and any other value leaves all four playing.
        for (int seat = 0; seat < 4; ++seat) player->SetNotPlaying(seat, false);
        if (value == "2" || value == "3") player->SetNotPlayingFlags();
    }
    return std::to_string(player->GetNumPlaying());
}

std::string clsOpts::SetCompound(const std::string& key, const std::string& value) {
    const size_t slash = key.find('/');
    // "Shadows/Anim" splits into "Shadows" and "Anim". The value "YN" sets Shadows to "Y" and Anim
    // to "N"; a single "Y" sets both.
    const std::string first = key.substr(0, slash), second = key.substr(slash + 1);
    if (!value.empty()) {
        SetOpt(first, value.substr(0, 1));
        SetOpt(second, value.substr(value.size() - 1));
        // Switching partner or own card view resizes the faces.
        if (key == "VP/VC" && Player()) Player()->SizeFaces();
    }
    // The two reads are joined, so the entry prints back in the form it is set in, such as "YN".
    return GetOpt(first) + GetOpt(second);
}

namespace {
// The teams switch read either way round: "Team" says teams, "Cut" and "CUT" say cutthroat.
std::string TeamsText(bool cutthroat) {
    const clsScorecard* score = Score();
    // Teams and cutthroat are one flag: "Cut" reads "Y" exactly when teams are off. With no
    // scorecard it reads "".
    return score ? YN(score->m_flgIsTeams != cutthroat) : std::string();
}
void SetTeams(bool cutthroat, const std::string& value) {
    if (clsScorecard* score = Score()) score->m_flgIsTeams = StrToBool(value) != cutthroat;
}
}  // namespace

const std::vector<clsOpts::OptionRow>& clsOpts::GameOptionRows() {
    using V = const std::string&;
    static const std::vector<OptionRow> rows = {
        // Never set from a list and never printed into one.
        {"*Opts", [](clsOpts&) { return std::string(); }, [](clsOpts&, V) {}},
        {"Players", [](clsOpts& o) { return o.SetPlayers(""); }, [](clsOpts& o, V v) { o.SetPlayers(v); }},
        {"VarName", [](clsOpts& o) { return o.m_strCachedPresetName; },
         [](clsOpts& o, V v) { o.m_strCachedPresetName = v; }},
        {"3P", [](clsOpts&) { return YN(Player() && Player()->GetNumPlaying() == 3); },
         [](clsOpts& o, V v) { o.SetPlayers(v == "Y" ? "3" : "4"); }},
        {"Team", [](clsOpts&) { return TeamsText(false); }, [](clsOpts&, V v) { SetTeams(false, v); }},
        {"Cut", [](clsOpts&) { return TeamsText(true); }, [](clsOpts&, V v) { SetTeams(true, v); }},
        {"CUT", [](clsOpts&) { return TeamsText(true); }, [](clsOpts&, V v) { SetTeams(true, v); }},
        {"SoundAndMusic",
         [](clsOpts& o) -> std::string {
             if (!o.m_flgSoundOn && !o.m_flgMusicOn) return "N";
             return std::string(o.m_flgMusicOn ? "M" : "") + (o.m_flgSoundOn ? "S" : "");
         },
         [](clsOpts& o, V v) {
             // The letters are looked for anywhere in the value: "MS" turns both on, and "N"
             // (having neither letter) turns both off.
             o.m_flgSoundOn = v.find('S') != std::string::npos;
             o.m_flgMusicOn = v.find('M') != std::string::npos;
             const std::string name = GetMyOfflineName();
             // Both switches are saved under the offline name, so they belong to that person.
             SaveSetting("Game Options", name + "-SoundOn", o.m_flgSoundOn ? "True" : "False");
             SaveSetting("Game Options", name + "-MusicOn", o.m_flgMusicOn ? "True" : "False");
             // The music box's own handler starts or stops the jukebox.
             if (SoundForm* form = LoadedSoundForm()) form->SetMusicChecked(o.m_flgMusicOn);
         }},
        // Two view switches in one entry: the first character before the slash, the last after it.
        {"Shadows/Anim", [](clsOpts& o) { return o.SetCompound("Shadows/Anim", ""); },
         [](clsOpts& o, V v) { o.SetCompound("Shadows/Anim", v); }},
        {"Dim/DimFaces", [](clsOpts& o) { return o.SetCompound("Dim/DimFaces", ""); },
         [](clsOpts& o, V v) { o.SetCompound("Dim/DimFaces", v); }},
        {"VA/VF", [](clsOpts& o) { return o.SetCompound("VA/VF", ""); }, [](clsOpts& o, V v) { o.SetCompound("VA/VF", v); }},
        {"Prompt/VI", [](clsOpts& o) { return o.SetCompound("Prompt/VI", ""); },
         [](clsOpts& o, V v) { o.SetCompound("Prompt/VI", v); }},
        {"VP/VC", [](clsOpts& o) { return o.SetCompound("VP/VC", ""); }, [](clsOpts& o, V v) { o.SetCompound("VP/VC", v); }},
    };
    return rows;
}

std::string clsOpts::SetGameOpt(const std::string& key, const std::string& value) {
    // A row matches first, then any key the scorecard knows. For the scorecard, an empty answer
    // stays "" here, unlike SetScoringOpt, which turns it into "0".
    if (const OptionRow* row = FindOptionRow(GameOptionRows(), key)) {
        if (!value.empty()) row->set(*this, value);
        return row->get(*this);
    }
    if (clsScorecard::HasOptionKey(key)) {
        clsScorecard* score = Score();
        if (!score) return {};
        return score->SetOption(key, value);
    }
    // A key this version does not know: kept as it came so that it is printed back.
    return KeptValue(key, value, "");
}
