#pragma once
// The introductory lesson.
void StartTutorial();
