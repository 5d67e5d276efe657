#pragma once
// One of our characters playing a seat from that seat's view alone: the position
// a request describes is set up in the running game (its own hand, the discard
// pile, the unseen cards dealt to the other seats and the stock in a fixed order
// that tells nothing) and the character's own decisions are asked.
#include "core/bot_protocol.h"

#include <iosfwd>
#include <string>
#include <vector>

// Seats the character (or, for "coach", the coach) at every seat of the running
// game. False, with the names there are, for an unknown name.
bool SeatBotCharacter(const std::string& name, std::string& error);

// The move of the character seated, in the position of the view.
BotMove AskBotCharacter(const BotView& view);

// What a seat of the running game can know, for the phase given: its own cards,
// the pile, the cards each seat was seen to take from it, the stock's size, the
// rules and the scores; in the layoff phase the melds on the table, or before
// they are laid out those the knocker lays down.
BotView SeatViewOfGame(int seat, BotPhase phase, int knocker = -2);

// "--bot NAME": answers requests on `in`, one a line, until its end. 0 at the end
// of input, 2 for a name that is no character.
int RunBot(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err);
