#include "core/tutorial.h"

#include "core/clsEngRummy.h"
#include "core/game_objects.h"

void StartTutorial() {
    if (!HasGame() || !Game().Eng) return;
    // The lesson pages and the prepared hand come with the tutorial itself;
    // until then the request starts an ordinary new game.
    Game().Eng->m_flgNewGame = true;
}
