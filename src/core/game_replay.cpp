/*
 * Runs one game file headlessly and prints it as JSON. RunReplay checks the arguments and the
 * file, then builds a HeadlessHost and GameScope in a throwaway folder and wires three host hooks.
 * decide and human answer only the record's hand-ending move and throw ReplayStop at any other
 * question. afterMove turns each engine move into a JSON entry and, at "endhand", captures the
 * final hands and scores before throwing. LoadGameFile restores the game up to a turn limit,
 * NewHand plays on until a hook throws, and the document is completed either with the end of the
 * hand or with the position reached.
 */
#include "core/game_replay.h"

#include "core/cards.h"
#include "core/clsBoard.h"
#include "core/clsEngRummy.h"
#include "core/clsStock.h"
#include "core/game_objects.h"
#include "core/games.h"
#include "core/headless_host.h"
#include "core/json_text.h"
#include "core/seat_state.h"
#include "core/seats.h"
#include "options/clsOpts.h"
#include "options/game_file.h"
#include "options/game_file_text.h"
#include "rules/clsHand.h"
#include "core/text_util.h"
#include "rules/clsScorecard.h"
#include "stats/profile.h"

#include <filesystem>
#include <ostream>

namespace fs = std::filesystem;

namespace {

// Thrown from the host's hooks where the record runs out: the first decision
// the record does not answer, or the end of the hand.
struct ReplayStop {};

// Values outside 0..51 are dropped, so empty-slot markers never reach the output.
JsonValue CardsJson(const std::vector<int>& cards) {
    JsonValue a = JsonValue::Array();
    for (int c : cards)
        if (c >= 0 && c < 52) a.Push(JsonValue::String(CardToText(c)));
    return a;
}

// Splits on ';' and skips empty pieces, so "A;;B;" yields two groups, A and B, each parsed by
// DeckCardsInText.
JsonValue MeldsJson(const std::string& melds) {
    JsonValue a = JsonValue::Array();
    size_t start = 0;
    while (start < melds.size()) {
        size_t end = melds.find(';', start);
        if (end == std::string::npos) end = melds.size();
        if (end > start) a.Push(CardsJson(DeckCardsInText(melds.substr(start, end - start))));
        start = end + 1;
    }
    return a;
}

// Scans every one of the MAX_CARDS slots of the seat and keeps only real card values.
std::vector<int> HeldBy(int seat) {
    std::vector<int> cards;
    for (int i = 0; i < clsHand::MAX_CARDS; ++i)
        if (int c = Game().Hand->GetCard(seat, i); c >= 0 && c < 52) cards.push_back(c);
    return cards;
}

// The last move of a record that ends the hand: the engine's replay stops short of
// it (a knock is not replayed), so it is made again the way it was made, the
// draw and the discard given as the seat's own answers.
struct LastMove {
    // turn -1 marks "no ending move"; endingTurn tests turn >= 0 before anything else.
    int turn = -1, seat = -2;
    bool fromPile = false;
    int discard = -2;
    bool knock = false;
};

// Splits the last history line on spaces, skipping runs of spaces. For "07 South Draw 3S Knock QD
// (DW: 5)" the words are 07, South, Draw, 3S, Knock, QD, ...; words[4] is Knock, so the turn and
// seat come from the history entry, fromPile is false and discard is QD.
LastMove EndingMove(const gamefile::GameFileData& d) {
    LastMove m;
    if (d.history.empty()) return m;
    const gamefile::HistoryMove& h = d.history.back();
    std::vector<std::string> words;
    for (size_t p = 0; p < h.text.size();) {
        const size_t q = h.text.find(' ', p);
        if (q != p) words.push_back(h.text.substr(p, q == std::string::npos ? std::string::npos : q - p));
        if (q == std::string::npos) break;
        p = q + 1;
    }
    // "07 South Draw 3S Knock QD (DW: 5)": a computer's knock is written as its discard,
    // and only the hand's score after it says the hand ended there.
    if (words.size() < 6 || (words[2] != "Draw" && words[2] != "Pkup")) return m;
    const bool knock = words[4] == "Knock";
    // A plain Discard counts only when the file says the hand finished; every accepted move is
    // marked as a knock.
    if (!knock && !(d.handFinished && words[4] == "Discard")) return m;
    m.turn = h.turn;
    m.seat = h.seat;
    m.fromPile = words[2] == "Pkup";
    m.discard = TextToCard(words[5]);
    m.knock = true;
    return m;
}

// The person's name, which the file keeps only in its hand diagram: the name over
// the last underline before the dealt upcard is South's.
std::string PersonName(const std::string& text) {
    // Lines are trimmed and blank ones skipped. A line made only of dashes makes the line before
    // it the name, and a later underline overwrites an earlier one. Reading stops at "Dealt
    // Discard"; with no underline the name is empty.
    std::string name, previous;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        const std::string line = Trim(std::string_view(text).substr(start, end - start));
        start = end + 1;
        if (line.empty()) continue;
        if (line.rfind("Dealt Discard", 0) == 0) break;
        if (line.find_first_not_of('-') == std::string::npos) name = previous;
        previous = line;
    }
    return name;
}

// The seat indexes playing without a range check, so callers pass 0..3 only.
bool Plays(const gamefile::GameFileData& d, int seat) { return d.playing[static_cast<size_t>(seat)]; }

JsonValue ScoresJson(const gamefile::GameFileData& d, const std::array<int, 4>& scores) {
    JsonValue o = JsonValue::Object();
    for (int s = 0; s < 4; ++s)
        if (Plays(d, s)) o.Add(SeatName(s), JsonValue::Number(scores[static_cast<size_t>(s)]));
    return o;
}

JsonValue RulesJson() {
    const clsScorecard& score = *Game().Scorecard;
    JsonValue r = JsonValue::Object();
    // A variation of 1 is Simple and 2 is Oklahoma; any other value is Standard. Aces read "both"
    // only when both the high and the low flags are set.
    r.Add("variant", JsonValue::String(score.GetGinVariation() == 1 ? "Simple" : score.GetGinVariation() == 2 ? "Oklahoma" : "Standard"));
    r.Add("aces", JsonValue::String(score.IsAcesHigh() && score.IsAcesLow() ? "both" : score.IsAcesHigh() ? "high" : "low"));
    r.Add("deal", JsonValue::Number(score.GetDealCardsOption()));
    r.Add("knock_limit", JsonValue::Number(score.GetKnockLimit()));
    r.Add("gin_bonus", JsonValue::Number(score.GetGinBonusOption()));
    r.Add("undercut_bonus", JsonValue::Number(score.GetUndercutBonusOption()));
    r.Add("game_end", JsonValue::Number(score.GetGameEndScore()));
    return r;
}

}  // namespace

// Any argument other than --replay FILE or --to N fails with 2, and so does a second --replay. A
// repeated --to keeps the last value. stol must consume the whole text, so "12x" or "0" is
// refused.
int RunReplay(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string file;
    long to = 0;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--replay" && i + 1 < args.size() && file.empty()) {
            file = args[++i];
        } else if (a == "--to" && i + 1 < args.size()) {
            const std::string& t = args[++i];
            size_t used = 0;
            try {
                to = std::stol(t, &used);
            } catch (...) {
                used = 0;
            }
            if (used != t.size() || to < 1 || to > 499) {
                err << "crestgin: --to needs a turn from 1 to 499\n";
                return 2;
            }
        } else {
            err << "crestgin: --replay needs a game file: --replay FILE [--to TURN]\n";
            return 2;
        }
    }
    if (file.empty()) {
        err << "crestgin: --replay needs a game file: --replay FILE [--to TURN]\n";
        return 2;
    }
    std::error_code ec;
    const fs::path path = fs::absolute(file, ec);
    // A path that cannot be made absolute counts as missing, just like one that is not a regular
    // file.
    if (ec || !fs::is_regular_file(path, ec)) {
        err << "crestgin: " << file << ": there is no such game file\n";
        return 2;
    }
    // The reader's own checks, before anything is set up.
    const std::string text = ReadGameTextFile(path);
    const gamefile::ParseResult parsed = gamefile::ParseGameFile(text);
    // The Gin marker is tested before parse success, so a foreign file is named as such rather
    // than given a parse error.
    if (!parsed.data.hasGinMarker) {
        err << "crestgin: " << file << ": this is not a Gin game file\n";
        return 2;
    }
    if (!parsed.ok) {
        err << "crestgin: " << file << ": " << parsed.error << "\n";
        return 2;
    }
    const gamefile::GameFileData& d = parsed.data;
    // Asked for by name, the file is replayed as it reads now; the person hears it is not as written.
    if (d.check == gamefile::Check::Bad)
        err << "crestgin: " << file << ": the file was changed after the game wrote it (its check line does not "
                                       "match); it is replayed as it reads now\n";

    const ThrowawayFolder folder("replay");
    int code = 0;
    {
        HeadlessHost host(folder.Path(), {}, {});
        GameScope scope(host);
        GameObjects& g = Game();
        g.CreateAll();
        g.Opts->ResetOptions("");
        if (const std::string name = PersonName(text); !name.empty()) SetMyOfflineName(name);
        clsEngRummy& eng = *g.Eng;
        eng.m_sngDelaySecs = 0;
        eng.m_flgFirstGame = false;

        JsonValue doc = JsonValue::Object();
        JsonValue moves = JsonValue::Array();
        JsonValue end;
        bool ended = false;
        // Nothing past the record is played: a decision or a wait for the person stops it,
        // but for the move that ended the hand, made again as it was made.
        const LastMove ending = to > 0 && to < EndingMove(d).turn ? LastMove{} : EndingMove(d);
        bool drawn = false, thrown = false;
        // True only for the ending seat and only while the engine's turn equals the record's last
        // turn.
        auto endingTurn = [&](int seat) { return ending.turn >= 0 && seat == ending.seat && eng.GetRummyTurn() == ending.turn; };
        // The first "pickup" draws from the pile (given as the pile's count) or from the stock.
        // After the draw, "discard" returns the recorded card's index in the seat's hand. A second
        // pickup, or any question out of turn, stops the replay.
        host.decide = [&](std::string_view what, int seat) -> std::optional<int> {
            if (!endingTurn(seat)) throw ReplayStop{};
            if (what == "pickup" && !drawn) {
                drawn = true;
                return ending.fromPile ? g.Stock->GetDiscardCount() : PICK_STOCK;
            }
            if (what == "discard" && drawn) return g.Hand->Card2Index(seat, ending.discard);
            if (what == "mood" && drawn) return 2;
            throw ReplayStop{};
        };
        // South's answers are given as clicks: the stock or the pile while drawing, then the
        // recorded card selected, melds recalculated and the knocker clicked. A third prompt stops
        // the replay.
        host.human = [&] {
            if (!endingTurn(SOUTH)) throw ReplayStop{};
            clsStock& stock = *g.Stock;
            if (eng.IsDrawing() && !drawn) {
                drawn = true;
                if (ending.fromPile) stock.SetDiscardClicked(stock.GetDiscardCount());
                else stock.SetStockClicked(true);
            } else if (eng.IsDiscarding() && drawn && !thrown) {
                thrown = true;
                g.Hand->SetPassSelectionString(CardToText(ending.discard));
                g.Hand->CalcMelds(SOUTH, true);
                g.Scorecard->SetKnockerClicked(1);
            } else {
                throw ReplayStop{};
            }
            // Cleared after each answered prompt, so the engine takes the clicks as made.
            eng.m_Input.m_flgNotSelected = false;
        };
        // Every yes/no question is answered no. When the check failed, a yes is put first, so the
        // first question is answered yes.
        host.yesNoAnswers.assign(8, false);
        // The file whose check fails was asked for by name: it is played as it reads (said above).
        if (d.check == gamefile::Check::Bad) host.yesNoAnswers.push_front(true);
        host.afterMove = [&](std::string_view what, int seat) {
            const clsStock& stock = *g.Stock;
            JsonValue m = JsonValue::Object();
            // Records each playing seat's final hand, the result lines and the scores, then throws
            // so the engine goes no further than this hand.
            if (what == "endhand") {
                const clsScorecard& score = *g.Scorecard;
                end = JsonValue::Object();
                JsonValue hands = JsonValue::Object();
                for (int s = 0; s < 4; ++s) {
                    if (!Plays(d, s)) continue;
                    JsonValue h = JsonValue::Object();
                    std::string laid = g.Board->GetLayoffs(s);
                    // A layoff string of "0" means none.
                    if (laid == "0") laid.clear();
                    // A defender's melds carry the cards it laid off as one more group; they are listed apart.
                    std::string melds = g.Hand->GetMeldString(s);
                    // The layoffs are cut from the end of the meld string. "A;B" with laid "B"
                    // becomes "A;", and MeldsJson then skips the trailing empty piece.
                    if (!laid.empty() && melds.size() >= laid.size() && melds.compare(melds.size() - laid.size(), laid.size(), laid) == 0)
                        melds.resize(melds.size() - laid.size());
                    h.Add("melds", MeldsJson(melds));
                    h.Add("deadwood", CardsJson(DeckCardsInText(g.Hand->GetDeadwoodString(s))));
                    h.Add("points", JsonValue::Number(g.Hand->GetDeadwoodPoints(s)));
                    h.Add("layoffs", CardsJson(DeckCardsInText(laid)));
                    hands.Add(SeatName(s), std::move(h));
                }
                end.Add("hands", std::move(hands));
                JsonValue lines = JsonValue::Array();
                for (int i = 0; i < clsScorecard::NUM_SCORE_LINES; ++i)
                    if (std::string line = score.GetScoreText(i); !line.empty()) lines.Push(JsonValue::String(line));
                end.Add("result", std::move(lines));
                std::array<int, 4> scores{};
                for (int s = 0; s < 4; ++s) scores[static_cast<size_t>(s)] = score.GetScore(s);
                end.Add("scores", ScoresJson(d, scores));
                ended = true;
                throw ReplayStop{};
            }
            // The deal adds no move entry; the dealt cards come from the file itself.
            if (what == "deal") return;
            m.Add("turn", JsonValue::Number(eng.GetRummyTurn()));
            m.Add("seat", JsonValue::String(SeatName(seat)));
            if (what == "pass") {
                m.Add("move", JsonValue::String("pass"));
            } else if (what == "pickup") {
                m.Add("move", JsonValue::String("take"));
                m.Add("card", JsonValue::String(CardToText(stock.m_iLastPickupFromDiscards)));
            } else if (what == "draw") {
                m.Add("move", JsonValue::String("draw"));
                m.Add("card", JsonValue::String(CardToText(stock.m_iLastPickup)));
            } else {
                // A computer seat knocks with an ordinary discard once it has gone out.
                const bool knock = what == "Knock" || g.Scorecard->m_flgPlayerHasGoneOut;
                m.Add("move", JsonValue::String(knock ? (g.Hand->GetDeadwoodPoints(seat) == 0 ? "gin" : "knock") : "discard"));
                // The card shown is the pile's top, at position GetDiscardCount.
                m.Add("card", JsonValue::String(CardToText(stock.GetDiscard(stock.GetDiscardCount()))));
            }
            moves.Push(std::move(m));
        };

        // The turn limit given to LoadGameFile: the ending move's turn when there is one, else
        // --to plus one (--to 12 gives 13), else 500.
        const int stopAt = ending.turn >= 0 ? ending.turn : to > 0 ? static_cast<int>(to) + 1 : 500;
        if (!LoadGameFile(path.string(), true, true, stopAt, false)) {
            err << "crestgin: " << file << ": the game could not be restored\n";
            code = 2;
        } else {
            doc.Add("hand", JsonValue::Number(d.handNumber));
            doc.Add("dealer", JsonValue::String(d.dealer >= 0 && d.dealer <= 3 ? SeatName(d.dealer) : ""));
            JsonValue names = JsonValue::Object();
            for (int s = 0; s < 4; ++s)
                if (Plays(d, s)) names.Add(SeatName(s), JsonValue::String(g.Seats()->GetName(s)));
            doc.Add("players", std::move(names));
            doc.Add("rules", RulesJson());
            doc.Add("scores_before", ScoresJson(d, d.scoresBefore));
            JsonValue deal = JsonValue::Object();
            for (int s = 0; s < 4; ++s)
                if (Plays(d, s)) deal.Add(SeatName(s), CardsJson(d.dealt[static_cast<size_t>(s)]));
            deal.Add("upcard", JsonValue::String(d.upcard >= 0 ? CardToText(d.upcard) : ""));
            deal.Add("stock", CardsJson(d.stock));
            doc.Add("deal", std::move(deal));
            // NewHand plays until a hook throws ReplayStop; catching it is the normal end. Any
            // other exception passes out.
            try {
                eng.m_flgNewGame = false;
                NewHand();
            } catch (const ReplayStop&) {
            }
            // The knock limit of the hand is known once the hand is under way.
            doc.members[3].second = RulesJson();
            doc.Add("moves", std::move(moves));
            if (ended) {
                doc.Add("end", std::move(end));
            } else {
                // Without an end, the document reports where play stopped: whose move it is, the
                // phase, each playing hand, the pile and the stock count.
                JsonValue at = JsonValue::Object();
                at.Add("turn", JsonValue::Number(eng.GetRummyTurn()));
                at.Add("to_move", JsonValue::String(SeatName(eng.CurrentSeat())));
                at.Add("phase", JsonValue::String(eng.IsUpcardOffer() ? "upcard" : eng.IsDrawing() ? "draw" : "discard"));
                JsonValue hands = JsonValue::Object();
                for (int s = 0; s < 4; ++s)
                    if (Plays(d, s)) hands.Add(SeatName(s), CardsJson(HeldBy(s)));
                at.Add("hands", std::move(hands));
                std::vector<int> pile;
                // Pile positions run from 1 to GetDiscardCount inclusive.
                for (int p = 1; p <= g.Stock->GetDiscardCount(); ++p) pile.push_back(g.Stock->GetDiscard(p));
                at.Add("pile", CardsJson(pile));
                at.Add("stock", JsonValue::Number(g.Stock->GetStockCount()));
                doc.Add("position", std::move(at));
            }
            out << WriteJsonLines(doc) << "\n";
        }
    }
    // 0 unless the game could not be restored; every earlier refusal has already returned 2.
    return code;
}
