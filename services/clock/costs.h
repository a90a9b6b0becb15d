#pragma once
#include "services/clock/virtual_time.h"

namespace ruxa::costs {

// The one table of what each service operation costs in virtual time.
// The game's pauses are counts of redraws, so these figures set its pace:
//   100 redraws of a 20 x 20 picture   = 25.4 ms  (an idle cycle)
//   1000 redraws of 21 x 21             = 0.28 s   (a title-menu cursor cycle)
//   a screen build (160 map lookups)    = about 0.39 s, tiles visibly column by column
//   one empty loop round                = 0.125 us (the lava death's pauses)
//   a closing-text line (1000 prints)   = 1.405 s, whatever its length
//   a number printed by the error trap  = 185 us (" 53 " and its line end)

// putImage and getImage: a fixed part and a part per pixel.
constexpr VirtualTime pictureCall = 14'000;
constexpr VirtualTime picturePixel = 600;

constexpr VirtualTime characterDrawn = 45'000;
constexpr VirtualTime textCommand = 5'000;    // a line end, a cursor move, a scroll step
// One of the 1000 prints that hold a closing-text line, whatever the line
// holds: a blank line is held as long as a full one. It is the time of a
// print of about 30 characters, so the text keeps the pace it was written for.
constexpr VirtualTime heldLinePrint = 1'400'000;
constexpr VirtualTime keyboardPoll = 10'000;
constexpr VirtualTime emptyLoopRound = 125;
constexpr VirtualTime clearScreen = 2'000'000;
constexpr VirtualTime paletteEntry = 3'000;

constexpr VirtualTime fileOpen = 800'000;
constexpr VirtualTime fileClose = 200'000;
constexpr VirtualTime fileRead = 12'000;      // one item, number or line
constexpr VirtualTime fileWrite = 12'000;     // one number
constexpr VirtualTime fileDelete = 500'000;
constexpr VirtualTime fileLength = 50'000;
constexpr VirtualTime directoryEntry = 100'000;  // one name of a listing

constexpr VirtualTime pictureCost(long pixels) { return pictureCall + picturePixel * pixels; }

}  // namespace ruxa::costs
