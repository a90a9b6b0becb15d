#pragma once
#include <cstdint>

#include "game/rules.h"
#include "game/states.h"

namespace ruxa {

// The map: every lookup reads the current map file from its start.
std::int16_t lookupCell(Game& game, int n);
void drawTile(Game& game, int code, int cellX, int cellY);

// The two drawing steps of every movement of the hero.
void paintHero(Game& game, int x, int y, const ImageBuffer& picture, const ImageBuffer& mask);
void holdFrame(Game& game, int x, int y, int n);

// Movements: subroutines without arguments on the shared variables.
void testRightCell(Game& game);
void testLeftCell(Game& game);
void walkRight(Game& game);  // may leave for EnterScreen instead of returning
void walkLeft(Game& game);
void testHeadCell(Game& game);
void jumpArc(Game& game);
void testGround(Game& game);  // may leave for LavaDeath instead of returning

}  // namespace ruxa
