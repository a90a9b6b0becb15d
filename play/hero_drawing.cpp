#include "play/play.h"

namespace ruxa {

void paintHero(Game& game, int x, int y, const ImageBuffer& picture, const ImageBuffer& mask) {
  Services& svc = game.svc;
  Pictures& p = game.pictures;
  svc.getImage(x, y, x + 19, y + 19, p.underHero);
  svc.putImage(x, y, mask, PutAction::And);
  svc.putImage(x, y, picture, PutAction::Or);
  svc.getImage(x, y, x + 19, y + 19, p.heroComposite);
}

// The game's clock: redrawing the hero in place changes no pixel, and its
// cost is what makes time pass.
void holdFrame(Game& game, int x, int y, int n) {
  for (int i = 0; i < n; ++i) game.svc.putImage(x, y, game.pictures.heroComposite, PutAction::Copy);
}

}  // namespace ruxa
