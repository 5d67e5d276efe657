#include "table/clsTable.h"

std::string clsTable::DifficultyWord(int level) {
    switch (level) {
        case 0: return "Beginner ";
        case 1: return "Novice ";
        case 2: return "Apprentice ";
        case 3: return "Challenger ";
        case 4: return "Master ";
        default: return "Grandmaster ";
    }
}
