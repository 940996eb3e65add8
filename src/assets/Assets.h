// Every picture and the sound of the game, in one include.
#pragma once

#include "assets/AppIcon.h"
#include "assets/BoardPainter.h"
#include "assets/CardPainter.h"
#include "assets/DeedPainter.h"
#include "assets/DicePainter.h"
#include "assets/MarkerPainter.h"
#include "assets/RenderPixmap.h"
#include "assets/TokenPainter.h"
#include "assets/TransactionSound.h"
