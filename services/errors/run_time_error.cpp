/*
 * Looks up error numbers in a fixed table of French messages, throws RunTimeError through raise,
 * and builds the game's one failure wording from a number and a subject.
 */
#include "services/errors/run_time_error.h"

#include <array>
#include <string>
#include <utility>

namespace ruxa {

namespace {
struct Entry {
  int number;
  std::string_view message;
};

// Sixteen entries, one for each number declared in errors.
constexpr std::array<Entry, 16> messages{{
    {errors::illegalFunctionCall, "Appel de fonction interdit"},
    {errors::overflow, "Dépassement de capacité"},
    {errors::outOfMemory, "Mémoire insuffisante"},
    {errors::subscriptOutOfRange, "Indice en dehors des limites"},
    {errors::resumeWithoutError, "RESUME sans erreur"},
    {errors::badFileNumber, "Nom ou numéro de fichier incorrect"},
    {errors::fileNotFound, "Fichier non trouvé"},
    {errors::badFileMode, "Mode d'accès au fichier incorrect"},
    {errors::fileAlreadyOpen, "Fichier déjà ouvert"},
    {errors::diskFull, "Disque saturé"},
    {errors::inputPastEnd, "Entrée hors des limites du fichier"},
    {errors::badFileName, "Nom de fichier incorrect"},
    {errors::tooManyFiles, "Trop de fichiers"},
    {errors::permissionDenied, "Accès refusé"},
    {errors::pathFileAccessError, "Erreur de chemin d'accès/d'accès au fichier"},
    {errors::pathNotFound, "Chemin d'accès introuvable"},
}};
}  // namespace

std::string_view errorMessage(int number) {
  for (const Entry& e : messages)
    if (e.number == number) return e.message;
  // A number missing from the table gives an empty message, so failureMessage then holds only the
  // bracketed number.
  return {};
}

void raise(int number, std::string subject) { throw RunTimeError{number, std::move(subject)}; }

// The other overload keeps the default File source; this one records which kind of call failed.
void raise(ErrorSource source, int number, std::string subject) {
  throw RunTimeError{number, std::move(subject), source};
}

std::string failureMessage(int number, std::string_view subject) {
  std::string message = std::string(errorMessage(number)) + " (erreur " + std::to_string(number) + ")";
  // Number 53 with subject "x.map" gives "x.map : Fichier non trouvé (erreur 53)"; an empty
  // subject drops the prefix.
  return subject.empty() ? message : std::string(subject) + " : " + message;
}

}  // namespace ruxa
