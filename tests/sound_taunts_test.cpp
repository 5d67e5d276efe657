/*
 * Tests how a seat's taunt is chosen and shown. Texts are read from Taunts.txt under keys made of
 * character name plus taunt number, while taunts 11 to 13 give fixed words. Long texts are broken
 * for the balloon, and a character's sound file takes the place of its text. Some conditions
 * suppress any display at all. The fixture writes the taunt file, seats three characters, sets
 * option "AT" to 100 with a one-second delay, and picks an audio method; tests switch "AT" to "0"
 * to show what still happens with taunts off.
 */
#include "core/clsEngRummy.h"
#include "core/runtime.h"
#include "core/seats.h"
#include "sound/audio.h"
#include "sound/taunts.h"
#include "support/sound_fixture.h"
#include "session/clsChat.h"
#include "table/clsPlayer.h"

#include <gtest/gtest.h>

namespace {

struct Taunts : ::testing::Test, SoundGame {
    clsPlayer* player = nullptr;
    Taunts() {
        // The file mixes CRLF and bare LF line ends, a leading ";" line, and keys with and without
        // blanks around "="; the "|" in Nadia3 comes back as a CRLF line break.
        WriteFile(g.home() / "Taunts" / "Taunts.txt",
                  "; taunts\r\nRook2 = Hmph. The cards owe me one now.\r\nRook3 = Straight down the board, like I planned it all along.\r\n"
                  "Tad2=Aw, shucks.\nNadia3 = Two|lines\r\n");
        player = Game().Player.get();
        player->SetPosition(NORTH, "Rook");
        player->SetPosition(WEST, "Tad");
        player->SetPosition(EAST, "Nadia");
        opts->SetOpt("AT", "100");
        // This delay scales the balloon's display time checked in the balloon test.
        Game().Eng->m_sngDelaySecs = 1.0f;
        form->ChooseMethod("DirectX");
    }
};

TEST_F(Taunts, TextsComeFromTheTauntFileOrAreFixed) {
    EXPECT_EQ(GetTauntText(NORTH, 2, "Rook"), "Hmph. The cards owe me one now.");
    EXPECT_EQ(GetTauntText(WEST, 2, ""), "Aw, shucks.");   // an empty name is the seat's
    EXPECT_EQ(GetTauntText(EAST, 3, "Nadia"), "Two\r\nlines");
    // Taunts 13, 12 and 11 give fixed words, and the file has no keys for them.
    EXPECT_EQ(GetTauntText(NORTH, 13, "Rook"), "Pass...");
    EXPECT_EQ(GetTauntText(NORTH, 12, "Rook"), "Gin!");
    EXPECT_EQ(GetTauntText(NORTH, 11, "Rook"), "Knock!");
    EXPECT_EQ(GetTauntText(WEST, 3, "Tad"), "");          // no such key: the log says so
    ASSERT_GT(GameChat()->GetHistoryLines(), 0);
    EXPECT_EQ(GameChat()->LinesInOrder().back(), "Cannot find the specified taunt.");
    opts->SetOpt("AT", "0");
    // With "AT" at "0" even the fixed knock text comes back empty.
    EXPECT_EQ(GetTauntText(NORTH, 2, "Rook"), "");
    EXPECT_EQ(GetTauntText(NORTH, 11, "Rook"), "");
}

TEST_F(Taunts, ALongTextBreaksAtTheLastBlankWithinTwentyFiveCharacters) {
    const std::string text = "Straight down the board, like I planned.";   // 40 characters
    ASSERT_EQ(text.size(), 40u);
    // The first 25 characters end in "board, ", so the last blank within them is the one after the
    // comma, and it becomes CRLF.
    EXPECT_EQ(BreakTauntText(text), "Straight down the board,\r\nlike I planned.");
    EXPECT_EQ(BreakTauntText("Short and sweet."), "Short and sweet.");
    // Thirty characters with no blank at all are left whole.
    EXPECT_EQ(BreakTauntText(std::string(30, 'x')), std::string(30, 'x'));
}

TEST_F(Taunts, WithoutASoundTheTextShowsInABalloonForAWhile) {
    const uint32_t before = g.host->TickCount();
    player->ShowTaunt(2, NORTH, NOBODY);
    ASSERT_EQ(g.host->tauntBalloons.size(), 1u);
    EXPECT_EQ(g.host->tauntBalloons[0].first, NORTH);
    // "Hmph. The cards owe me one" runs to 26 characters, so the break falls at the blank after
    // "me" (character 23). The broken text is 32 characters, counting CRLF.
    EXPECT_EQ(g.host->tauntBalloons[0].second, "Hmph. The cards owe me\r\none now.");
    // The message log keeps what was said, on one line.
    EXPECT_EQ(GameChat()->LinesInOrder(), std::vector<std::string>{"(Rook) Hmph. The cards owe me one now."});
    // round(0.1 + 1 s x 32 characters x 0.05) seconds
    EXPECT_GE(g.host->TickCount() - before, 2000u);
    // Once the balloon is over, no seat is left marked as taunting.
    EXPECT_EQ(player->m_iPosTaunting, NOBODY);
    EXPECT_TRUE(audio().played.empty());
}

TEST_F(Taunts, ACharactersSoundWinsOverItsText) {
    WriteFile(g.home() / "Taunts" / "Rook2.wav", ToneWave(0.1));
    player->ShowTaunt(2, NORTH, NOBODY);
    EXPECT_TRUE(g.host->tauntBalloons.empty());
    // Sound 0 was played, and it has stopped by the time ShowTaunt returns, so the call waits for
    // it.
    EXPECT_EQ(audio().played, std::vector<int>{0});   // played and waited for
    EXPECT_FALSE(audio().IsPlaying(0));
}

TEST_F(Taunts, TheKnockSoundPlaysEvenWithTauntsOff) {
    WriteFile(g.home() / "Taunts" / "Rook11.wav", ToneWave(0.1));
    opts->SetOpt("AT", "0");
    player->ShowTaunt(11, NORTH, NOBODY);
    EXPECT_EQ(audio().played, std::vector<int>{0});
    // There is no Rook12.wav.
    player->ShowTaunt(12, NORTH, NOBODY);   // no sound, and no text with taunts off
    EXPECT_TRUE(g.host->tauntBalloons.empty());
}

TEST_F(Taunts, SouthNeverShowsABalloonAndNothingShowsWhileMinimised) {
    player->SetPosition(SOUTH, "Rook");
    player->ShowTaunt(2, SOUTH, NOBODY);
    g.host->minimized = true;
    player->ShowTaunt(2, NORTH, NOBODY);
    g.host->minimized = false;
    g.host->windowVisible = false;   // games played without a window
    player->ShowTaunt(2, NORTH, NOBODY);
    g.host->windowVisible = true;
    Game().Eng->m_flgPlayoutGame = true;
    player->ShowTaunt(2, NORTH, NOBODY);
    // None of the four calls gave a balloon: South's seat, a minimised window, a hidden window,
    // and a playout game.
    EXPECT_TRUE(g.host->tauntBalloons.empty());
    Game().Eng->m_flgPlayoutGame = false;
    player->ShowTaunt(2, NORTH, NOBODY);
    EXPECT_EQ(g.host->tauntBalloons.size(), 1u);
}

TEST_F(Taunts, WhetherASeatReacts) {
    // Frequency 1: the loser of the last hand always reacts with taunt 2 and is not happy.
    EXPECT_EQ(player->CalcHappyAndTaunt(NORTH), 2);
    EXPECT_FALSE(player->IsHappy(NORTH));
    // South never taunts.
    EXPECT_EQ(player->CalcHappyAndTaunt(SOUTH), NOBODY);
    // A seat number outside the table gives NOBODY as well.
    EXPECT_EQ(player->CalcHappyAndTaunt(7), NOBODY);
    opts->SetOpt("AT", "0");
    // Twenty calls, so any result left to chance would surface.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(player->CalcHappyAndTaunt(NORTH), NOBODY);
}

}  // namespace
