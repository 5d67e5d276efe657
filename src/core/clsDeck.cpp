/*
 * Shuffles and deals a hand into the hand, stock and discard objects, stages the cut and the
 * dealing animation that the table paints, and offers deck-back and card-face pictures.
 * ShuffleCards seeds the deal generator, then calls CutDeck, which may spread the cut with
 * DrawCut, wait on the person and run AnimateDeal; only after that does it draw the card order and
 * hand the cards out. The cut and the animation keep their state in m_iCutCardsShown, m_dealCards
 * and the flags, and each table refresh reads it through GetCutCardPosition and GetCutSpan. The
 * picture prompts list files through ListPictures and store the chosen name in the table theme.
 */
#include "core/clsDeck.h"
#include "addons/picture_chooser.h"
#include "addons/search_path.h"

#include "core/cards.h"
#include "core/clsEngRummy.h"
#include "core/clsStock.h"
#include "core/game_objects.h"
#include "core/host.h"
#include "core/random.h"
#include "core/runtime.h"
#include "core/seats.h"
#include "core/text_util.h"
#include "core/waits.h"
#include "platform/program_folder.h"
#include "platform/settings_store.h"
#include "rules/clsHand.h"
#include "rules/clsScorecard.h"
#include "session/clsNetwork.h"
#include "sound/sound_slots.h"
#include "table/clsIndicator.h"
#include "table/clsPlayer.h"
#include "table/clsTable.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>

namespace fs = std::filesystem;

void clsDeck::ShuffleCards(int seed) {
    GameObjects& g = Game();
    // Raised before the first refresh so the table paints knowing a shuffle is under way; it is
    // lowered on the super-rebid return and after the stock is filled.
    m_flgShuffling = true;
    RefreshTable();
    clsPlayer& player = *g.Player;

    std::array<int, 52> pool{};
    for (int i = 0; i < 52; ++i) pool[static_cast<size_t>(i)] = i;
    const int count = 52;   // no jokers in this game

    // The seed is logged so a deal can be traced by the number it came from.
    int32_t state = SeedRandom(seed);
    SetDealSeed(state);
    if (g.Network) g.Network->AddLogEntry(SOUTH, "Deal seed " + std::to_string(state));

    // The cut spreads cards 0 to m_iLastDeckIndex - 1, so 50 is the last card shown for a deck of
    // 52.
    m_iLastDeckIndex = count - 1;
    // The cut and the deal animation run before any card is drawn, and the wait for the person
    // inside the cut may close the game, hence the check that follows.
    CutDeck();
    int b = player.GetNumPlaying();
    if (!HasGame() || !g.Eng) return;
    if (g.Eng->m_flgSuperRebid) {
        m_flgShuffling = false;
        return;
    }

    std::array<int, 52> out{};
    // The card taken is moved out of the pool by copying pool[51 - k] into its slot, so the front
    // of the pool keeps the cards not yet drawn; if RandomInt yields k..51, c stays within 0..51 -
    // k.
    for (int k = 0; k < 52; ++k) {
        int c = RandomInt(k, 51, -1) - k;
        out[static_cast<size_t>(k)] = pool[static_cast<size_t>(c)];
        pool[static_cast<size_t>(c)] = pool[static_cast<size_t>(51 - k)];
    }

    clsHand& hand = *g.Hand;
    int dealer = player.GetDealer();
    int receiver = player.NextPlayer(dealer);
    int perSeat = g.Scorecard ? g.Scorecard->GetDealCardsOption() : 10;
    // Never deal more than the deck holds (one card stays for the upcard).
    int dealt = std::clamp(perSeat * b, 0, 51);
    // Cards go one at a time round the table from the seat after the dealer; with 2 seats card k
    // lands in slot k / 2, so slots fill 0,0,1,1 and so on.
    for (int k = 0; k < dealt; ++k) {
        hand.SetCard(receiver, k / b, out[static_cast<size_t>(k)]);
        out[static_cast<size_t>(k)] = NO_CARD;
        receiver = player.NextPlayer(receiver);
    }

    clsStock& stock = *g.Stock;
    stock.ClearStock();
    stock.ClearDiscards(true);
    int next = out[static_cast<size_t>(dealt)];
    // When the last card is dealt to the first seat, that seat starts with one card extra and
    // there is no upcard.
    if (g.Scorecard && g.Scorecard->IsDealLastToPlayer()) hand.AddCard(player.NextPlayer(dealer), next);
    else stock.SetOriginalDiscard(next);
    for (int k = dealt + 1; k < 52; ++k) stock.AddStockCard(out[static_cast<size_t>(k)]);
    m_flgShuffling = false;
}

void clsDeck::CutDeck() {
    GameObjects& g = Game();
    if (!g.Eng || !g.Player || !g.Table) return;
    clsEngRummy& eng = *g.Eng;
    clsPlayer& player = *g.Player;
    clsTable& table = *g.Table;
    // The cut is shown even while a saved game replays; the replay resumes after it.
    bool replaying = eng.m_flgReplayToRound;
    // Only when the seat before the dealer is SOUTH and the table's cut option is on does the
    // person cut; otherwise the deal goes straight to the animation.
    if (player.PreviousPlayer(player.GetDealer()) == SOUTH && table.m_flgCutDeck) {
        // The replay flag is lowered so the spread is drawn and the wait takes place, and it is
        // put back once the cut is over.
        eng.m_flgReplayToRound = false;
        eng.m_Input.m_flgNotSelected = true;
        m_flgCuttingDeck = true;
        DrawCut(5);
        if (HasGame() && Game().Eng && Game().Eng->m_Input.m_flgNotSelected) {
            ShowPrompt("Please select a card to cut the deck...");
            // An automatic online start does not wait for a click; the prompt is shown and cleared
            // without stopping.
            if (GetSetting("Network", "Startup", "Normal") != "AutoOnline") WaitForHuman();
            ShowPrompt("");
        }
        if (!HasGame() || !Game().Eng) return;
        eng.m_flgReplayToRound = replaying;
    }
    m_flgCuttingDeck = false;
    m_iCutCardsShown = 0;
    // A new game or a redeal skips the dealing animation and leaves the playout flags as they are.
    if (eng.m_flgNewGame || eng.m_flgRedealHand) return;
    AnimateDeal();
    if (!eng.m_flgReplayToRound) {
        // A playout of one hand ends with its hand; a playout of the whole game
        // (and the demonstration) goes on through the deals.
        eng.m_flgSuperRebid = false;
        if (!eng.m_flgPlayoutGame && !eng.m_flgDemoMode) eng.m_flgPlayout = false;
    }
}

void clsDeck::AnimateDeal() {
    GameObjects& g = Game();
    clsEngRummy& eng = *g.Eng;
    int rounds = g.Table->m_iShowDealCards;
    // A delay of zero or no deal rounds to show means nothing is animated at all.
    if (eng.m_sngDelaySecs == 0.0f || rounds == 0) return;
    bool playout = eng.m_flgPlayout || eng.m_flgPlayoutGame;
    if (!playout) PlaySoundSlot(soundslot::kShuffle);
    m_flgAnimating = true;
    clsPlayer& player = *g.Player;
    int dealer = player.GetDealer();
    if (g.Indicator) g.Indicator->SetPosition(dealer);
    RefreshTable();
    int quarter = ScaledCardX() / 4;
    for (int r = 0; r < rounds; ++r) {
        int seat = player.NextPlayer(dealer);
        for (int n = 0; n < player.GetNumPlaying(); ++n) {
            double start = Host().TickCount();
            // With fewer than 6 rounds each round's card sits a further quarter card to the right;
            // with more, every card sits one quarter card right.
            int offset = rounds < 6 ? quarter * r : quarter;
            m_dealCards.push_back({seat, offset});
            RefreshTable();
            // Each card waits delaySecs / rounds / 4: a 1-second delay over 5 rounds gives 0.05 s
            // per card.
            if (!playout) Delay(start, eng.m_sngDelaySecs / rounds / 4.0);
            if (!HasGame() || !Game().Eng) return;
            seat = player.NextPlayer(seat);
        }
    }
    m_dealCards.clear();
    m_flgAnimating = false;
    RefreshTable();
}

void clsDeck::GetCutSpan(int& left, int& right) const {
    const int width = HasGame() && Game().Table ? Game().Table->m_iTableWidth : 1024;
    // At scale 1 on a 1024-wide table the span is 12 to 1012.
    const int margin = static_cast<int>(std::lround(12 * g_sngGfxScale));
    left = margin;
    right = width - margin;
    // The spread runs over the felt right of the score pad, which stays readable.
    if (HasGame() && Game().Scorecard && Game().Scorecard->IsVisible())
        left = std::max(left, Game().Scorecard->m_iLeft + Game().Scorecard->m_iWidth + margin);
    // A span narrower than two cards is widened leftwards to two card widths, never past the
    // table's left edge.
    if (right - left < 2 * ScaledCardX()) left = std::max(0, right - 2 * ScaledCardX());
}

int clsDeck::GetCutOverlap() const {
    if (m_iLastDeckIndex <= 0) return 0;
    int left = 0, right = 0;
    GetCutSpan(left, right);
    // For the span 12 to 1012, a 71-wide card and 51 as the last index, (1000 - 81.65) / 51 gives
    // a step of 18; the step is never below 1.
    return std::max(1, static_cast<int>((right - left - 1.15 * ScaledCardX()) / m_iLastDeckIndex));
}

void clsDeck::GetCutCardPosition(int i, int& x, int& y) const {
    int spanLeft = 0, spanRight = 0;
    GetCutSpan(spanLeft, spanRight);
    int southTop = HasGame() && Game().Player ? Game().Player->GetCardsTop(SOUTH) : 600;
    int overlap = GetCutOverlap();
    // The spread is centred: with step 18 it is 50 * 18 + 71 = 971 wide, so it starts at 12 +
    // (1000 - 971) / 2 = 26.
    int left = spanLeft + (spanRight - spanLeft - (overlap * m_iLastDeckIndex + ScaledCardX() - overlap)) / 2;
    int top = southTop - ScaledCardY() - static_cast<int>(30 * m_sngScaleFactor);
    // 22/7 rather than pi: the spread has always risen to this exact curve.
    double lift = m_iLastDeckIndex > 1 ? 100.0 * m_sngScaleFactor * std::sin(static_cast<double>(i) / (m_iLastDeckIndex - 1) * 3.14285714285714)
                                       : 0.0;
    // The lift is 0 at the first card and rises to 100 * scale in the middle, making the spread
    // arch upwards.
    x = left + overlap * i;
    y = top - static_cast<int>(lift);
}

void clsDeck::DrawCut(int delay) {
    GameObjects& g = Game();
    if (!g.Eng || !g.Table) return;
    if (g.Eng->m_flgPlayout || g.Eng->m_flgPlayoutGame) return;
    for (int i = 0; i < m_iLastDeckIndex; ++i) {
        m_iCutCardsShown = i + 1;
        if (delay > 0) {
            RefreshTable();
            // The delay is in five-hundredths of a second, so 5 waits 0.01 s per card.
            Delay(-1, delay / 500.0);
            if (!HasGame() || !Game().Eng) return;
            if (!Game().Eng->m_Input.m_flgNotSelected) {
                m_flgCuttingDeck = false;   // clicked while spreading: the cut is over
                return;
            }
        }
    }
}

std::vector<PictureChoice> clsDeck::ListPictures(const std::string& folder) const {
    std::vector<PictureChoice> list;
    if (!HasGame()) return list;
    // The game's own folders first, so the built-in choices keep their places; then
    // every other place the picture lookup searches, so what a skin, a plug-in or
    // Browse brought in is offered too.
    const ProgramFolder& f = Host().Folder();
    std::vector<fs::path> roots{f.Home()};
    if (f.Data() != f.Home()) roots.push_back(f.Data());
    for (const fs::path& p : GetSearchPath())
        if (std::find(roots.begin(), roots.end(), p) == roots.end()) roots.push_back(p);
    auto isPicture = [](const fs::path& p) {
        std::string e = ToLowerAscii(p.extension().string());
        return e == ".gif" || e == ".jpg" || e == ".jpeg" || e == ".bmp" || e == ".png";
    };
    auto add = [&](const fs::path& dir, const std::string& sub) {
        std::error_code ec;
        std::vector<fs::path> files;
        // Errors while reading a folder end its listing without throwing; the files found are
        // sorted so the order is the same on each run.
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
            if (it->is_regular_file(ec) && isPicture(it->path())) files.push_back(it->path());
        std::sort(files.begin(), files.end());
        for (const fs::path& p : files) {
            std::string name = p.filename().string();
            // "X150" is X drawn for the large table size, not a choice of its own.
            if (const std::string stem = p.stem().string(); stem.size() > 3 && stem.compare(stem.size() - 3, 3, "150") == 0) continue;
            // The file is a backslash path relative to the program folders, such as the folder
            // then the Free subfolder then the name; duplicates are judged on it without regard to
            // case.
            std::string file = "\\" + folder + "\\" + sub + name;
            bool seen = std::any_of(list.begin(), list.end(), [&](const PictureChoice& c) { return EqualsNoCase(c.file, file); });
            if (seen) continue;
            // The label drops the last four characters of the name; the last field marks pictures
            // from the Free subfolder.
            list.push_back({file, name.substr(0, name.size() > 4 ? name.size() - 4 : 0), !sub.empty()});
        }
    };
    for (const fs::path& root : roots) {
        fs::path dir = ProgramFolder::Lookup(root, folder);
        if (dir.empty()) continue;
        add(dir, "");
        if (fs::path free = ProgramFolder::Lookup(dir, "Free"); !free.empty()) add(free, "Free\\");
    }
    return list;
}

std::string clsDeck::PickRandom() const {
    std::vector<PictureChoice> list = ListPictures("Decks");
    if (list.empty()) return {};
    for (int tries = 0; tries < 1000; ++tries) {
        // lround can give list.size() itself, so an index out of range is drawn again; the
        // Random.gif entry is skipped, and after 1000 misses no picture is chosen.
        int index = static_cast<int>(std::lround(list.size() * RandomValue(0)));
        if (index < 0 || index >= static_cast<int>(list.size())) continue;
        if (EqualsNoCase(list[static_cast<size_t>(index)].file, "\\Decks\\Random.gif")) continue;
        return list[static_cast<size_t>(index)].file;
    }
    return {};
}

std::optional<std::string> clsDeck::ChoosePictureName(const std::string& folder, const std::string& status,
                                                       const std::string& title) {
    // The busy flag keeps a second chooser from opening while one is shown.
    if (m_flgPickerBusy || !HasGame() || !Game().Table) return std::nullopt;
    m_flgPickerBusy = true;
    SetStatusText(status);
    std::vector<PictureChoice> list = ListPictures(folder);
    const PictureChoiceResult r = ChooseInstallablePicture(title, list, folder);
    SetStatusText("");
    m_flgPickerBusy = false;
    if (r.download) {
        // The chooser is gone first, so the manager's own follow-up can open a fresh one with what it installed.
        Host().ShowPluginManager(IHost::PluginTab::Plugins);
        return std::nullopt;
    }
    // A file the person browsed to is returned as given; a listed choice returns only the part
    // after the last backslash.
    if (!r.customFile.empty()) return r.customFile;
    const int chosen = r.index;
    if (chosen < 0 || chosen >= static_cast<int>(list.size())) return std::nullopt;
    const std::string& file = list[static_cast<size_t>(chosen)].file;
    return file.substr(file.find_last_of('\\') + 1);
}

void clsDeck::prompt() {
    auto name = ChoosePictureName("Decks", "Select a deck back to use...", "Select a deck back");
    if (!name) return;
    // Choosing Random.gif stores a randomly picked deck back instead, or an empty name when none
    // is found.
    Game().Table->m_theme.m_strDeckFname = EqualsNoCase(*name, "Random.gif") ? PickRandom() : *name;
    RefreshTable();
}

void clsDeck::CardsPrompt() {
    auto name = ChoosePictureName("Cards", "Select a set of card faces to use...", "Cards");
    if (!name) return;
    Game().Table->m_theme.m_strPicCardFrontFname = *name;
    RefreshTable();
}
