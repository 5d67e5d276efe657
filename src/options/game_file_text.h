#pragma once
// The text of a game file: how its sections are laid out when written, and how
// a file is read back into a separate structure and checked as a whole before
// anything of the running game is touched. Standard library only, no game objects.
//
// A game file holds, in this order: a title with " GIN" in it, the players, a
// diagram of the dealt hands laid out like a bridge diagram, the original upcard
// and stock, the current hands, the play history under its "PLAY HISTORY" header,
// the scores, the boxes, the options block and the end line.
//
// A file is only read when it is whole: one that carries the end line must hold
// every section above it; one written before the end line existed must at least
// run to the diagnostic line that closes its options block. Anything shorter was
// cut off (a full disk, a copy broken off) and would load a different game.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace gamefile {

constexpr int kMaxLines = 200;             // the reader looks at no more lines than this
constexpr size_t kMaxFileBytes = 256 * 1024;
constexpr size_t kMaxLineBytes = 2000;

// The last line of every game file written now.
constexpr std::string_view kEndLine = "-* END OF GAME *-";

// The line before the end line: "-* CHECK " + a CRC-32 in eight hexadecimal digits
// + " *-", taken over the file's lines from its title down to the check line (as
// the reader splits them, blanks at their ends left out, so a mail program's line
// ends and trailing blanks do not matter). A flipped or changed character anywhere
// in the game changes it. It guards against damage, not against a person: the
// file stays plain text, and one edited by hand can still be loaded when the
// person says so. Files written before the line existed carry none and are read
// as they always were.
constexpr std::string_view kCheckPrefix = "-* CHECK ";
enum class Check { None, Good, Bad };
// The check line (not centred) for a file whose text up to it is textSoFar.
std::string CheckLineFor(std::string_view textSoFar);
// Whether lines (as SplitLines gives them) carry a check line, and whether it matches.
Check CheckLines(const std::vector<std::string>& lines);
// Check of a whole file's text.
Check CheckText(std::string_view text);
// The text with its check line made again for the lines above it, for a file the
// game itself changed in place; a file without a check line comes back as it is.
std::string WithFreshCheck(std::string_view text);

// ---- Writing. ----

// The text centred in 66 columns: an empty text becomes "."; a text longer than
// 66 columns gets no indent.
std::string CentredLine(std::string_view text);

// What the hand diagram shows of one seat.
struct DiagramSeat {
    bool playing = false;
    std::string name;
    std::vector<int> dealtSlots;   // the dealt slots 0..16 as card codes (-2 for an empty slot)
};
// The eighteen lines of the diagram: North, West and East side by side, South.
std::vector<std::string> HandDiagram(const std::array<DiagramSeat, 4>& seats);

// Entries of the play history (separated by CR LF) joined by TABs and broken
// into lines after the entry that carries a line past 60 characters.
std::string WrapHistory(std::string_view history);

// The option list cut into lines of at most 65 characters, each ending at a comma.
std::vector<std::string> CutOptionLines(std::string_view list);

// ---- Reading. ----

struct HistoryMove {
    int turn = 0;
    int seat = -2;
    std::string text;   // the entry as written ("03 North Draw 5S Discard KD  (DW: 20)")
};

struct GameFileData {
    bool hasGinMarker = false;
    // The hands as dealt, per seat (empty for a seat that does not play).
    std::array<std::vector<int>, 4> dealt;
    std::array<bool, 4> playing{};
    int upcard = -2;
    std::vector<int> stock;   // the original stock, bottom first
    // The hands as they stood when the file was written; false when not written.
    std::array<bool, 4> hasCurrent{};
    std::array<std::vector<int>, 4> current;
    std::string presetName;
    int32_t seed = 0;
    std::vector<HistoryMove> history;
    bool handFinished = false;   // a "SCORE AFTER:" line: somebody had gone out
    bool gameOver = false;       // a "GAME SCORE AFTER:" line
    int dealer = -2;
    int handNumber = 1;
    std::array<int, 4> scoresBefore{};
    std::array<int, 4> scoresAfter{};
    std::array<int, 4> boxes{};
    // Points per seat of every hand scored, hand 0 being the scores the game started with.
    std::vector<std::array<int, 4>> handPoints;
    std::array<bool, 4> disqualified{};
    std::string options;         // the "*Opts:" block as one list, diagnostic line left out
    bool optionsWhole = false;   // the block ran up to the diagnostic line that closes it
    bool customOnline = false;   // the options came as one "Custom Online:" list
    bool hasEndLine = false;     // the file ran to its end line
    Check check = Check::None;   // the file's check line: none, matching, or not
    // The statistics of the file's hand were counted under this key (empty when none).
    std::string countKey;

    // The board's text of the history: one entry per line, each ended by CR LF.
    std::string HistoryText() const;
};

struct ParseResult {
    bool ok = false;
    std::string error;   // why the file was refused, for the message
    // Every section was read whole; a refusal came from the cards or the moves, so
    // the scores and the options the file holds can still be trusted.
    bool sectionsRead = false;
    GameFileData data;
};

// Splits a file's text into the reader's lines: CR LF, LF or CR end a line; the
// non-breaking space and "&nbsp;" become spaces; after an "<html>" line markup is
// removed and "<br>" breaks lines; empty lines are dropped; at most kMaxLines.
// False (with the reason) for text that is no game file at all (binary, too long).
bool SplitLines(std::string_view text, std::vector<std::string>& lines, std::string& error);

// Reads and checks a whole game file: every section present and readable, the
// 52 cards each exactly once among the dealt hands, the upcard and the stock, and
// every move of the history legal from the deal on. Never throws.
ParseResult ParseGameFile(std::string_view text);

}  // namespace gamefile
