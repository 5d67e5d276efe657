#pragma once
// Melds on the table, the play history and take-back.
class clsBoard {};
