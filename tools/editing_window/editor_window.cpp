/*
 * Draws the editor in a fixed layout of width by height units, which SDL scales to fit the window.
 * The game's frame fills the screen area, with the map grid, the finding frames and the hover
 * frame over it, and the code bar and text lines go below. Text comes from an 8 by 8 font atlas
 * built once and tinted at each call; game pixels go through the frame's palette into a streaming
 * ARGB texture. cellAt and swatchAt turn pointer positions, which SDL gives in layout units, back
 * into cells and codes.
 */
#include "tools/editing_window/editor_window.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "services/platform/png/indexed_png.h"
#include "services/text/cp437.h"
#include "services/text/font.h"

namespace ruxa::editing {

namespace {

// Layout units per map cell; the grid, the frames and cellAt all use these, so they agree.
constexpr int cellWidth = EditorWindow::width / mapColumns;              // 80
constexpr int cellHeight = EditorWindow::screenAreaHeight / mapRows;     // 96
constexpr int barTop = EditorWindow::screenAreaHeight;
// Swatches are one cell in size, 16 units apart, starting 16 units into the bar.
constexpr int swatchLeft = 16, swatchTop = barTop + 16, swatchStep = cellWidth + 16;
constexpr int glyphSize = 16;  // the 8 x 8 font, twice
// Text lines start to the right of the six swatches.
constexpr int textLeft = swatchLeft + cellCodeCount * swatchStep + 8;
constexpr int lineStep = 20;
// Full-width lines start below the swatches.
constexpr int wideTop = swatchTop + cellHeight + 12;

constexpr SDL_Color white{255, 255, 255, 255};
constexpr SDL_Color grey{170, 170, 170, 255};
constexpr SDL_Color yellow{255, 220, 0, 255};
constexpr SDL_Color cyan{0, 230, 255, 255};
constexpr SDL_Color red{255, 40, 40, 255};
constexpr SDL_Color orange{255, 150, 0, 255};

// SDL's own error text is added to the message.
[[noreturn]] void failed(const char* what) { throw std::runtime_error(std::string(what) + " : " + SDL_GetError()); }

SDL_Rect cellRect(int row, int column) { return {column * cellWidth, row * cellHeight, cellWidth, cellHeight}; }
SDL_Rect swatchRect(int code) { return {swatchLeft + code * swatchStep, swatchTop, cellWidth, cellHeight}; }

std::uint32_t argb(const Rgb6& c) {
  // Alpha is always opaque; each 6-bit component goes through widen6.
  return 0xFF000000u | widen6(c.red) << 16 | widen6(c.green) << 8 | widen6(c.blue);
}

}  // namespace

// The editor has nothing to offer without a window: the message says only why.
EditorWindow::EditorWindow() : session_("") {
  SDL_Rect desktop{0, 0, 1024, 768};
  // The usable area leaves out task bars; when it cannot be had, the whole display's bounds are
  // asked for instead.
  if (SDL_GetDisplayUsableBounds(0, &desktop) != 0) SDL_GetDisplayBounds(0, &desktop);
  // As large as fits, in whole quarters of the layout: a half at least.
  int quarters = 2;
  // Example: a layout 1000 wide on a desktop 1600 wide (90% is 1440) grows to 5 quarters (1250),
  // because 6 (1500) would not fit, provided the height also fits.
  while ((quarters + 1) * width / 4 <= desktop.w * 9 / 10 && (quarters + 1) * height / 4 <= desktop.h * 9 / 10)
    ++quarters;
  window_ = SDL_CreateWindow("Ruxa : éditeur de cartes", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             quarters * width / 4, quarters * height / 4, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) failed("impossible d'ouvrir la fenêtre");
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) failed("impossible de dessiner dans la fenêtre");
  // From here on, drawing calls and mouse positions are in layout units.
  SDL_RenderSetLogicalSize(renderer_, width, height);
  // Blending lets the grid lines be translucent.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  screen_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, screenWidth, screenHeight);
  if (!screen_) failed("impossible de créer l'image de l'écran");
  // Nearest scaling keeps the game's pixels square and sharp.
  SDL_SetTextureScaleMode(screen_, SDL_ScaleModeNearest);

  // The atlas holds 16 by 16 glyphs of 8 by 8 texels: code c sits at column c%16 and row c/16, so
  // 65 starts at texel (8, 32). A glyph row's high bit is its leftmost pixel. Lit texels are white
  // and the rest transparent, so drawText can tint them.
  std::vector<std::uint32_t> atlas(128 * 128, 0);
  for (int code = 0; code < 256; ++code) {
    const Glyph& g = glyph(static_cast<std::uint8_t>(code));
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        if (g[y] & (0x80 >> x)) atlas[(code / 16 * 8 + y) * 128 + code % 16 * 8 + x] = 0xFFFFFFFFu;
  }
  font_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 128, 128);
  if (!font_) failed("impossible de créer la police");
  SDL_UpdateTexture(font_, nullptr, atlas.data(), 128 * 4);
  SDL_SetTextureBlendMode(font_, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(font_, SDL_ScaleModeNearest);
}

// Textures go before their renderer, and the renderer before its window.
EditorWindow::~EditorWindow() {
  for (SDL_Texture* t : swatches_)
    if (t) SDL_DestroyTexture(t);
  if (font_) SDL_DestroyTexture(font_);
  if (screen_) SDL_DestroyTexture(screen_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

void EditorWindow::takeSwatches(const Frame& frame, const std::array<CellPlace, cellCodeCount>& places) {
  for (int code = 0; code < cellCodeCount; ++code) {
    // Each game cell is 20 by 20 frame pixels, copied through the frame's palette. Textures are
    // made once and refilled on later calls; one that cannot be made is left out of the bar.
    std::vector<std::uint32_t> texels(20 * 20);
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x)
        texels[y * 20 + x] =
            argb(frame.palette[frame.pixels[(places[code].row * 20 + y) * screenWidth + places[code].column * 20 + x]]);
    if (!swatches_[code])
      swatches_[code] = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 20, 20);
    if (!swatches_[code]) continue;
    SDL_SetTextureScaleMode(swatches_[code], SDL_ScaleModeNearest);
    SDL_UpdateTexture(swatches_[code], nullptr, texels.data(), 20 * 4);
  }
}

void EditorWindow::putScreen(const Frame& frame) {
  void* texels = nullptr;
  int pitch = 0;
  // Rows are addressed by pitch, which may exceed a row's width in bytes; if the lock fails, the
  // texture keeps its last picture.
  if (SDL_LockTexture(screen_, nullptr, &texels, &pitch) == 0) {
    std::array<std::uint32_t, 256> colours;
    // The palette is converted once, not for each pixel.
    for (std::size_t i = 0; i < colours.size(); ++i) colours[i] = argb(frame.palette[i]);
    for (int y = 0; y < screenHeight; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(texels) + y * pitch);
      for (int x = 0; x < screenWidth; ++x) row[x] = colours[frame.pixels[y * screenWidth + x]];
    }
    SDL_UnlockTexture(screen_);
  }
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const SDL_Rect area{0, 0, width, screenAreaHeight};
  SDL_RenderCopy(renderer_, screen_, nullptr, &area);
}

void EditorWindow::drawText(int x, int y, const std::string& utf8, SDL_Color colour) {
  SDL_SetTextureColorMod(font_, colour.r, colour.g, colour.b);
  // The text becomes cp437 codes, one glyph each, advancing a fixed 16 units.
  for (unsigned char code : cp437(utf8)) {
    const SDL_Rect from{code % 16 * 8, code / 16 * 8, 8, 8};
    const SDL_Rect to{x, y, glyphSize, glyphSize};
    SDL_RenderCopy(renderer_, font_, &from, &to);
    x += glyphSize;
  }
}

// One real pixel, in the layout's units: lines drawn thinner than that may
// not show at all once the layout is fitted to a smaller window.
int EditorWindow::pixel() const {
  float scaleX = 1, scaleY = 1;
  SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
  // Example: at half the layout's size the scale is 0.5, so one real pixel is 2 units; at scale 1
  // or more it stays 1.
  return std::max(1, static_cast<int>(std::ceil(1 / std::min(scaleX, scaleY))));
}

void EditorWindow::outline(const SDL_Rect& rect, int thickness, SDL_Color colour) {
  SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
  const int t = thickness * pixel();
  // The frame lies inside rect; the side bars fill only between the top and bottom bars, so no
  // corner is painted twice.
  const SDL_Rect sides[] = {{rect.x, rect.y, rect.w, t},
                            {rect.x, rect.y + rect.h - t, rect.w, t},
                            {rect.x, rect.y + t, t, rect.h - 2 * t},
                            {rect.x + rect.w - t, rect.y + t, t, rect.h - 2 * t}};
  SDL_RenderFillRects(renderer_, sides, 4);
}

// Codes that show nothing are still told apart: 5 (an invisible empty cell)
// gets its number, and a code the game does not know gets its number in red.
void EditorWindow::drawGrid(const CellCodes& cells) {
  // Translucent white lines, one real pixel thick, on the inner cell borders only.
  SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 70);
  const int line = pixel();
  for (int column = 1; column < mapColumns; ++column) {
    const SDL_Rect r{column * cellWidth, 0, line, screenAreaHeight};
    SDL_RenderFillRect(renderer_, &r);
  }
  for (int row = 1; row < mapRows; ++row) {
    const SDL_Rect r{0, row * cellHeight, width, line};
    SDL_RenderFillRect(renderer_, &r);
  }
  for (int row = 0; row < mapRows; ++row) {
    for (int column = 0; column < mapColumns; ++column) {
      const int code = cells.at(row, column);
      // Codes 0 to 4 show in the game's drawing itself.
      if (code >= 0 && code <= 4) continue;
      const SDL_Rect r = cellRect(row, column);
      const std::string label = std::to_string(code);
      // Centred: in a cell 80 wide, a two-digit label is 32 wide and starts 24 in.
      drawText(r.x + (r.w - glyphSize * static_cast<int>(label.size())) / 2, r.y + (r.h - glyphSize) / 2, label,
               code == 5 ? cyan : red);
      if (code != 5) outline(r, 2, red);
    }
  }
}

void EditorWindow::drawBar(int chosenCode, const EditorLook& look) {
  for (int code = 0; code < cellCodeCount; ++code) {
    const SDL_Rect r = swatchRect(code);
    if (swatches_[code]) SDL_RenderCopy(renderer_, swatches_[code], nullptr, &r);
    // Code 5 draws nothing in the game, so its swatch gets the number centred as well as in the
    // corner.
    if (code == 5) drawText(r.x + (r.w - glyphSize) / 2, r.y + (r.h - glyphSize) / 2, "5", cyan);
    drawText(r.x + 2, r.y + 2, std::to_string(code), code == chosenCode ? yellow : white);
    // The chosen swatch is framed 5 units outside its edges.
    if (code == chosenCode) outline({r.x - 5, r.y - 5, r.w + 10, r.h + 10}, 4, yellow);
  }
  int y = barTop + 8;
  // Lines stop before one would reach the full-width lines, and those stop at the layout's bottom.
  for (std::size_t i = 0; i < look.lines.size() && y + glyphSize <= wideTop; ++i, y += lineStep)
    drawText(textLeft, y, look.lines[i], i == 0 ? white : grey);
  y = wideTop;
  for (std::size_t i = 0; i < look.wide.size() && y + glyphSize <= height; ++i, y += lineStep)
    drawText(swatchLeft, y, look.wide[i], static_cast<int>(i) < look.alert ? orange : grey);
}

void EditorWindow::showEditor(const Frame& frame, const CellCodes& cells, int chosenCode, const EditorLook& look) {
  putScreen(frame);
  drawGrid(cells);
  for (const CellPlace& place : look.warnings) outline(cellRect(place.row, place.column), 3, orange);
  // Faults are framed after warnings, so a cell with both shows red; the hover frame comes last,
  // on top.
  for (const CellPlace& place : look.faults) outline(cellRect(place.row, place.column), 3, red);
  if (look.hovered) outline(cellRect(look.hovered->row, look.hovered->column), 2, yellow);
  drawBar(chosenCode, look);
  SDL_RenderPresent(renderer_);
}

void EditorWindow::showPlay(const Frame& frame, const std::vector<std::string>& lines) {
  putScreen(frame);
  // During play only the game's picture and the given lines show, with no grid or bar.
  int y = barTop + 8;
  for (std::size_t i = 0; i < lines.size(); ++i, y += lineStep) drawText(swatchLeft, y, lines[i], i == 0 ? white : grey);
  SDL_RenderPresent(renderer_);
}

std::optional<CellPlace> EditorWindow::cellAt(int x, int y) {
  // Outside the screen area there is no cell.
  if (x < 0 || y < 0 || x >= width || y >= screenAreaHeight) return std::nullopt;
  // With cells 80 by 96, the point (170, 200) is row 2, column 2.
  return CellPlace{y / cellHeight, x / cellWidth};
}

std::optional<int> EditorWindow::swatchAt(int x, int y) {
  for (int code = 0; code < cellCodeCount; ++code) {
    const SDL_Rect r = swatchRect(code);
    const SDL_Point p{x, y};
    if (SDL_PointInRect(&p, &r)) return code;
  }
  return std::nullopt;
}

}  // namespace ruxa::editing
