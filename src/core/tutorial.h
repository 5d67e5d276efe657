#pragma once
// The introductory lesson: one prepared hand, played with a page of the lesson
// text in the message log at every step. The engine's lesson counter is its
// only state; 0 is no lesson.
#include <string>
#include <string_view>

inline constexpr const char* kLessonFile = "SaveGame\\G101Lessons.txt";
inline constexpr const char* kLessonHandFile = "SaveGame\\G101Hand.txt";

// Page n of a lesson text: its line n + 1 (the first line is a heading never
// shown), or the last line when the text is shorter. Line ends may be CR LF.
std::string LessonPageText(std::string_view text, int page);

// The tutorial command: starts the lesson when none runs, stops it otherwise.
void ToggleTutorial();
void StartTutorial();
void StopTutorial();
// Adds page n to the message log, after a blank line unless it is the first page.
void ShowLessonPage(int page);
// The next page at one of the hand's moments.
void AdvanceTutorial();
// The opening pages, each waiting for the person; false when a new game was
// asked for (or the lesson stopped) meanwhile.
bool TutorialIntro();
// Deals the lesson's prepared hand for the new game.
void LoadTutorialHand();
