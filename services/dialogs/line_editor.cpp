#include "services/dialogs/line_editor.h"

#include <optional>
#include <vector>

#include "services/text/cp437.h"

namespace ruxa {

namespace {

constexpr std::size_t longestLine = 255;
constexpr int lastColumn = 40;
constexpr int lastWindowRow = 24;

namespace keys {
constexpr std::uint8_t backspace = 8, tab = 9, enter = 13, esc = 27;
// Scan codes.
constexpr std::uint8_t home = 71, left = 75, right = 77, end = 79, insert = 82, del = 83;
constexpr std::uint8_t ctrlLeft = 115, ctrlRight = 116, ctrlEnd = 117;
}  // namespace keys

bool isFunctionKey(std::uint8_t scanCode) { return (scanCode >= 59 && scanCode <= 68) || scanCode == 133 || scanCode == 134; }

bool isWordCharacter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

struct Place {
  int row;
  int column;  // 41 only for the place where a line starts after a full row
};

// Edits one line in place on the text screen until Enter. The line's cells are
// taken one after another as character output would take them, and kept: a
// redraw puts each character back on its own cell, so editing never scrolls
// the screen again for cells it already has.
class LineEditor {
 public:
  LineEditor(TextScreen& text, Keyboard& keyboard, Bell& bell)
      : text_(text), keyboard_(keyboard), bell_(bell), start_{text.row(), text.column()} {}

  std::string edit() {
    for (;;) {
      const Place mark = cellOf(position_);
      const bool lowerHalf = insert_;
      text_.markCell(mark.row, mark.column, lowerHalf);
      const KeyPress key = waitForKey();
      text_.markCell(mark.row, mark.column, lowerHalf);
      if (key.character == keys::enter) {
        const Place end = endOfLine();
        text_.placeCursor(end.row, end.column);
        text_.lineEnd();
        return line_;
      }
      handle(key);
    }
  }

 private:
  KeyPress waitForKey() {
    for (;;)
      if (const std::optional<KeyPress> key = keyboard_.nextPress()) return *key;
  }

  void handle(KeyPress key) {
    if (key.character >= 32) {
      type(static_cast<char>(key.character));
      return;
    }
    switch (key.character) {
      case keys::backspace:
        if (position_ > 0) erase(--position_, 1);
        else if (!line_.empty()) erase(0, 1);
        return;
      case keys::tab:
        for (std::size_t blanks = 8 - position_ % 8; blanks > 0 && type(' '); --blanks) {
        }
        return;
      case keys::esc:
        insert_ = false;
        position_ = 0;
        erase(0, line_.size());
        return;
      case 0:
        break;
      default:
        // Other control characters (Ctrl with a letter, Ctrl+C and Ctrl+T
        // included) have no use in a line of names and answers.
        bell_.ring();
        return;
    }
    switch (key.scanCode) {
      case keys::insert: insert_ = !insert_; return;
      case keys::del:
        if (position_ < line_.size()) erase(position_, 1);
        return;
      case keys::left: insert_ = false; if (position_ > 0) --position_; return;
      case keys::right:
        insert_ = false;
        if (position_ < line_.size()) ++position_;
        else type(' ');
        return;
      case keys::home: insert_ = false; position_ = 0; return;
      case keys::end: insert_ = false; position_ = line_.size(); return;
      case keys::ctrlLeft: insert_ = false; position_ = previousWordStart(); return;
      case keys::ctrlRight: insert_ = false; position_ = nextWordStart(); return;
      case keys::ctrlEnd:
        insert_ = false;
        erase(position_, line_.size() - position_);
        return;
      default:
        if (!isFunctionKey(key.scanCode)) bell_.ring();
    }
  }

  // Puts a character at the position; false (with the bell) when the line is full.
  bool type(char c) {
    if (position_ == line_.size() || insert_) {
      if (line_.size() == longestLine) {
        bell_.ring();
        return false;
      }
      line_.insert(position_, 1, c);
      redraw(position_, line_.size());
    } else {
      line_[position_] = c;
      redraw(position_, position_ + 1);
    }
    ++position_;
    return true;
  }

  void erase(std::size_t at, std::size_t count) {
    const std::size_t oldLength = line_.size();
    line_.erase(at, count);
    redraw(at, oldLength);
  }

  bool isWordStart(std::size_t i) const { return isWordCharacter(line_[i]) && (i == 0 || !isWordCharacter(line_[i - 1])); }

  std::size_t previousWordStart() const {
    for (std::size_t i = position_; i-- > 0;)
      if (isWordStart(i)) return i;
    return position_;
  }

  std::size_t nextWordStart() const {
    for (std::size_t i = position_ + 1; i < line_.size(); ++i)
      if (isWordStart(i)) return i;
    return line_.size();
  }

  // Draws the characters from `from` up to `to`, and blanks the cells from
  // the line's end up to `to` that a shorter line has left.
  void redraw(std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
      const Place cell = cellOf(i);
      text_.placeCursor(cell.row, cell.column);
      text_.characterOut(static_cast<std::uint8_t>(i < line_.size() ? line_[i] : ' '));
    }
  }

  // The cell of character i, taking new cells as character output would: the
  // next column, or the next row's first, which on the window's last row
  // scrolls the window (and the line with it).
  Place cellOf(std::size_t i) {
    while (cells_.size() <= i) {
      Place next = cells_.empty() ? start_ : Place{cells_.back().row, cells_.back().column + 1};
      if (next.column > lastColumn) {
        const long scrolls = text_.scrolls();
        text_.placeCursor(next.row, next.column);
        text_.lineEnd();
        for (long n = text_.scrolls() - scrolls; n > 0; --n) followScroll();
        next = {text_.row(), text_.column()};
      }
      cells_.push_back(next);
    }
    return cells_[i];
  }

  void followScroll() {
    const auto up = [](Place& p) {
      if (p.row <= lastWindowRow) --p.row;  // row 25 does not scroll
    };
    up(start_);
    for (Place& cell : cells_) up(cell);
  }

  // Where the cursor stands after the line's last character.
  Place endOfLine() const {
    if (line_.empty()) return start_;
    const Place last = cells_[line_.size() - 1];
    return {last.row, last.column + 1};
  }

  TextScreen& text_;
  Keyboard& keyboard_;
  Bell& bell_;
  Place start_;
  std::vector<Place> cells_;
  std::string line_;
  std::size_t position_ = 0;
  bool insert_ = false;
};

bool isSeparator(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// The first item of a typed line, or nothing when more follows it.
std::optional<std::string> firstItem(std::string_view line) {
  std::size_t i = 0;
  const auto skipSeparators = [&] {
    while (i < line.size() && isSeparator(line[i])) ++i;
  };
  skipSeparators();
  std::string item;
  if (i < line.size() && line[i] == '"') {
    const std::size_t close = line.find('"', i + 1);
    item = line.substr(i + 1, close == std::string_view::npos ? std::string_view::npos : close - i - 1);
    i = close == std::string_view::npos ? line.size() : close + 1;
  } else {
    const std::size_t comma = std::min(line.find(',', i), line.size());
    item = line.substr(i, comma - i);
    item.erase(item.find_last_not_of(' ') + 1);
    i = comma;
  }
  skipSeparators();
  if (i < line.size()) return std::nullopt;
  return item;
}

}  // namespace

std::string inputLine(TextScreen& text, Keyboard& keyboard, Bell& bell, std::string_view prompt) {
  static const std::string again = cp437("Recommencer depuis le début");
  for (;;) {
    for (char c : prompt) text.characterOut(static_cast<std::uint8_t>(c));
    const std::string line = LineEditor(text, keyboard, bell).edit();
    if (std::optional<std::string> item = firstItem(line)) return *item;
    text.lineEnd();
    text.printText(again, true);
  }
}

}  // namespace ruxa
