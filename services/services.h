#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "services/clock/virtual_clock.h"
#include "services/errors/error_trap.h"
#include "services/errors/run_time_error.h"
#include "services/files/data_file_mode.h"
#include "services/files/data_files.h"
#include "services/files/game_folder.h"
#include "services/images/image_buffer.h"
#include "services/keyboard/keyboard.h"
#include "services/platform/platform.h"
#include "services/screen/put_action.h"
#include "services/screen/screen.h"
#include "services/screen/settled_frame.h"
#include "services/text/text_screen.h"

namespace ruxa {

// Every screen, keyboard and file operation the game uses. The game calls them
// plainly: a failure goes to the installed error trap, which has the call
// passed over or made again, here, in one place. Without a trap a failure
// propagates as a RunTimeError (the services' own tests rely on that).
class Services {
 public:
  explicit Services(Platform& platform);
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  void installTrap(ErrorTrap& trap) { trap_ = &trap; }
  void removeTrap() { trap_ = nullptr; }

  // Time.
  VirtualTime now() const { return clock_.now(); }
  // A run with a time limit ends (ProgramEnd, timeLimitStatus) at the first
  // turn of the platform at or past it whose screen has stood unchanged for
  // a millisecond, so its last picture is never one half drawn; a screen that
  // never stands still ends it a second later all the same. Every advance of
  // game time is such a turn: a long read, a long print or a pause ends on
  // time as a key poll does.
  void stopAt(VirtualTime limit) { stopAt_ = limit; }
  void emptyLoop(long rounds);  // the only pause that is not a redraw

  // Screen and pictures.
  void openScreen();
  void clearScreen();
  void getImage(int x1, int y1, int x2, int y2, ImageBuffer& buffer);
  void putImage(int x, int y, const ImageBuffer& buffer, PutAction action);
  void setPaletteEntry(int index, int red, int green, int blue);
  void writePort(int port, int value);
  ImageBuffer createImageBuffer(int n);
  void loadImageFile(ImageBuffer& buffer, std::string_view path);

  // Text and keys.
  void setCursor(int row, int column);
  void printText(std::string_view text, bool lineEnd);
  void printNumber(int value);
  // A text and a line end, printed in the fixed time of costs::heldLinePrint
  // whatever its length: the closing text's time base.
  void printHeldLine(std::string_view text);
  std::string readKey();
  // Tells the platform whether keys are read for play or for the menus, for
  // the keys that mean one thing in each (a gamepad's button).
  void keyContext(KeyContext context);

  // Data files and number text.
  void openDataFile(std::string_view name, int number, DataFileMode mode,
                    Durability durability = Durability::Synced);
  // A delete of the file followed by its open for Append, as one step and at
  // the same cost: its new contents replace the old whole at the close, so a
  // failure or an end in between leaves the old file as it was.
  void replaceDataFile(std::string_view name, int number, Durability durability = Durability::Synced);
  void closeDataFile(int number);
  int freeFileNumber();
  std::int16_t readNumber(int number);
  std::string readItem(int number);
  std::string readLine(int number);
  void writeNumber(int number, int value);
  void deleteFile(std::string_view name);
  std::int32_t fileLength(int number);
  std::int16_t roundToInteger(double value);

  // The dialogs' line input and file listing.
  std::string inputLine(std::string_view prompt);
  void listFiles(std::string_view pattern);

  // Runs a command through the command interpreter and waits for its end.
  void runCompanion(std::string_view commandText);

  // Direct access, for the error trap (which must not fail itself), the
  // platform and tests.
  Screen& screen() { return screen_; }
  TextScreen& text() { return text_; }
  Keyboard& keyboard() { return keyboard_; }
  DataFiles& dataFiles() { return files_; }
  const GameFolder& folder() const { return folder_; }
  VirtualClock& clock() { return clock_; }
  Platform& platform() { return platform_; }

 private:
  // Runs one service call under the trap: Retry makes it again, Skip returns
  // `passOver` as if the call had done nothing.
  template <class Op, class Result = std::invoke_result_t<Op>>
  Result guarded(Op op, Result passOver = Result{}) {
    for (int failures = 1;; ++failures) {
      try {
        return op();
      } catch (RunTimeError& error) {
        // A failure that names nothing (a rounding, say) met while a file is
        // being read is that file's: the trap's outcome for the file applies.
        if (error.subject.empty()) error.subject = files_.fileBeingRead();
        if (marked_ && error.source == ErrorSource::File) error.source = *marked_;
        if (!trap_) throw;
        const TrapAction next = trap_->onError(error, failures);
        switch (next.kind) {
          case TrapAction::Kind::Skip: return passOver;
          case TrapAction::Kind::Retry: break;
          case TrapAction::Kind::Abandon: throw AbandonedCall{next.resumeAt};
          case TrapAction::Kind::End: throw next.end;
        }
      }
    }
  }
  template <class Op>
  void guardedCall(Op op) {
    guarded([&] { op(); return 0; });
  }

  void runInterpreter(std::string_view commandText);
  // Charges a span of time a millisecond at a time, so the platform gets
  // its turns within it.
  void passTime(VirtualTime span);

  Platform& platform_;
  VirtualClock clock_;
  Screen screen_;
  SettledFrame settled_;  // the display is handed only frames that stood
  TextScreen text_;
  Keyboard keyboard_;
  GameFolder folder_;
  DataFiles files_;
  ErrorTrap* trap_ = nullptr;
  std::optional<ErrorSource> marked_;  // ErrorSourceMark's
  std::optional<VirtualTime> stopAt_;

  friend class ErrorSourceMark;
};

// While it lives, the failures of the file calls made through `services`
// come from `source`: the game marks what it is doing where the outcome of a
// failure depends on it (its palette, a map's cells).
class ErrorSourceMark {
 public:
  ErrorSourceMark(Services& services, ErrorSource source) : services_(services), before_(services.marked_) {
    services.marked_ = source;
  }
  ~ErrorSourceMark() { services_.marked_ = before_; }
  ErrorSourceMark(const ErrorSourceMark&) = delete;
  ErrorSourceMark& operator=(const ErrorSourceMark&) = delete;

 private:
  Services& services_;
  std::optional<ErrorSource> before_;
};

}  // namespace ruxa
