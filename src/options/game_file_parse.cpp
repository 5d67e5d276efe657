// Reading a game file into its own structure and checking it as a whole.
#include "options/game_file_text.h"

#include "options/game_file_util.h"

namespace gamefile {

using namespace detail;

namespace {

// Holds the split lines and the data being filled. Each section method returns false on damage,
// and Fail keeps only the first reason, which ParseGameFile copies into its result.
struct Reader {
    const std::vector<std::string>& lines;
    GameFileData& d;
    std::string error;

    bool Fail(std::string why) {
        if (error.empty()) error = std::move(why);
        return false;
    }

    // Returns the index of the first line at or after from that contains text anywhere in it, or
    // -1; a negative from counts as 0.
    int FindLine(std::string_view text, int from = 0) const {
        for (int i = std::max(0, from); i < static_cast<int>(lines.size()); ++i)
            if (lines[static_cast<size_t>(i)].find(text) != std::string::npos) return i;
        return -1;
    }

    // Cards separated by blanks after the colon of a line.
    bool CardsAfterColon(const std::string& line, std::vector<int>& out, char sep) {
        // With no colon the line holds no cards at all. After the colon, pieces are split on sep
        // and trimmed; empty pieces from repeated separators are skipped. Cards are appended to
        // out, which lets Stock1 and Stock2 fill one stock. An empty list is accepted, but one
        // unreadable card is not.
        size_t colon = line.find(':');
        if (colon == std::string::npos) return false;
        std::string rest = line.substr(colon + 1);
        size_t i = 0;
        while (i < rest.size()) {
            size_t j = rest.find(sep, i);
            if (j == std::string::npos) j = rest.size();
            std::string piece = TrimText(std::string_view(rest).substr(i, j - i));
            i = j + 1;
            if (piece.empty()) continue;
            int c = CardFromText(piece);
            if (c < 0) return false;
            out.push_back(c);
        }
        return true;
    }

    // Every start of a suit label ("S) ") on a line, left to right.
    static std::vector<size_t> Labels(const std::string& line, const char* label) {
        // The search steps two characters past each hit, and a hit counts only at the end of the
        // line or before a space, so an S) run into other text is not taken as a label.
        std::vector<size_t> at;
        for (size_t p = line.find(label); p != std::string::npos; p = line.find(label, p + 2))
            if (p + 2 >= line.size() || line[p + 2] == ' ') at.push_back(p);
        return at;
    }

    bool ReadRanks(const std::string& line, size_t label, int suit, std::vector<int>& cards) {
        // Ranks sit in every second column after the label and its space; reading stops at a
        // blank, an '=' or a character that is no rank. A card is its suit times 13 plus its rank.
        // Since the four suit lines fill the same block, the 17-card cap applies to the whole
        // hand.
        for (size_t p = label + 3; p < line.size(); p += 2) {
            int rank = RankOf(line[p]);
            if (line[p] == ' ' || line[p] == '=' || rank < 0) break;
            cards.push_back(suit * 13 + rank);
            if (cards.size() > 17) return Fail("a hand in the diagram holds more cards than a hand can");
        }
        return true;
    }

    // Reads the hands as dealt from the lines between the dot line and the discard line, and
    // stores them in d.dealt by seat.
    bool Diagram(int from, int to) {
        // Rows of seat blocks: four lines labelled S), H), C), D) with as many blocks each.
        std::vector<std::vector<std::vector<int>>> rows;
        for (int i = from; i < to; ++i) {
            std::vector<size_t> s = Labels(lines[static_cast<size_t>(i)], "S)");
            if (s.empty()) continue;
            // A group needs its three following suit lines before to, and each must carry as many
            // labels as the S) line, one per seat block.
            if (i + 3 >= to) return Fail("the hand diagram is cut short");
            std::vector<std::vector<int>> blocks(s.size());
            for (int k = 0; k < 4; ++k) {
                const std::string& line = lines[static_cast<size_t>(i + k)];
                std::vector<size_t> at = k == 0 ? s : Labels(line, kSuitLabels[k]);
                if (at.size() != s.size()) return Fail("the hand diagram is damaged");
                for (size_t b = 0; b < at.size(); ++b)
                    if (!ReadRanks(line, at[b], kSuitOrder[k], blocks[b])) return false;
            }
            rows.push_back(std::move(blocks));
            // Skips the three suit lines just read, so the next group is searched after them.
            i += 3;
        }
        // The current hands, read first by ParseGameFile, settle who plays whenever any exist.
        bool known = std::any_of(d.hasCurrent.begin(), d.hasCurrent.end(), [](bool b) { return b; });
        if (known) {
            d.playing = d.hasCurrent;
        } else {
            // Without the current hands the rows alone tell who plays.
            d.playing = {true, false, rows.size() >= 2, false};
            // Three rows mean seats on the sides: West always, and East too when the middle row
            // holds two blocks. One row leaves only South, which the deck check later refuses for
            // having fewer than two players.
            if (rows.size() == 3) {
                d.playing[1] = true;
                d.playing[3] = rows[1].size() == 2;
            }
        }
        // The rows must run top to bottom as North, then West and East, then South, with blocks
        // taken left to right. Three rows of 1, 2 and 1 blocks go to seat 2, then seats 1 and 3,
        // then seat 0.
        std::vector<std::vector<int>> expected;
        if (d.playing[2]) expected.push_back({2});
        std::vector<int> middle;
        if (d.playing[1]) middle.push_back(1);
        if (d.playing[3]) middle.push_back(3);
        if (!middle.empty()) expected.push_back(middle);
        expected.push_back({0});
        if (rows.size() != expected.size()) return Fail("the hand diagram does not match the players");
        for (size_t r = 0; r < rows.size(); ++r) {
            if (rows[r].size() != expected[r].size()) return Fail("the hand diagram does not match the players");
            for (size_t b = 0; b < rows[r].size(); ++b) d.dealt[static_cast<size_t>(expected[r][b])] = rows[r][b];
        }
        return true;
    }

    // Reads the number after a marker found without regard to case, from at most six characters. A
    // missing marker or number returns false and leaves out unchanged; a value outside the 16-bit
    // range records a failure.
    bool ScoreAt(const std::string& line, const char* marker, int& out) {
        size_t at = FindNoCase(line, marker);
        if (at == std::string::npos) return false;
        long long v = 0;
        if (!LeadingInt(std::string_view(line).substr(at + std::char_traits<char>::length(marker), 6), v)) return false;
        if (v < -32768 || v > 32767) return Fail("a score is out of range");
        out = static_cast<int>(v);
        return true;
    }

    // A marker missing from the line leaves that seat's score unchanged. Only an out-of-range
    // value reaches error, which is checked at the end of Scores.
    void SeatScores(const std::string& line, std::array<int, 4>& scores) {
        const char* markers[4] = {" S:", " W:", " N:", " E:"};
        for (int s = 0; s < 4; ++s) ScoreAt(line, markers[s], scores[static_cast<size_t>(s)]);
    }

    // Reads the score block after the history header. The dealer digit, the hand number and the
    // scores before are required; the other lines are optional and are searched from the SCORE
    // BEFORE line onward.
    bool Scores(int from) {
        int before = FindLine("] SCORE BEFORE", from);
        if (before < 0) return Fail("the scores are missing");
        const std::string& line = lines[static_cast<size_t>(before)];
        size_t bracket = line.find('[');
        if (bracket == std::string::npos || bracket + 1 >= line.size() || !std::isdigit(static_cast<unsigned char>(line[bracket + 1])))
            return Fail("the dealer is missing");
        // Only one digit is read, so 4 to 9 pass here and are refused at the end as not a seat.
        d.dealer = line[bracket + 1] - '0';
        size_t hash = line.find('#');
        long long hand = 0;
        if (hash == std::string::npos || !LeadingInt(std::string_view(line).substr(hash + 1, 5), hand) || hand < 1 || hand > 9999)
            return Fail("the hand number is missing");
        d.handNumber = static_cast<int>(hand);
        SeatScores(line, d.scoresBefore);
        // A SCORE AFTER line marks the hand finished; its GAME SCORE AFTER form also marks the
        // game over.
        int after = FindLine("SCORE AFTER:", before + 1);
        if (after >= 0) {
            d.handFinished = true;
            d.gameOver = lines[static_cast<size_t>(after)].find("GAME SCORE AFTER:") != std::string::npos;
            SeatScores(lines[static_cast<size_t>(after)], d.scoresAfter);
        }
        int boxes = FindLine("Boxes Won:", before);
        if (boxes >= 0) {
            const std::string& b = lines[static_cast<size_t>(boxes)];
            for (int s = 0; s < 4; ++s) {
                // Each seat's count is the number in at most two characters after its name and
                // '='; a seat not found keeps its earlier value.
                size_t at = b.find(std::string(kSeatNames[s]) + "=");
                long long v = 0;
                if (at != std::string::npos && LeadingInt(std::string_view(b).substr(at + std::char_traits<char>::length(kSeatNames[s]) + 1, 2), v))
                    d.boxes[static_cast<size_t>(s)] = static_cast<int>(v);
            }
        }
        int points = FindLine("Hand Points:", before);
        if (points >= 0 && !HandPoints(lines[static_cast<size_t>(points)])) return false;
        int key = FindLine("Statistics Key:", before);
        if (key >= 0) {
            const std::string& k = lines[static_cast<size_t>(key)];
            d.countKey = TrimText(k.substr(k.find("Statistics Key:") + 15));
        }
        // Only the three seats other than South are looked for, so South is never marked
        // disqualified.
        int dq = FindLine("Disqualified:", before);
        if (dq >= 0) {
            const std::string& q = lines[static_cast<size_t>(dq)];
            d.disqualified[1] = q.find(" W") != std::string::npos;
            d.disqualified[2] = q.find(" N") != std::string::npos;
            d.disqualified[3] = q.find(" E") != std::string::npos;
        }
        // An out-of-range score can leave error set here, since SeatScores does not pass on
        // ScoreAt's result.
        if (!error.empty()) return false;
        return !(d.dealer < 0 || d.dealer > 3) || Fail("the dealer is not a seat");
    }

    // " 0:0/0/0/0 1:25/0/0/0 ..." with the hands in order from 0.
    bool HandPoints(const std::string& line) {
        // Entries are separated by blanks, and each is hand:a/b/c/d with the points in seat order.
        // Hand numbers must run 0, 1, 2 and so on without gaps, so "1:25/0/0/0" is accepted only
        // as the second entry. Hand 50 is the last allowed, which means 51 entries at most.
        std::string rest = line.substr(line.find("Hand Points:") + 12);
        size_t i = 0;
        while ((i = rest.find_first_not_of(' ', i)) != std::string::npos) {
            size_t end = rest.find(' ', i);
            std::string item = rest.substr(i, end == std::string::npos ? std::string::npos : end - i);
            i = end;
            size_t colon = item.find(':');
            long long hand = -1;
            if (colon == std::string::npos || !LeadingInt(item.substr(0, colon), hand) ||
                hand != static_cast<long long>(d.handPoints.size()) || hand > 50)
                return Fail("the hand points are damaged");
            std::array<int, 4> p{};
            size_t at = colon + 1;
            for (int s = 0; s < 4; ++s) {
                long long v = 0;
                size_t slash = item.find('/', at);
                // The first three values must each end in a slash, and every value must fit in 16
                // bits.
                if (!LeadingInt(item.substr(at, slash == std::string::npos ? std::string::npos : slash - at), v) || v < -32768 ||
                    v > 32767 || (s < 3 && slash == std::string::npos))
                    return Fail("the hand points are damaged");
                p[static_cast<size_t>(s)] = static_cast<int>(v);
                at = slash == std::string::npos ? item.size() : slash + 1;
            }
            d.handPoints.push_back(p);
            if (i == std::string::npos) break;
        }
        return true;
    }

    // Collects the options text into d.options. A Custom Online line takes precedence over any
    // *Opts block and never sets optionsWhole, which ParseGameFile accepts only together with an
    // end line.
    void Options(int from) {
        int custom = FindLine("Custom Online:", from);
        if (custom >= 0) {
            const std::string& l = lines[static_cast<size_t>(custom)];
            d.options = TrimText(l.substr(l.find("Custom Online:") + 14));
            d.customOnline = true;
            return;
        }
        int first = -1;
        // The block starts at the first line, from from onward, that holds *Opts or *D.
        for (int i = from; i < static_cast<int>(lines.size()) && first < 0; ++i)
            if (lines[static_cast<size_t>(i)].find("*Opts") != std::string::npos || lines[static_cast<size_t>(i)].find("*D") != std::string::npos)
                first = i;
        if (first < 0) return;
        for (int i = first; i < static_cast<int>(lines.size()); ++i) {
            std::string l = lines[static_cast<size_t>(i)];
            // The diagnostic line closes the block; none of it is an option.
            if (l.find("msAT") != std::string::npos) {
                d.optionsWhole = true;
                break;
            }
            if (TrimText(l) == kEndLine) break;
            // Blanks after commas are dropped, so a block wrapped over several lines joins into
            // one comma-separated string.
            for (size_t p; (p = l.find(", ")) != std::string::npos;) l.replace(p, 2, ",");
            l = TrimText(l);
            d.options += l;
            // A line of under two characters, or one equal to the file's first line, is added and
            // then ends the block. The end line also ends it but is not added. Only the msAT line
            // marks the block whole.
            if (l.size() < 2 || l == lines[0]) break;
        }
    }

    // Inside the parentheses before PLAY HISTORY, the header holds the preset name and the deal
    // number, separated by the last blank. The entries follow on the next lines, split at tabs, up
    // to a lone dot or an empty line.
    bool History(int header) {
        const std::string& h = lines[static_cast<size_t>(header)];
        size_t close = h.rfind(')', h.find("PLAY HISTORY"));
        size_t open = h.find('(');
        if (open == std::string::npos || close == std::string::npos || close < open) return Fail("the history header is damaged");
        std::string inside = h.substr(open + 1, close - open - 1);
        size_t space = inside.rfind(' ');
        d.presetName = space == std::string::npos ? std::string() : TrimText(inside.substr(0, space));
        long long seed = 0;
        // A deal number that cannot be read leaves seed at 0; one beyond 32 bits is refused.
        LeadingInt(space == std::string::npos ? inside : inside.substr(space + 1), seed);
        if (seed < INT32_MIN || seed > INT32_MAX) return Fail("the deal number is out of range");
        d.seed = static_cast<int32_t>(seed);
        std::vector<std::string> pieces;
        for (int i = header + 1; i < static_cast<int>(lines.size()); ++i) {
            const std::string& l = lines[static_cast<size_t>(i)];
            if (TrimText(l) == "." || TrimText(l).empty()) break;
            size_t start = 0;
            while (start <= l.size()) {
                size_t tab = l.find('\t', start);
                if (tab == std::string::npos) tab = l.size();
                std::string p = TrimText(std::string_view(l).substr(start, tab - start));
                if (!p.empty()) pieces.push_back(p);
                start = tab + 1;
            }
        }
        // Older files head the entries with the word HISTORY; the board's own text does not.
        size_t firstEntry = !pieces.empty() && pieces.front() == "HISTORY" ? 1 : 0;
        // Each entry must begin with a turn from 0 to 999 and a seat name. The rest of its text is
        // kept whole for CheckHistory to read.
        for (size_t i = firstEntry; i < pieces.size(); ++i) {
            HistoryMove m;
            m.text = pieces[i];
            long long turn = -1;
            size_t sp = m.text.find(' ');
            if (sp == std::string::npos || !LeadingInt(m.text.substr(0, sp), turn) || turn < 0 || turn > 999)
                return Fail("the play history is damaged");
            size_t sp2 = m.text.find(' ', sp + 1);
            m.seat = SeatFromName(m.text.substr(sp + 1, sp2 == std::string::npos ? std::string::npos : sp2 - sp - 1));
            if (m.seat < 0) return Fail("the play history is damaged");
            m.turn = static_cast<int>(turn);
            d.history.push_back(std::move(m));
        }
        return true;
    }
};

}  // namespace

// Reads text into r.data and sets r.ok only when every check holds; r.error names the first
// problem. r.sectionsRead marks that every section was read, so LoadGameFile can still keep the
// score and options of a file whose hand is impossible.
ParseResult ParseGameFile(std::string_view text) {
    ParseResult r;
    GameFileData& d = r.data;
    std::vector<std::string> lines;
    if (!SplitLines(text, lines, r.error)) return r;
    if (lines.empty()) {
        r.error = "the file is empty";
        return r;
    }
    // The marker is only noted here: a file without it is still parsed, and LoadGameFile asks the
    // person before using it.
    for (const auto& l : lines)
        if (l.find(" GIN") != std::string::npos) d.hasGinMarker = true;
    // What follows the end line is no part of the game (a mail program's signature).
    for (size_t i = 0; i < lines.size(); ++i) {
        if (TrimText(lines[i]) != kEndLine) continue;
        d.hasEndLine = true;
        // The end line itself is kept, so the options block can stop at it.
        lines.resize(i + 1);
        break;
    }
    // Without its end line a file must at least run to the line that closes the
    // options block, as files written before the end line existed do.
    if (!d.hasEndLine && std::none_of(lines.begin(), lines.end(), [](const std::string& l) { return l.find("msAT") != std::string::npos; })) {
        r.error = "the file is cut short";
        return r;
    }
    // A check that does not match is for the caller to weigh: the text may still be
    // a whole game (an edit by hand), but not necessarily the one that was written.
    d.check = CheckLines(lines);
    Reader rd{lines, d, {}};

    // Current hands first: they tell who plays.
    for (const auto& l : lines) {
        size_t at = l.find("'s Current Hand:");
        if (at == std::string::npos) continue;
        int seat = SeatFromName(TrimText(l.substr(0, at)));
        if (seat < 0 || d.hasCurrent[static_cast<size_t>(seat)]) {
            r.error = "the current hands are damaged";
            return r;
        }
        d.hasCurrent[static_cast<size_t>(seat)] = true;
        if (!rd.CardsAfterColon(l, d.current[static_cast<size_t>(seat)], ',') || d.current[static_cast<size_t>(seat)].size() > 17) {
            r.error = "the current hands are damaged";
            return r;
        }
    }

    // The dot line opens the diagram, and it is looked for from the second line on.
    int dot = -1;
    for (int i = 1; i < static_cast<int>(lines.size()) && dot < 0; ++i)
        if (TrimText(lines[static_cast<size_t>(i)]) == ".") dot = i;
    // The upcard line is named either Dealt Discard or Discards and must follow the dot; Stock2
    // must follow Stock1.
    int discard = rd.FindLine("Dealt Discard:");
    if (discard < 0) discard = rd.FindLine("Discards:", 1);
    int stock1 = rd.FindLine("Stock1:");
    int stock2 = stock1 < 0 ? -1 : rd.FindLine("Stock2:", stock1 + 1);
    int header = rd.FindLine("PLAY HISTORY");
    if (dot < 0 || discard < 0 || discard < dot || stock1 < 0 || stock2 < 0 || header < 0) {
        r.error = "a section of the game is missing";
        return r;
    }
    if (!rd.Diagram(dot + 1, discard)) {
        r.error = rd.error;
        return r;
    }
    {
        const std::string& l = lines[static_cast<size_t>(discard)];
        std::vector<int> up;
        size_t colon = l.find(':');
        std::string piece = TrimText(l.substr(colon + 1));
        if (piece != "??" && !piece.empty()) {
            if (!rd.CardsAfterColon(l, up, ' ') || up.size() != 1) {
                r.error = "the upcard is damaged";
                return r;
            }
            d.upcard = up[0];
        }
    }
    for (int l : {stock1, stock2}) {
        if (!rd.CardsAfterColon(lines[static_cast<size_t>(l)], d.stock, ' ')) {
            r.error = "the stock is damaged";
            return r;
        }
    }
    // Scores and options are searched only after the history header, so text above it cannot be
    // mistaken for them.
    if (!rd.History(header) || !rd.Scores(header + 1)) {
        r.error = rd.error;
        return r;
    }
    rd.Options(header + 1);
    // Without the msAT line, the options are accepted only when an end line is present and the
    // block is either empty or a Custom Online line.
    if (!d.optionsWhole && (!d.hasEndLine || (!d.options.empty() && !d.customOnline))) {
        r.error = "the options are cut short";
        return r;
    }
    // From here on every section has been read, and later failures leave this flag set.
    r.sectionsRead = true;

    // The whole deck, each card once.
    std::set<int> seen;
    size_t total = d.stock.size() + (d.upcard >= 0 ? 1 : 0);
    for (int c : d.stock) seen.insert(c);
    if (d.upcard >= 0) seen.insert(d.upcard);
    // receiver is the first playing seat after the dealer, the one given the last card when no
    // upcard is turned.
    int n = -1, receiver = -2, counted = 0;
    for (int k = 1; k <= 4 && receiver < 0; ++k)
        if (d.playing[static_cast<size_t>((d.dealer + k) % 4)]) receiver = (d.dealer + k) % 4;
    // In "4 vs" the deal goes round every seat, so a player already out still deals
    // (the next seat in the game plays first); only South must be in.
    if (!d.playing[0]) {
        r.error = "South is not in the game";
        return r;
    }
    for (int s = 0; s < 4; ++s) {
        const auto& hand = d.dealt[static_cast<size_t>(s)];
        total += hand.size();
        seen.insert(hand.begin(), hand.end());
        if (!d.playing[static_cast<size_t>(s)]) continue;
        ++counted;
        // The receiver's extra card is not counted, so every playing seat must show the same deal
        // size n. For example, ten cards dealt to two players with no upcard gives 11 and 10, both
        // counted as 10; with a 31-card stock that makes 52 in all.
        int size = static_cast<int>(hand.size()) - (s == receiver && d.upcard < 0 && !hand.empty() ? 1 : 0);
        if (n < 0) n = size;
        // A size below one is allowed only when the stock and the upcard are empty too.
        if (size != n || (n < 1 && !(d.stock.empty() && d.upcard < 0))) {
            r.error = "the dealt hands differ in size";
            return r;
        }
    }
    // A file written between hands holds no cards at all: the next hand is dealt afresh.
    const bool noCards = total == 0;
    if (noCards && !d.history.empty()) {
        r.error = "the play history has no cards to play";
        return r;
    }
    // Two players are the least allowed. When any card is present, there must be 52 cards and 52
    // distinct ones, so a lost or doubled card fails here.
    if (counted < 2 || (!noCards && (total != 52 || seen.size() != 52))) {
        r.error = "the cards are not one whole deck";
        return r;
    }
    // The deal must be one the file's own rules make: the number of cards dealt, and
    // an upcard unless the last card goes to the first player.
    if (!noCards && !d.options.empty()) {
        // The leading comma lets the first option match ",NumDeal:" like the others. The number is
        // read from at most four characters and, when readable, must equal n.
        std::string opts = "," + d.options;
        size_t at = opts.find(",NumDeal:");
        long long deal = 0;
        if (at != std::string::npos && LeadingInt(std::string_view(opts).substr(at + 9, 4), deal) && deal != n) {
            r.error = "the dealt hands do not fit the rules";
            return r;
        }
        // DealLast:Y and a missing upcard must go together, each present only with the other.
        bool dealLast = opts.find(",DealLast:Y") != std::string::npos;
        if (dealLast != (d.upcard < 0)) {
            r.error = "the upcard does not fit the rules";
            return r;
        }
    }
    std::set<int> held;
    size_t heldCount = 0;
    for (const auto& h : d.current) {
        held.insert(h.begin(), h.end());
        heldCount += h.size();
    }
    // The set comes out smaller than the count whenever any card appears in two current hands, or
    // twice in one.
    if (held.size() != heldCount) {
        r.error = "a card is held twice";
        return r;
    }
    std::array<std::multiset<int>, 4> after;
    if (!CheckHistory(d, after, r.error)) return r;
    // Only a hand still in play with cards held is compared with the replay; a finished hand or a
    // file without current hands skips this check.
    bool inPlay = !d.handFinished && heldCount > 0;
    for (int s = 0; s < 4 && inPlay; ++s) {
        const auto& cur = d.current[static_cast<size_t>(s)];
        if (std::multiset<int>(cur.begin(), cur.end()) != after[static_cast<size_t>(s)]) {
            r.error = "the current hands do not follow from the play history";
            return r;
        }
    }
    r.ok = true;
    return r;
}
}  // namespace gamefile
