/*
 * Turns the program's arguments into a CommandLine one at a time and stops at the first usage
 * error, leaving a French message. parseCommandLine deals with plain arguments and repeated names
 * itself and hands each option to readOption. readOption reads values through valueOf, which takes
 * them from after "=" or from the next argument by moving the shared Reader on. Checks that
 * involve two options wait until every argument has been read.
 */
#include "services/platform/command_line.h"

#include <charconv>

#include "services/platform/key_script.h"

namespace ruxa {

namespace {

// The upper bound --scale accepts, also quoted in its error message.
constexpr int largestScale = 16;

// The argument list and the index of the next argument, shared so that an option's value can use
// up the argument after it. error may be null, and then failures leave no message. fail always
// returns false, so a caller can fail and return in one statement.
struct Reader {
  const std::vector<std::string_view>& arguments;
  std::size_t next = 0;
  std::string* error;

  bool fail(std::string message) {
    if (error) *error = std::move(message);
    return false;
  }
};

// The value of an option: after "=" in the same argument, or the next one.
std::optional<std::string_view> valueOf(Reader& in, std::string_view name, std::optional<std::string_view> attached) {
  // Only an option without "=" takes the next argument, whatever that argument looks like: "--keys
  // --headless" takes "--headless" as the file name.
  if (!attached && in.next < in.arguments.size()) attached = in.arguments[in.next++];
  // "--dir=" gives an empty attached value and fails here without looking further. So does an
  // option that is the last argument.
  if (!attached || attached->empty()) {
    in.fail("l'option " + std::string(name) + " attend une valeur");
    return std::nullopt;
  }
  return attached;
}

// The argument is split at the first "=" only, so "--dir=a=b" names the folder "a=b". A value that
// is present but empty still counts as given.
bool readOption(Reader& in, CommandLine& line, std::string_view argument) {
  std::string_view name = argument;
  std::optional<std::string_view> value;
  if (const std::size_t equals = argument.find('='); equals != std::string_view::npos) {
    name = argument.substr(0, equals);
    value = argument.substr(equals + 1);
  }
  const auto flag = [&](bool& target) {
    // "--help=" is refused, because even the empty text after "=" is a value.
    if (value) return in.fail("l'option " + std::string(name) + " ne prend pas de valeur");
    target = true;
    return true;
  };
  const auto path = [&](std::optional<std::filesystem::path>& target) {
    const auto text = valueOf(in, name, value);
    if (!text) return false;
    target = std::filesystem::path(*text);
    return true;
  };

  if (name == "--help") return flag(line.help);
  if (name == "--version") return flag(line.version);
  if (name == "--headless") return flag(line.headless);
  if (name == "--fullscreen") return flag(line.fullscreen);
  if (name == "--companion") return flag(line.companion);
  if (name == "--keys") return path(line.keyScript);
  if (name == "--screenshot") return path(line.screenshot);
  if (name == "--record") return path(line.record);
  // The path is read into a local first, so folderGiven is set only when a path was actually read;
  // the check against a pack needs that flag.
  if (name == "--dir") {
    std::optional<std::filesystem::path> folder;
    if (!path(folder)) return false;
    line.gameFolder = *folder;
    line.folderGiven = true;
    return true;
  }
  if (name == "--pack") return path(line.pack);
  if (name == "--until") {
    const auto text = valueOf(in, name, value);
    if (!text) return false;
    // A text parseSeconds cannot read leaves until empty, and the next line tests for that.
    line.until = parseSeconds(*text);
    if (!line.until) return in.fail("--until attend un nombre de secondes, par exemple 12.5 (reçu : " + std::string(*text) + ")");
    return true;
  }
  if (name == "--scale") {
    const auto text = valueOf(in, name, value);
    if (!text) return false;
    int n = 0;
    // from_chars must use up the whole text: "3x" stops at the x, and "+3" or " 3" is not read at
    // all. 0 and 17 fall outside 1..16.
    const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), n);
    if (ec != std::errc{} || end != text->data() + text->size() || n < 1 || n > largestScale)
      return in.fail("--scale attend un entier de 1 à " + std::to_string(largestScale) + " (reçu : " + std::string(*text) + ")");
    line.scale = n;
    return true;
  }
  return in.fail("option inconnue : " + std::string(argument));
}

}  // namespace

std::optional<CommandLine> parseCommandLine(const std::vector<std::string_view>& arguments, std::string* error) {
  CommandLine line;
  Reader in{arguments, 0, error};
  // Option names met so far, taken before any "=". "-h" has already become "--help" here, so "-h
  // --help" counts as a repeat.
  std::vector<std::string_view> seen;
  while (in.next < arguments.size()) {
    std::string_view argument = arguments[in.next++];
    if (argument == "-h") argument = "--help";
    // The one plain argument is the pack file to play, as --pack gives it.
    if (argument.substr(0, 2) != "--") {
      // This refuses a second plain argument, one given after --pack, an empty one, and any
      // single-dash one other than -h, such as "-v".
      if (argument.empty() || argument.front() == '-' || line.pack) {
        in.fail("argument inattendu : " + std::string(argument));
        return std::nullopt;
      }
      line.pack = std::filesystem::path(argument);
      continue;
    }
    const std::string_view name = argument.substr(0, argument.find('='));
    for (std::string_view earlier : seen) {
      if (earlier == name) {
        in.fail("l'option " + std::string(name) + " est donnée deux fois");
        return std::nullopt;
      }
    }
    seen.push_back(name);
    if (!readOption(in, line, argument)) return std::nullopt;
  }
  // These combinations are checked only after all arguments, so their order on the command line
  // does not matter.
  if (line.pack && line.folderGiven) {
    in.fail("--dir et un paquet ne vont pas ensemble : le paquet est le dossier du jeu");
    return std::nullopt;
  }
  // scale counts as given when it is nonzero. --scale only ever stores 1 to 16, so any --scale
  // together with --headless is refused.
  if (line.headless && (line.fullscreen || line.scale)) {
    in.fail("--fullscreen et --scale demandent une fenêtre, pas --headless");
    return std::nullopt;
  }
  return line;
}

// The exit statuses listed here are 0, 124 and the constants of command_line.h.
std::string_view helpText() {
  return "Usage : ruxa [OPTIONS] [PAQUET.ruxa]\n"
         "Ruxa, un jeu de plates-formes en 320 x 200.\n"
         "\n"
         "  --dir DOSSIER        le dossier du jeu, qui contient ruxa/ et reçoit jeu.jeu\n"
         "  --pack PAQUET.ruxa   joue un paquet de niveaux en un fichier (sans l'écrire) ;\n"
         "                       ses parties vont dans un dossier à lui de votre dossier\n"
         "  --headless           sans fenêtre : le temps du jeu court aussi vite que possible\n"
         "  --keys FICHIER       touches à taper aux instants donnés (voir plus bas)\n"
         "  --record FICHIER     écrit les touches jouées, à leurs instants, en script\n"
         "                       de touches que --keys rejoue à l'identique\n"
         "  --until SECONDES     arrête la partie quand le temps du jeu atteint SECONDES\n"
         "  --screenshot F.png   à la fin, écrit l'écran en PNG indexé 320 x 200\n"
         "  --companion          lance au démarrage le programme vamur.exe du dossier du\n"
         "                       jeu (sans cette option il n'est jamais lancé)\n"
         "  --fullscreen         plein écran (Alt+Entrée bascule)\n"
         "  --scale N            fenêtre N fois 320 x 240 (par défaut comme la dernière\n"
         "                       fois, sinon la plus grande qui tient)\n"
         "  -h, --help           cette aide\n"
         "  --version            la version\n"
         "\n"
         "Commandes : dans le menu, Haut et Bas puis Entrée ; en jeu, Droite et Gauche\n"
         "marchent, Haut saute, Échap revient au menu ; Alt+Entrée plein écran,\n"
         "F12 ou Impr. écran enregistre une image de l'écran dans\n"
         "~/.local/share/ruxa/captures. La fenêtre garde sa taille, son plein écran et\n"
         "son échelle d'une partie à l'autre (~/.config/ruxa/fenetre.conf).\n"
         "\n"
         "Script de touches : une touche par ligne, « TEMPS TOUCHE », le temps en\n"
         "secondes de jeu (12.5) ou après la touche précédente (+0.25) ; # commente.\n"
         "TOUCHE est un texte entre guillemets (\"partie1\") ou un nom, en majuscules\n"
         "ou en minuscules : Up Down Left Right Enter Esc Backspace Tab Space Insert\n"
         "Delete Home End PageUp PageDown F1-F12 Ctrl+A-Ctrl+Z Ctrl+Left Ctrl+Right\n"
         "Ctrl+Home Ctrl+End Ctrl+PageUp Ctrl+PageDown Ctrl+2 Shift+Tab Scan+N (N le\n"
         "code de touche du PC). Voir aussi « man 6 ruxa ».\n"
         "\n"
         "Sans fenêtre et sans --until, la partie s'arrête 60 secondes de temps de jeu\n"
         "après la dernière touche du script.\n"
         "Statuts : 0 fin du jeu (menu Quitter, fenêtre fermée), 1 échec du programme\n"
         "(pas d'écran, par exemple), 2 erreur d'usage ou script de touches mal formé,\n"
         "3 fichier de données manquant ou abîmé, ou dossier du jeu sans données,\n"
         "124 limite de temps (--until).\n";
}

}  // namespace ruxa
