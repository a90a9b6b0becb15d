#pragma once
#include <optional>
#include <string>
#include <vector>

#include "services/errors/run_time_error.h"
#include "services/services.h"
#include "tools/data_making/map_source.h"

namespace ruxa {

// A map file as the game reads it, number by number with its own reader
// (line ends, commas, blanks, byte 26 and all), and why what it reads is not
// the ten rows of 16 numbers the file seems to hold.
struct MapReading {
  CellCodes cells;        // the first 160 numbers the game reads; 0 past the last it could read
  int numbers = 0;        // how many numbers the game reads before the end (at most readLimit)
  std::optional<RunTimeError> failure;  // what stopped the reading before 160 numbers (62: the end)
  struct Cause {
    bool warning;  // the game plays the map as meant all the same
    std::string text;
  };
  std::vector<Cause> causes;  // "row 3 ends with a comma: the game reads one more 0 there, ..."

  bool playable() const { return numbers >= 160; }
};

// Counting stops there: a map that long is far past any the game needs.
constexpr int mapReadLimit = 100'000;

// Reads the map of that game name with the services' data-file reader (file
// number 1, closed again). A missing or unreadable file gives its failure and
// no numbers.
MapReading readMapAsTheGame(Services& svc, const std::string& file);

}  // namespace ruxa
