/*
 * Reads, checks and writes the window's remembered settings as a small text file of "name = value"
 * lines. windowSettingsFile chooses the path from the XDG or home variables. readWindowSettings
 * refuses a link, reads the text through readOptionFile and hands it to parseWindowSettings, which
 * rejects the whole file at the first bad line. windowAtStart lays the command line over what was
 * read. writeWindowSettings stores settings through formatWindowSettings by writing a fresh file
 * and renaming it over the old one.
 */
#include "services/platform/window_settings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <system_error>

#include "services/platform/option_files.h"

namespace ruxa {

namespace fs = std::filesystem;

namespace {

// Carriage returns are stripped only from the end, so a file saved with CRLF line ends still
// parses.
std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

// The whole text must be a number within [low, high]: "12x" fails because the parse stops before
// the x, and an empty value fails outright.
std::optional<int> number(std::string_view text, int low, int high) {
  int value = 0;
  const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (failure != std::errc{} || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
  return value;
}

}  // namespace

std::optional<fs::path> windowSettingsFile(const char* xdgConfigHome, const char* home) {
  fs::path folder;
  if (xdgConfigHome && fs::path(xdgConfigHome).is_absolute()) folder = fs::path(xdgConfigHome) / "ruxa";
  else if (home && fs::path(home).is_absolute()) folder = fs::path(home) / ".config" / "ruxa";
  else return std::nullopt;
  return folder / "fenetre.conf";
}

std::optional<WindowSettings> parseWindowSettings(std::string_view text, std::string* error) {
  WindowSettings settings;
  int lineNumber = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = trimmed(text.substr(0, end));
    // A last line without '\n' takes the rest of the text; a trailing '\n' ends the loop without
    // an extra empty line.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++lineNumber;
    if (line.empty() || line.front() == '#') continue;
    const std::size_t equals = line.find('=');
    const std::string_view name = trimmed(line.substr(0, equals));
    const std::string_view value = equals == std::string_view::npos ? "" : trimmed(line.substr(equals + 1));
    // Starts engaged so unknown names and a valid plein_ecran pass. Only a bad number or a
    // plein_ecran other than oui/non clears it; e.g. "echelle = 20" fails because 20 >
    // largestScale.
    std::optional<int> read = 0;
    if (name == "largeur") settings.width = (read = number(value, 320, largestWindowSide)).value_or(0);
    else if (name == "hauteur") settings.height = (read = number(value, 240, largestWindowSide)).value_or(0);
    else if (name == "echelle") settings.scale = (read = number(value, 1, largestScale)).value_or(0);
    else if (name == "plein_ecran" && (value == "oui" || value == "non")) settings.fullscreen = value == "oui";
    else if (name == "plein_ecran") read = std::nullopt;
    // A line with no '=' is refused even when its name is unknown.
    if (equals == std::string_view::npos || !read) {
      *error = "ligne " + std::to_string(lineNumber) + " : " + std::string(line.substr(0, 40));
      return std::nullopt;
    }
  }
  // A size is both sides or neither.
  if ((settings.width == 0) != (settings.height == 0)) settings.width = settings.height = 0;
  return settings;
}

std::string formatWindowSettings(const WindowSettings& settings) {
  std::string text = "# La fenêtre de Ruxa, telle que vous l'avez laissée.\n";
  // Height is written only together with a positive width, matching the both-or-neither rule of
  // the parser.
  if (settings.width > 0)
    text += "largeur = " + std::to_string(settings.width) + "\nhauteur = " + std::to_string(settings.height) + "\n";
  text += std::string("plein_ecran = ") + (settings.fullscreen ? "oui" : "non") + "\n";
  if (settings.scale > 0) text += "echelle = " + std::to_string(settings.scale) + "\n";
  return text;
}

std::optional<WindowSettings> readWindowSettings(const fs::path& file, std::string* warning) {
  warning->clear();
  std::error_code failure;
  const fs::file_status status = fs::symlink_status(file, failure);
  // A missing file leaves `warning` empty, since it was cleared above.
  if (status.type() == fs::file_type::not_found) return std::nullopt;
  std::string reason;
  std::optional<std::string> text;
  if (status.type() == fs::file_type::symlink) reason = "c'est un lien";
  else if (failure) reason = reasonOf(failure.value());
  else text = readOptionFile(file, largestSettingsFile, &reason);
  std::optional<WindowSettings> settings;
  // Without text, `reason` already holds why the read failed, and settings stays empty for the
  // warning below.
  if (text) settings = parseWindowSettings(*text, &reason);
  if (!settings) *warning = "réglages de la fenêtre ignorés (" + file.string() + " : " + reason + ")";
  return settings;
}

WindowSettings windowAtStart(bool fullscreenAsked, int scaleAsked, const std::optional<WindowSettings>& saved) {
  WindowSettings start = saved.value_or(WindowSettings{});
  // E.g. saved {800, 600, off, 2} with scale 3 asked gives {0, 0, off, 3}: the saved size is
  // dropped so the window takes scale 3's size.
  if (scaleAsked > 0) {
    start.scale = scaleAsked;
    start.width = start.height = 0;
  }
  // The command line can only turn full screen on, never off.
  if (fullscreenAsked) start.fullscreen = true;
  return start;
}

std::string writeWindowSettings(const fs::path& file, const WindowSettings& settings) {
  std::error_code failure;
  fs::create_directories(file.parent_path(), failure);
  if (failure) return reasonOf(failure.value());
  const fs::path fresh = file.string() + ".nouveau";
  // A leftover fresh file is removed first, since O_EXCL would refuse it; O_NOFOLLOW refuses a
  // link at that name.
  fs::remove(fresh, failure);
  const int fd = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) return reasonOf(errno);
  const std::string text = formatWindowSettings(settings);
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  // errno is saved before close can overwrite it.
  const int error = errno;
  ::close(fd);
  // A rename replaces a link there, never what it points at.
  if (!written || ::rename(fresh.c_str(), file.c_str()) != 0) {
    // A failed write reports its saved errno; otherwise the failure was the rename's.
    const std::string reason = reasonOf(written ? errno : error);
    fs::remove(fresh, failure);
    return reason;
  }
  return "";
}

}  // namespace ruxa
