// The turn's steps compiled for the game nobody watches (the simulator's and the benchmark's), whose display calls the compiler drops.
#include "engine/GameFlow.h"

#include "engine/GameFlowCards.tpp"
#include "engine/GameFlowJail.tpp"
#include "engine/GameFlowMoney.tpp"
#include "engine/GameFlowTurn.tpp"
#include "engine/GameFlowWalk.tpp"

namespace zelvar {

template class GameFlowOn<EmptyDisplay>;

}  // namespace zelvar
