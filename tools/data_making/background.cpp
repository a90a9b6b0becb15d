#include "tools/data_making/background.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/data_making/noise.h"

namespace ruxa {

namespace {

constexpr int width = 320;
constexpr int height = 200;

// Only +, -, x, / and comparisons shape the picture: they round the same way
// everywhere, where library functions such as exp or sin need not.

struct Volcano {
  int centreX;
  int rimY;        // the crater's rim
  int craterHalf;  // half the crater's width
  double rise;     // how far the flanks fall from the rim at most
  double spread;   // the distance from the crater at which half of that is reached
  std::uint32_t seed;

  double flankY(int x) const {
    const double d = std::max(0, std::abs(x - centreX) - craterHalf);
    const double edge = 3 * (fractalNoise(x / 9.0, 0.5, seed, 3) - 0.5);
    if (d == 0) {
      const double u = static_cast<double>(x - centreX) / craterHalf;
      return rimY + 3 * (1 - u * u);  // the crater's dip
    }
    return rimY + rise * d / (d + spread) + edge * d / (d + 8);
  }
};

const Volcano greatVolcano{76, 62, 9, 80, 52, 11};
const Volcano smallVolcano{252, 100, 6, 42, 30, 23};

class Canvas {
 public:
  explicit Canvas(const PaletteSource& palette) : palette_(palette), picture_(width, height) {}

  Picture& picture() { return picture_; }

  // Puts the ramp's colour at t (0 to 1), dithered between its two nearest
  // entries so that gradients show no bands.
  void shade(int x, int y, const char* ramp, double t) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    const int count = palette_.rampSize(ramp);
    const double position = std::clamp(t, 0.0, 1.0) * (count - 1);
    int entry = static_cast<int>(position);
    if (position - entry > ditherThreshold(x, y) && entry < count - 1) ++entry;
    picture_.at(x, y) = static_cast<std::uint8_t>(palette_.rampFirst(ramp) + entry);
  }

 private:
  const PaletteSource& palette_;
  Picture picture_;
};

double glow(int x, int y, double cx, double cy, double radius, double strength) {
  const double dx = x - cx, dy = (y - cy) * 1.3;
  return strength * radius * radius / (radius * radius + dx * dx + dy * dy);
}

void paintSky(Canvas& c) {
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const double down = std::min(1.0, y / 138.0);
      double t = 0.55 * down + 0.4 * down * down;
      t += glow(x, y, greatVolcano.centreX, greatVolcano.rimY - 8, 46, 0.38);
      t += glow(x, y, smallVolcano.centreX, smallVolcano.rimY - 4, 20, 0.16);
      c.shade(x, y, "sky", t);
      if (y < 96 && t < 0.38 && latticeValue(x, y, 5) < 0.011) c.shade(x, y, "star", latticeValue(x, y, 6));
    }
}

// A column of smoke rising from a crater and bending with the wind.
struct Plume {
  const Volcano& volcano;
  int top;          // the plume's highest row
  double bend;      // sideways drift: height x height / bend
  double baseWidth;
  double growth;    // added width per row of height
  double thickness;
  std::uint32_t seed;
};

void paintPlume(Canvas& c, const Plume& p) {
  const int base = p.volcano.rimY - 2;
  for (int y = p.top; y < base; ++y) {
    const double h = base - y;
    const double centre = p.volcano.centreX + h * h / p.bend;
    const double radius = p.baseWidth + p.growth * h;
    for (int x = static_cast<int>(centre - radius - 4); x <= centre + radius + 4; ++x) {
      const double u = (x - centre) / radius;
      const double billow = fractalNoise((x - h * 0.6) / 11.0, y / 9.0, p.seed, 4);
      const double density = (1 - u * u) * p.thickness + (billow - 0.5) * 1.4 - h / (base - p.top) * 0.25;
      if (density < 0.18) continue;
      const double lit = std::max(0.0, 1 - h / 26);  // the crater's fire lights the plume from below
      if (lit * density > 0.45 && billow > 0.45) {
        c.shade(x, y, "ember", 0.35 + 0.5 * lit * billow);
      } else {
        c.shade(x, y, "smoke", 0.15 + 0.55 * billow * std::min(1.0, density) + 0.25 * lit);
      }
    }
  }
}

void paintFarLand(Canvas& c) {
  for (int x = 0; x < width; ++x) {
    const int ridge = static_cast<int>(116 + 16 * (fractalNoise(x / 46.0, 2.5, 31, 4) - 0.5));
    for (int y = ridge; y < height; ++y) {
      const double t = 0.75 - 0.5 * (y - ridge) / 30.0 + 0.15 * (fractalNoise(x / 7.0, y / 3.0, 41, 2) - 0.5);
      c.shade(x, y, "haze", t);
    }
  }
}

void paintDistantVolcano(Canvas& c, const Volcano& v) {
  for (int x = 0; x < width; ++x) {
    const double top = v.flankY(x);
    for (int y = static_cast<int>(top + 0.999); y < 140; ++y) {
      const double gullies = fractalNoise(x / 4.0, y / 22.0, v.seed + 1, 3);
      const double t = 0.55 - 0.35 * (y - top) / 40 + 0.3 * (gullies - 0.5) +
                       glow(x, y, v.centreX, v.rimY, 14, 0.35);
      c.shade(x, y, "haze", t);
    }
    if (std::abs(x - v.centreX) < v.craterHalf) c.shade(x, static_cast<int>(top), "fire", 0.5);
  }
}

// A lava stream that runs from the crater down a flank.
struct Stream {
  int startOffset;  // from the crater's centre
  double drift;     // sideways per row
  int length;
  std::uint32_t seed;
};

void paintGreatVolcano(Canvas& c, const Volcano& v) {
  for (int x = 0; x < width; ++x) {
    const double top = v.flankY(x);
    for (int y = static_cast<int>(top + 0.999); y < height; ++y) {
      const double gullies = fractalNoise(x / 5.0, y / 26.0, v.seed + 1, 3);
      const double t = 0.42 - 0.3 * (y - top) / 50 + 0.35 * (gullies - 0.5) +
                       glow(x, y, v.centreX, v.rimY, 22, 0.4);
      c.shade(x, y, "rock", t);
    }
    if (std::abs(x - v.centreX) < v.craterHalf - 1)
      for (int y = static_cast<int>(top) - 1; y <= top; ++y) c.shade(x, y, "fire", 0.85);
  }
  const Stream streams[] = {{-6, -0.55, 40, 51}, {-2, -0.2, 58, 53}, {4, 0.35, 50, 57}, {7, 0.8, 34, 59}};
  for (const Stream& s : streams)
    for (int k = 0; k < s.length; ++k) {
      const int y = v.rimY + 1 + k;
      const double wander = 6 * (fractalNoise(k / 9.0, 0.5, s.seed, 3) - 0.5);
      const int x = static_cast<int>(v.centreX + s.startOffset + s.drift * k + wander);
      if (y < v.flankY(x)) continue;
      const double heat = 1 - static_cast<double>(k) / s.length;
      const int w = k > s.length / 3 ? 2 : 1;
      c.shade(x - 1, y, "ember", 0.3 + 0.4 * heat);
      for (int i = 0; i < w; ++i) c.shade(x + i, y, "fire", 0.35 + 0.6 * heat);
      c.shade(x + w, y, "ember", 0.3 + 0.4 * heat);
    }
}

// The fountain of fire over the great crater: a glowing spout, and jets of
// lava thrown up that fall back on the flanks, brightest where they leave
// the crater.
void paintEruption(Canvas& c, const Volcano& v) {
  for (int h = 0; h < 9; ++h) {
    const int half = 3 - h / 3;
    for (int dx = -half; dx <= half; ++dx)
      if (latticeValue(dx, h, 63) < 0.85 - h * 0.06) c.shade(v.centreX + dx, v.rimY - h, "fire", 0.98 - h * 0.05);
  }
  for (int jet = 0; jet < 11; ++jet) {
    const double vx = (latticeValue(jet, 0, 67) - 0.5) * 2.2;
    const double vy = -1.2 - 1.0 * latticeValue(jet, 1, 67);
    const bool drops = jet % 3 == 2;  // every third one breaks into drops
    for (double t = 0; t < 30; t += 0.25) {
      const int x = static_cast<int>(v.centreX + vx * t);
      const int y = static_cast<int>(v.rimY - 2 + vy * t + 0.09 * t * t);
      if (t > 2 && y >= v.flankY(x)) break;
      if (drops && latticeValue(static_cast<int>(t * 4), jet, 71) < 0.7) continue;
      c.shade(x, y, "fire", 0.95 - t / 40);
    }
  }
}

void paintNearHills(Canvas& c) {
  for (int x = 0; x < width; ++x) {
    const int top = static_cast<int>(150 + 22 * (fractalNoise(x / 30.0, 9.5, 71, 4) - 0.5));
    for (int y = top; y < height; ++y) {
      const double rim = y - top < 3 ? 0.12 - 0.04 * (y - top) : 0;  // the sky's glow on the crest
      const double t = 0.14 - 0.12 * (y - top) / 30.0 + rim + 0.08 * (fractalNoise(x / 4.0, y / 4.0, 73, 2) - 0.5);
      c.shade(x, y, "rock", t);
    }
  }
}

}  // namespace

Picture volcanoLandscape(const PaletteSource& palette) {
  Canvas canvas(palette);
  paintSky(canvas);
  paintPlume(canvas, {greatVolcano, 0, 70, 4, 0.42, 1.1, 83});
  paintPlume(canvas, {smallVolcano, 40, 90, 2, 0.22, 0.9, 89});
  paintFarLand(canvas);
  paintDistantVolcano(canvas, smallVolcano);
  paintGreatVolcano(canvas, greatVolcano);
  paintEruption(canvas, greatVolcano);
  paintNearHills(canvas);
  return canvas.picture();
}

}  // namespace ruxa
