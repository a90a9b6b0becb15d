#include <array>
#include <string_view>

#include "play/play.h"

namespace ruxa {

std::int16_t lookupCell(Game& game, int n) {
  Services& svc = game.svc;
  const ErrorSourceMark map(svc, ErrorSource::Map);
  // The map is never held in memory: it is read again at every lookup, from
  // its start. The pace of play depends on it.
  svc.openDataFile(game.mapFolder + game.mapName, 1, DataFileMode::Input);
  for (int i = 0; i < n; ++i) game.cell = svc.readNumber(1);
  svc.closeDataFile(1);
  return game.cell;
}

void drawTile(Game& game, int code, int cellX, int cellY) {
  Pictures& p = game.pictures;
  const ImageBuffer* tile = nullptr;
  switch (code) {
    case 1: tile = &p.tile1; break;
    case 2: tile = &p.tile2; break;
    case 3: tile = &p.tile3; break;
    case 4: tile = &p.tileLava; break;
    default: return;  // 0, 5 and unknown codes leave the background showing
  }
  game.svc.putImage(cellX, cellY, *tile, PutAction::Copy);
}

}  // namespace ruxa
