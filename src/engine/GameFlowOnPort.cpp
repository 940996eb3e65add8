// The turn's steps compiled for a game someone watches: the window's, or a recording fake's.
#include "engine/GameFlow.h"

#include "engine/GameFlowCards.tpp"
#include "engine/GameFlowJail.tpp"
#include "engine/GameFlowMoney.tpp"
#include "engine/GameFlowTurn.tpp"
#include "engine/GameFlowWalk.tpp"

namespace zelvar {

template class GameFlowOn<DisplayPort>;

}  // namespace zelvar
