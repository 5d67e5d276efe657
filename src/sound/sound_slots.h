#pragma once
// The sound slots by what each one plays. The numbers are the slots' places in
// the option lists, saved games and the sound settings, so they never change;
// the last two slots hold no event of their own.
namespace soundslot {
enum Slot : int {
    kStartup = 0,
    kGameWon = 1,
    kGameLost = 2,
    kShutdown = 3,
    kUndercut = 4,
    kShuffle = 5,
    kPrompt = 6,
    kHandWon = 7,
    kHandLost = 8,
    kBadPlay = 9,
    kCardPlay = 10,
    kKnock = 11,
    kGin = 12,
    kPass = 13,
    kChatMessage = 14,
    kScream = 15,
};
}  // namespace soundslot
