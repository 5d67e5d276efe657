#include "session/online.h"

// The game plays offline until the online configuration client exists; asking
// for a check then changes nothing.
void StartVersionCheck() {}
