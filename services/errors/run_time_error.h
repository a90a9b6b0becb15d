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

// Thrown by a service implementation when an operation fails; the service
// layer hands it to the installed error trap (see ErrorTrap). `subject` names
// what failed, usually the file as the game named it, for the final message
// of a failure that lasts.
struct RunTimeError {
  int number;
  std::string subject;
};

[[noreturn]] void raise(int number, std::string subject = {});

}  // namespace ruxa
