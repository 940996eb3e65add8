// What a Medium or Hard computer player does before its turn, carried out through the game
// flow's public interface and the same rules as a human's moves: buildings bought as the
// housing dialog buys them, mortgages taken and lifted through the ledger, and trades put
// through ProposeTrade. Each move shows its money notice and sound, and the board waits
// after it at the seat's speed.
#pragma once

#include "engine/ComputerStrategy.h"

namespace zelvar {

class GameFlow;
class claPlayer;

// Carries out the player's building plan step by step; stops at a step the rules refuse.
// Answers how many steps were carried out.
int CarryOutImprovements(GameFlow& flow, claPlayer& player, Difficulty difficulty);

// Proposes the trade the player would make now, if any, and remembers it in `refused` when
// it is refused. Answers whether a trade was proposed.
bool ProposeComputerTrade(GameFlow& flow, claPlayer& player, RefusedTrades& refused, Difficulty difficulty);

}  // namespace zelvar
