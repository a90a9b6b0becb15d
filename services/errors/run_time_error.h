#pragma once
#include <string>
#include <string_view>

namespace ruxa {

// The numbered run-time errors of the services, with their French messages.
namespace errors {
constexpr int illegalFunctionCall = 5;
constexpr int overflow = 6;
constexpr int outOfMemory = 7;
constexpr int subscriptOutOfRange = 9;
constexpr int resumeWithoutError = 20;
constexpr int badFileNumber = 52;
constexpr int fileNotFound = 53;
constexpr int badFileMode = 54;
constexpr int fileAlreadyOpen = 55;
constexpr int diskFull = 61;
constexpr int inputPastEnd = 62;
constexpr int badFileName = 64;
constexpr int tooManyFiles = 67;
constexpr int permissionDenied = 70;
constexpr int pathFileAccessError = 75;
constexpr int pathNotFound = 76;
}  // namespace errors

// The fixed message of an error number ("" for a number the table lacks).
std::string_view errorMessage(int number);

// What a failure came from: what the game's trap decides its outcome by.
enum class ErrorSource {
  File,       // a file the game named, or a call made on one (the subject names it)
  Drawing,    // the screen refused a picture: never loaded, or partly off it
  Companion,  // the command interpreter could not run the command text
  Palette,    // the palette's file, while the game's palette loader reads it
  Map,        // a map file, while play looks up one of its cells
};

// Thrown by a service implementation when an operation fails; the service
// layer hands it to the installed error trap (see ErrorTrap). `subject` names
// what failed, usually the file as the game named it, for the final message
// of a failure that lasts; `source` says what kind of call failed.
struct RunTimeError {
  int number;
  std::string subject;
  ErrorSource source = ErrorSource::File;
};

[[noreturn]] void raise(int number, std::string subject = {});
[[noreturn]] void raise(ErrorSource source, int number, std::string subject = {});

// A failure as the game words it, the one wording of the game, its program
// and its tools: "ruxa\map\map3-1.map : Entrée hors des limites du fichier
// (erreur 62)", without the subject when it names nothing.
std::string failureMessage(int number, std::string_view subject);
inline std::string failureMessage(const RunTimeError& error) { return failureMessage(error.number, error.subject); }

}  // namespace ruxa
