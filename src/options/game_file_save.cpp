// Writing game files: the autosave, saved games, the printout and the bug report.
#include "options/game_file.h"
#include "core/text_util.h"
#include "sound/sound_form.h"

#include "core/cards.h"
#include "core/clsBoard.h"
#include "core/clsEngRummy.h"
#include "core/clsStock.h"
#include "core/game_objects.h"
#include "core/games.h"
#include "core/host.h"
#include "core/random.h"
#include "core/runtime.h"
#include "core/seat_state.h"
#include "core/seats.h"
#include "options/clsOpts.h"
#include "options/game_file_text.h"
#include "platform/atomic_file.h"
#include "platform/sysinfo.h"
#include "rules/clsHand.h"
#include "rules/clsScorecard.h"
#include "stats/profile.h"
#include "table/clsTable.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {
// A session without sound (no output, sounds disabled, nothing loaded yet) shows every
// slot and the music unticked; written down, that would switch them off in every later
// session that loads the game, so such a session leaves them out.
std::string WithoutForcedSoundChoices(const std::string& list) {
    if (!HasGame() || !Game().Opts) return list;
    const SoundForm* form = LoadedSoundForm();
    std::string keys;
    if (!form || !form->SlotsAreChosen())
        for (int i = 0; i < SoundForm::NUM_SLOTS; ++i) keys += "s" + std::to_string(i) + ",";
    if (!form || !form->MusicIsChosen()) keys += "Music,";
    return keys.empty() ? list : Game().Opts->RemoveOptsFromString(list, keys);
}

// Reports reach us through the project's page; there is no mailbox behind the game.
const char* const kSupport = "https://crestmark.github.io/gin";
const char* const kSeparator = "-----------------------------------------------------------------";

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// A hand is being played (or its result is on show): cards, history and scores belong together.
bool HandInPlay(const clsEngRummy& eng) { return eng.IsInPlay(); }

std::string DifficultyName(int level) {
    static const char* const names[] = {"Beginner", "Novice", "Apprentice", "Challenger", "Master"};
    return level >= 0 && level <= 4 ? names[level] : names[2];
}

std::string PlayersLine() {
    GameObjects& g = Game();
    clsScorecard& score = *g.Scorecard;
    clsSeatState& player = *g.Seats();
    std::string line = DifficultyName(g.Table ? g.Table->m_iDifficultyLevel : 2) + " ";
    if (score.m_flgIsTeams) return line + score.GetName(TEAM_NORTH_SOUTH) + " versus " + score.GetName(TEAM_WEST_EAST) + ".";
    line += player.GetName(SOUTH) + " versus ";
    switch (score.GetPlayerConfigOption()) {
        case 0: line += player.GetName(NORTH); break;
        case 1: line += player.GetName(WEST) + ", and " + player.GetName(NORTH); break;
        default:
            line += player.GetName(WEST) + ", " + player.GetName(NORTH) + ", and " + player.GetName(EAST);
            break;
    }
    return line + ".";
}

std::string OldScoreLine(int seat, int score) { return " " + SeatName(seat).substr(0, 1) + ": " + std::to_string(score); }

// The scores before the hand in the form the end of a hand stores them.
void BeforeTexts(bool inPlay, std::string& t1, std::string& t2) {
    clsScorecard& score = *Game().Scorecard;
    clsSeatState& player = *Game().Seats();
    auto before = [&](int s) { return inPlay ? score.GetOldScore(s) : score.GetScore(s); };
    t1 = OldScoreLine(SOUTH, before(SOUTH));
    t2.clear();
    for (int s : {WEST, NORTH, EAST}) {
        if (player.IsNotPlaying(s) && !player.IsOutOfGame(s)) continue;
        t2 += (t2.empty() ? "" : ",") + OldScoreLine(s, before(s));
    }
}

std::string DiagnosticLine() {
    IHost& host = Host();
    MemoryStatus m = ReadMemoryStatus();
    int tableWidth = Game().Table ? Game().Table->m_iTableWidth : 0;
    return Trim(GetMyOfflineName()) + ": " + std::to_string(SettingNumber("", "GamesCompleted")) + " games, Linux, " +
           std::to_string(m.totalPhysicalKB / 1024) + " MB, 0msAT" + std::to_string(tableWidth) + ", " +
           std::to_string(host.ScreenWidth()) + "x" + std::to_string(host.ScreenHeight()) + "x32";
}

fs::path SaveFolder() { return GameFileWritable("SaveGame\\Gin"); }

bool IsReadOnly(const fs::path& p) {
    std::error_code ec;
    if (!fs::exists(p, ec)) return false;
    return (fs::status(p, ec).permissions() & fs::perms::owner_write) == fs::perms::none;
}

}  // namespace

std::string AutosaveName() { return AutoSaveNameFor(GetMyOfflineName()); }

// A name from a dialog is a full path; anything else is a game file name.
fs::path GameFilePath(const std::string& name) {
    fs::path p(name);
    return p.is_absolute() ? p : GameFileWritable(name);
}

std::string GameFileDateTime() { return LocalTimeText("%Y-%m-%d %H:%M:%S"); }

std::string GameFileText(const std::string& fileName, const std::string& dateTime) {
    using gamefile::CentredLine;
    GameObjects& g = Game();
    if (!g.Eng || !g.Scorecard || !g.Player || !g.Hand || !g.Stock || !g.Board) return {};
    clsEngRummy& eng = *g.Eng;
    clsScorecard& score = *g.Scorecard;
    clsSeatState& player = *g.Seats();
    const bool inPlay = HandInPlay(eng);
    std::string out;
    auto add = [&](const std::string& line) { out += line + "\r\n"; };
    auto centred = [&](const std::string& line) { add(CentredLine(line)); };

    centred("-* GIN " + Upper(VersionNumber()) + " ON " + dateTime + " *-");
    centred(PlayersLine());
    centred(".");

    // Between hands the cards of the last deal are no longer part of the game.
    std::array<gamefile::DiagramSeat, 4> seats;
    for (int s = 0; s < 4; ++s) {
        auto& seat = seats[static_cast<size_t>(s)];
        seat.playing = !player.IsNotPlaying(s);
        seat.name = player.GetName(s);
        for (int k = 0; k < clsHand::MAX_CARDS; ++k) seat.dealtSlots.push_back(inPlay ? g.Hand->GetCardDealt(s, k) : NO_CARD);
    }
    for (const std::string& line : gamefile::HandDiagram(seats)) add(line);
    add(" ");
    clsStock& stock = *g.Stock;
    add("Dealt Discard: " + CardToText(inPlay ? stock.GetOriginalDiscard() : NO_CARD));
    int count = inPlay ? stock.GetOriginalStockCount() : 0;
    std::string s1 = "Stock1:  ", s2 = "Stock2:  ";
    for (int i = 1; i <= count; ++i) (i <= count / 2 ? s1 : s2) += " " + CardToText(stock.GetOriginalStockCard(i));
    add(s1);
    add(s2);
    add("");
    for (int s = 0; s < 4; ++s)
        if (!player.IsNotPlaying(s)) add(SeatName(s) + "'s Current Hand: " + (inPlay ? g.Hand->GetCardsString(s) : std::string()));
    centred(".");

    std::string preset = g.Opts ? g.Opts->GetCurPresetName() : std::string();
    centred("-* GIN VX/" + VersionNumber() + "." + std::to_string(RevisionNumber()) + " (" + preset + " " +
            std::to_string(GetDealSeed()) + SeatName(player.GetDealer()).substr(0, 1) + ") PLAY HISTORY *-");
    centred(inPlay ? gamefile::WrapHistory(g.Board->GetPlayHistory()) : std::string());
    centred(".");

    std::string t1, t2;
    BeforeTexts(inPlay, t1, t2);
    const std::string before = "[" + std::to_string(player.GetDealer()) + "] SCORE BEFORE #" +
                               std::to_string(score.GetHandNumInGame()) + ": " + t1 + ", " + t2;
    const bool over = eng.IsState(gamestate::kGameOver);
    const bool scored = inPlay && score.m_flgPlayerHasGoneOut && score.m_flgHandScored;
    if (scored || over) {
        for (int i = 0; i < 5; ++i) {
            std::string t = score.GetScoreText(i);
            for (char& c : t)
                if (c == '\n') c = ' ';
            t.erase(std::remove(t.begin(), t.end(), '\r'), t.end());
            t = Trim(t);
            if (t.size() > 1) centred(t);
        }
        centred(before);
        centred(std::string(over ? "GAME SCORE AFTER: " : "SCORE AFTER: ") + score.GetGameScoreText1() + ", " +
                score.GetGameScoreText2());
    } else {
        centred(before);
    }
    std::string boxes = "Boxes Won: South=" + std::to_string(score.GetBoxesWon(SOUTH)) + ",";
    for (int s : {WEST, NORTH, EAST})
        if (!player.IsNotPlaying(s)) boxes += SeatName(s) + "=" + std::to_string(score.GetBoxesWon(s)) + ",";
    centred(boxes);
    // The points of every hand scored so far, so the scoring history survives a restart.
    int last = std::min(score.GetHandNumInGame() - (scored || over ? 0 : 1),
                        clsScorecard::MAX_HISTORY_HANDS);
    std::string points = "Hand Points:";
    for (int h = 0; h <= last; ++h) {
        points += " " + std::to_string(h) + ":";
        for (int s = 0; s < 4; ++s) {
            std::string v = score.GetScoreHistory(s, h);
            points += (s ? "/" : "") + (v.empty() ? std::string("0") : v);
        }
    }
    centred(points);
    if (score.GetPlayerConfigOption() == 3) {
        std::string dq = "Disqualified:";
        for (int s : {WEST, NORTH, EAST})
            if (player.IsOutOfGame(s)) dq += " " + SeatName(s).substr(0, 1);
        centred(dq);
    }
    // The hand's statistics are counted under this key: a hand replayed from this file
    // after a crash finds them counted and does not count them again.
    if (inPlay) score.CountKey();
    if (!score.m_strCountKey.empty()) centred("Statistics Key: " + score.m_strCountKey);

    if (!eng.m_flgSuperRebid && g.Opts) {
        if (ContainsNoCase(fileName, "online") || ContainsNoCase(fileName, "custom")) {
            add(g.Opts->GetCustomOptsString());
        } else {
            centred(".");
            bool botsEnd = GetSetting("Network", Trim(GetMyOfflineName()) + "-BotsEnd", "0") != "0";
            std::string list = WithoutForcedSoundChoices(g.Opts->GetOptsString("", true)) + "BotsEnd:" +
                               (botsEnd ? "True" : "False") + ",";
            for (const std::string& line : gamefile::CutOptionLines(list)) add(line);
            centred(DiagnosticLine());
        }
    }
    // A check of every line above, so a damaged file is never read as another game.
    centred(gamefile::CheckLineFor(out));
    // Written last: a file that lacks it was cut short.
    centred(std::string(gamefile::kEndLine));
    return out + "\r\n";
}

void RememberWindowPlacement() {
    IHost& host = Host();
    // A window not on the screen (not placed yet at start-up, or already hidden by the
    // shutdown, which keeps its place first) has no place worth keeping.
    if (host.IsMainWindowMinimized() || !host.IsMainWindowVisible()) return;
    int left = 0, top = 0, width = 0, height = 0;
    bool maximized = false;
    host.GetMainWindowPlacement(left, top, width, height, maximized);
    if (maximized) {
        SaveSetting("Size", "Maximized", "True");
        return;
    }
    SaveSetting("Size", "Left", std::to_string(left));
    SaveSetting("Size", "Top", std::to_string(top));
    SaveSetting("Size", "Width", std::to_string(width));
    SaveSetting("Size", "Height", std::to_string(height));
    SaveSetting("Size", "Maximized", "False");
}

namespace {
// What the quiet autosave wrote last; any other writer of game files forgets it.
std::string g_lastAutosavePath, g_lastAutosaveBody;
// The autosave that could not be written, until a write of it succeeds: play goes
// on, and the person must see all along that none of it is being kept.
std::string g_unsavedPath;

void NoteAutosaveWrite(const fs::path& path, bool ok) {
    if (ok) {
        if (g_unsavedPath.empty() || g_unsavedPath != path.string()) return;
        g_unsavedPath.clear();
        Host().SetSaveWarning("");
        SetStatusText("Your game is saved again.", false);
        return;
    }
    if (g_unsavedPath == path.string()) return;
    g_unsavedPath = path.string();
    Host().SetSaveWarning("Your game is NOT being saved: " + path.string() +
                          " cannot be written (is the disk full or the folder read-only?).  It is tried again after "
                          "every move; this note goes once it is saved.");
    SetStatusText("Unable to save game, is game directory writeable?", true);
}

// A game file's path; a name without an extension gets ".txt" (and so does the name).
fs::path GameFileTarget(std::string& name) {
    fs::path path = GameFilePath(name);
    if (path.filename().string().find('.') == std::string::npos) {
        path += ".txt";
        name += ".txt";
    }
    return path;
}
}  // namespace

bool WriteAutosaveQuietly(const std::string& fileName) {
    if (!HasGame() || !Game().Eng || fileName.empty()) return false;
    std::error_code ec;
    fs::create_directories(SaveFolder(), ec);
    std::string name = fileName;
    const fs::path path = GameFileTarget(name);
    // A file the person made read-only is theirs to keep; closing the game says so.
    if (IsReadOnly(path)) return false;
    // Waits for the person come right after the move that was just kept: a file that
    // would only differ in its title's time is left as it is.
    const std::string text = GameFileText(name, GameFileDateTime());
    const std::string body = text.substr(std::min(text.find('\n'), text.size()));
    if (path.string() == g_lastAutosavePath && body == g_lastAutosaveBody && fs::exists(path, ec)) return true;
    if (WriteFileAtomically(path, text)) {
        g_lastAutosavePath = path.string();
        g_lastAutosaveBody = body;
        NoteAutosaveWrite(path, true);
        return true;
    }
    g_lastAutosavePath.clear();
    NoteAutosaveWrite(path, false);
    return false;
}

bool SaveGameFile(const std::string& fileName) {
    if (!HasGame() || !Game().Eng) return false;
    std::error_code ec;
    fs::create_directories(SaveFolder(), ec);
    std::string name = fileName;
    const bool asked = name.empty();
    if (asked) name = Host().ChooseGameFile(true, SaveFolder().string());
    if (name.empty()) return false;
    fs::path path = GameFileTarget(name);
    g_lastAutosavePath.clear();
    if (IsReadOnly(path)) {
        ShowMessage("Sorry, " + name + " is read-only so we are unable to save your game!");
        return false;
    }
    ShowPrompt("Saving game state...");
    RefreshTable();
    // Written beside the old file and renamed over it: a crash or a full disk
    // leaves the previous save as it was.
    bool ok = WriteFileAtomically(path, GameFileText(name, GameFileDateTime()));
    // Any whole write of the file the autosave could not write ends the note.
    if (ok) NoteAutosaveWrite(path, true);
    if (!ok) {
        ShowPrompt("Unable to save game, is game directory writeable?");
        if (asked) ShowMessage("Sorry, the game could not be saved to " + name + ".");
        return false;
    }
    if (asked) ShowMessage("Table hands and play history successfully saved to " + name + ".");
    RememberWindowPlacement();
    ShowPrompt("");
    return true;
}

void SaveAutosaveOptions() {
    GameObjects& g = Game();
    if (!HasGame() || !g.Opts || !g.Player) return;
    // The lesson's options are its own; the saved game keeps the person's.
    if (g.Eng && g.Eng->m_iTutorialStep > 0) return;
    if (g.Seats()->m_strAutoSaveFn.empty()) g.Seats()->m_strAutoSaveFn = AutosaveName();
    fs::path file = GameFileFind(g.Seats()->m_strAutoSaveFn);
    if (file.empty()) {
        SaveGameFile(g.Seats()->m_strAutoSaveFn);
        return;
    }
    if (IsReadOnly(file)) return;
    clsOpts& opts = *g.Opts;
    std::string rules = opts.m_strGameOpts + "," + opts.m_strScoringOpts + ",N:,W:,E:";
    std::string all = opts.GetOptsString("", false);
    // Every preference as it is now wins, also one put back to its default: the stored
    // value must not come back at the next start. The game's rules stay as stored.
    std::string mine = opts.RemoveOptsFromString(all, rules);
    std::string text = ReadGameTextFile(file);
    // A file whose check fails is damaged, and signing it again would hide that.
    const bool checkWasGood = gamefile::CheckText(text) == gamefile::Check::Good;
    size_t start = text.find("*Opts:");
    if (start == std::string::npos) {
        SaveGameFile(g.Seats()->m_strAutoSaveFn);
        return;
    }
    // The block runs to the diagnostic line that closes it, which must stay.
    size_t end = text.find("msAT", start);
    end = end == std::string::npos ? std::string::npos : text.rfind('\n', end);
    if (end != std::string::npos && end > start && text[end - 1] == '\r') --end;
    if (end == std::string::npos || end < start) end = text.find("\r\n ", start);
    if (end == std::string::npos) end = text.find("\n ", start);
    if (end == std::string::npos) end = text.size();
    std::string old = text.substr(start, end - start);
    std::string joined;
    for (char c : old)
        if (c != '\r' && c != '\n') joined += c;
    std::string merged = opts.RemoveDefaultOptsFromString(opts.ReplaceOptsInString(opts.ReplaceOptsInString(all, joined), mine));
    size_t bots = joined.find("BotsEnd:");
    if (bots != std::string::npos) merged += (merged.empty() || merged.back() == ',' ? "" : ",") + joined.substr(bots, joined.find(',', bots) - bots + 1);
    // The same lines of about 65 characters the writer makes.
    std::string block, line;
    size_t pos = 0;
    while (pos < merged.size()) {
        size_t comma = merged.find(',', pos);
        std::string item = merged.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos + 1);
        pos = comma == std::string::npos ? merged.size() : comma + 1;
        if (!line.empty() && line.size() + item.size() > 65) {
            block += line + "\r\n";
            line.clear();
        }
        line += item;
    }
    block += line;
    text.replace(start, end - start, block);
    if (checkWasGood) text = gamefile::WithFreshCheck(text);
    g_lastAutosavePath.clear();
    WriteFileAtomically(file, text);
}

bool WriteBugReport(const std::string& existingFile) {
    IHost& host = Host();
    std::string desktop = host.DesktopFolder();
    fs::path report = desktop.empty() ? GameFileWritable("badhand.txt") : fs::path(desktop) / "badhand.txt";
    if (IsReadOnly(report)) {
        ShowMessage("Sorry, " + report.string() + " is read-only so we are unable to save this badhand!");
        return false;
    }
    std::string game = existingFile.empty() ? GameFileText(report.string(), GameFileDateTime())
                                            : ReadGameTextFile(GameFilePath(existingFile));
    std::string error = Game().Table ? Game().Table->m_strErrorReport : std::string();
    std::string text = "To report a bug, please send this file to us through " + std::string(kSupport) + " (paste or attach).\r\n" +
                       "This allows us to recreate your exact game state and options to recreate a problem or poor play.\r\n" +
                       kSeparator + "\r\n" +
                       "BUG REPORT: <**PLEASE INSERT A DETAILED EXPLANATION OF THE PROBLEM HERE!**>\r\n" + error + "\r\n" +
                       kSeparator + "\r\n" + game;
    if (!WriteFileAtomically(report, text)) {
        ShowMessage("Sorry, the bug report could not be written to " + report.string() + ".");
        return false;
    }
    host.SetClipboardText(text);
    host.OpenDocument(report.string());
    // The desktop is used when there is one; the message names wherever the file went.
    ShowMessage("Thank you for helping us improve " + std::string(kTitle) +
                ".  A text file containing the game play history and your options has been saved as " +
                report.string() +
                " and has also been copied on your system clipboard.  If you want to report this, 'Paste' or attach "
                "this file in your message, add a detailed explanation, and send it to us through " +
                kSupport + "  Thanks for your help!");
    return true;
}

namespace {

// Without a printer the printout can still be kept as a PDF the person can send
// or print elsewhere; the text file stays either way.
void OfferPdfInstead(const std::string& textPath) {
    const std::string kept = "There is no printer to print on.  The current hands and the play history so far have been "
                             "saved as ";
    if (!ConfirmYesNo("There is no printer to print on.  Do you want to save the current hands and the play history "
                      "as a PDF document instead?")) {
        ShowMessage(kept + textPath + " instead.");
        return;
    }
    std::string pdf = Host().ChooseSaveFile("Save as PDF", "PDF document (*.pdf)",
                                            fs::path(textPath).parent_path().string(), "Hands.pdf");
    if (pdf.empty()) {
        ShowMessage(kept + textPath + " instead.");
        return;
    }
    if (!fs::path(pdf).has_extension()) pdf += ".pdf";
    if (Host().SaveTextAsPdf(textPath, pdf)) ShowMessage(kept + pdf + ".");
    else ShowMessage("The PDF document " + pdf + " could not be written.  " + kept + textPath + " instead.");
}

}  // namespace

void PrintHands() {
    if (!ConfirmYesNo("Do you want to print the current hands to the printer?")) return;
    SetStatusText("Printing hands to printer...");
    Host().SetBusyCursor(true);
    const std::string name = "SaveGame\\Gin\\printhand.txt";
    // A file that could not be written has been reported by the writer.
    const bool written = SaveGameFile(name);
    const std::string path = GameFileWritable(name).string();
    const PrintOutcome outcome = written ? Host().PrintTextFile(path) : PrintOutcome::Cancelled;
    Host().SetBusyCursor(false);
    SetStatusText("");
    switch (outcome) {
        case PrintOutcome::Printed:
            ShowMessage("A summary of the current hands and the play history so far has been sent to the printer.");
            break;
        case PrintOutcome::NoPrinter: OfferPdfInstead(path); break;
        case PrintOutcome::Failed:
            ShowMessage("I am having problems printing.  Is the printer connected and ready?  Aborting print.");
            break;
        case PrintOutcome::Cancelled: break;
    }
}
