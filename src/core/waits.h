#pragma once
// Cooperative waiting: events run inside these calls, re-entrantly.
void PumpEvents();
// One paced pause; start = -1 means from now.
void Delay(double start, double seconds);
// Waits until the person has made the choice the engine asked for, or a
// restart or take-back flag is set. No time limit: a solo game waits forever.
void WaitForHuman();
// True while the game waits inside WaitForHuman for the person's choice.
bool IsWaitingForHuman();
