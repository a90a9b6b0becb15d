#include <string>

#include "services/files/number_text.h"
#include "shell/shell.h"

namespace ruxa {

namespace {

std::string upperAscii(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// The text up to and including the first blank ("" when there is none), and
// what follows it. Two blanks in a row thus shift the fields: kept, since
// palette files are read so.
std::string takeField(std::string& line) {
  const std::size_t p = line.find(' ') == std::string::npos ? 0 : line.find(' ') + 1;
  std::string field = line.substr(0, p);
  line = line.substr(p);
  return field;
}

}  // namespace

void loadPalette(Game& game, std::string_view name) {
  Services& svc = game.svc;
  const ErrorSourceMark palette(svc, ErrorSource::Palette);
  std::string fileName(name);
  if (fileName.find('.') == std::string::npos) fileName += ".pal";
  const int f = svc.freeFileNumber();
  svc.openDataFile(fileName, f, DataFileMode::Input);
  if (upperAscii(svc.readItem(f)) != "JASC-PAL") {
    svc.closeDataFile(f);
    return;
  }
  svc.readItem(f);  // the format's version, not examined
  const int count = svc.readNumber(f);
  for (int i = 0; i < count; ++i) {
    std::string line = svc.readItem(f);
    const int red = svc.roundToInteger(textToNumber(takeField(line)));
    const int green = svc.roundToInteger(textToNumber(takeField(line)));
    const int blue = svc.roundToInteger(textToNumber(line));
    // 8-bit components to the display's 6 bits; the register keeps the low
    // 6 bits of the low byte written, so out-of-range values wrap.
    svc.writePort(Screen::indexRegister, i & 0xFF);
    for (int c : {red, green, blue}) svc.writePort(Screen::dataRegister, svc.roundToInteger(c * 63.0 / 255.0) & 0xFF);
  }
  svc.closeDataFile(f);
}

}  // namespace ruxa
