#pragma once
// The table background chooser: the felt pictures of the Tables folders offered
// in the picture chooser; the one chosen becomes the option "Table".
#include <string>
#include <vector>

struct PictureChoice;

// The pictures offered (the 150% drawings are not offered on their own).
std::vector<PictureChoice> ListTableBackgrounds();
// Runs the chooser; true when a picture was chosen. A second call while one runs does nothing.
bool ChooseTableBackground();
