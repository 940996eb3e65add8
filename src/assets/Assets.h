// Every picture and the sound of the game, in one include.
#pragma once

#include "AppIcon.h"
#include "BoardPainter.h"
#include "CardPainter.h"
#include "DeedPainter.h"
#include "DicePainter.h"
#include "MarkerPainter.h"
#include "RenderPixmap.h"
#include "TokenPainter.h"
#include "TransactionSound.h"
