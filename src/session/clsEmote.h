#pragma once
// Emotes.
class clsEmote {};
