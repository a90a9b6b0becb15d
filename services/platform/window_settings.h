#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace ruxa {

// What the window remembers from one game to the next, in the player's
// configuration folder: its size out of full screen, whether it was in full
// screen, and its scale. The command line overrides it (--scale, --fullscreen).
struct WindowSettings {
  int width = 0, height = 0;  // out of full screen, in pixels
  bool fullscreen = false;
  int scale = 0;  // the last scale asked for; 0: none
  bool operator==(const WindowSettings&) const = default;
};

// Bounds of what is read: a size or scale past them is not one the window
// could have had, and the file is ignored.
constexpr int largestWindowSide = 16384;
constexpr int largestScale = 16;
// Far above the few lines the window writes.
constexpr std::size_t largestSettingsFile = std::size_t{1} << 20;

// $XDG_CONFIG_HOME/ruxa/fenetre.conf, or ~/.config/ruxa/fenetre.conf when
// XDG_CONFIG_HOME is unset, empty or relative (as the XDG rules say).
// Nothing without a usable home.
std::optional<std::filesystem::path> windowSettingsFile(const char* xdgConfigHome, const char* home);

// "name = value" lines (largeur, hauteur, plein_ecran oui/non, echelle),
// "#" comments; unknown names are skipped. Nothing, and the reason in
// `error`, for a value that is not one the window could have had.
std::optional<WindowSettings> parseWindowSettings(std::string_view text, std::string* error);
std::string formatWindowSettings(const WindowSettings& settings);

// The settings in `file`. A missing file gives nothing and no warning; a
// file that cannot be trusted (a link, a FIFO or device, a folder, larger
// than largestSettingsFile, a wrong value) gives nothing and the French
// warning for the player in `warning`.
std::optional<WindowSettings> readWindowSettings(const std::filesystem::path& file, std::string* warning);

// The window to open: as the player left it (`saved`), but a scale or full
// screen asked for on the command line wins, and a scale asked for gives
// the window that scale's size.
WindowSettings windowAtStart(bool fullscreenAsked, int scaleAsked, const std::optional<WindowSettings>& saved);

// Writes `settings` to `file` whole or not at all (a new file renamed over
// the old one, never through a link), making its folder. Returns the
// reason it could not, or "".
std::string writeWindowSettings(const std::filesystem::path& file, const WindowSettings& settings);

}  // namespace ruxa
