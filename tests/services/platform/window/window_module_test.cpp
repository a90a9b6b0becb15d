// The window's libraries are loaded only when a window opens: a headless run
// maps no SDL. The module is looked for only beside the program, and a
// window without it ends in one line that points at --headless.
#ifdef RUXA_WINDOW
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <string>

#include "scenarios/scenario.h"
#include "window_build_identity.h"

#if defined(__SANITIZE_ADDRESS__)
#define RUXA_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RUXA_ADDRESS_SANITIZER 1
#endif
#endif

namespace ruxa {
namespace {

namespace fs = std::filesystem;

using testing::quoted;

// A game folder the program accepts; these runs end before its first screen.
fs::path gameFolder(const testing::TempFolder& temp) {
  const std::string_view air = "0000000000000000", ground = "1111111111111111";
  const fs::path folder = temp.path() / "jeu";
  testing::writeMiniTree(folder, {air, air, air, air, air, air, air, air, air, ground});
  return folder;
}

// Runs `program` on `folder`, without a display unless SDL's dummy driver is
// named in `environment`, with the output of both streams.
testing::CommandOutput run(const fs::path& program, const fs::path& folder, const std::string& environment,
                           const std::string& options) {
  // The window remembers itself beside the game folder, not in the tester's home.
  return testing::runCommand("cd " + quoted(folder) + " && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
                             "XDG_CONFIG_HOME=" + quoted(folder.parent_path() / "config") + " " + environment +
                             " timeout 20 " + quoted(program) + " --dir " + quoted(folder) + " " +
                             options + " 2>&1 </dev/null");
}

TEST(WindowModule, OnlyAWindowMapsSdl) {
  testing::TempFolder temp;
  const fs::path folder = gameFolder(temp);
  // The loader names every library it maps; libpng is the game's own.
  const testing::CommandOutput headless = run(RUXA_BINARY, folder, "LD_DEBUG=libs", "--headless --until 0");
  EXPECT_EQ(headless.status, 124) << headless.output;
  EXPECT_NE(headless.output.find("libpng16"), std::string::npos) << headless.output;
  EXPECT_EQ(headless.output.find("libSDL2"), std::string::npos) << headless.output;

  const testing::CommandOutput window =
      run(RUXA_BINARY, folder, "LD_DEBUG=libs SDL_VIDEODRIVER=dummy", "--until 0.1");
  EXPECT_EQ(window.status, 124) << window.output;
  EXPECT_NE(window.output.find("libSDL2"), std::string::npos) << window.output;
}

// A copy of the program laid out as installed, games/ruxa, and where it
// looks for its module.
struct InstalledCopy {
  explicit InstalledCopy(const testing::TempFolder& temp) : program(temp.path() / "games" / "ruxa") {
    fs::create_directories(program.parent_path());
    fs::copy_file(RUXA_BINARY, program);
    module = (program.parent_path() / RUXA_WINDOW_MODULE_FROM_GAMES).lexically_normal();
    fs::create_directories(module.parent_path());
  }
  fs::path program, module;
};

TEST(WindowModule, TheInstalledModuleIsFoundFromTheProgramsFolder) {
  testing::TempFolder temp;
  const fs::path folder = gameFolder(temp);
  const InstalledCopy copy(temp);
  fs::copy_file(RUXA_WINDOW_MODULE_BUILT, copy.module);
  const testing::CommandOutput window = run(copy.program, folder, "SDL_VIDEODRIVER=dummy", "--until 0.1");
  EXPECT_EQ(window.status, 124) << window.output;
}

struct Layout {
  const char* name;
  std::function<void(const fs::path& module, const fs::path& folder)> lay;  // what is where the module belongs
  // What the window run prints, after "ruxa : "; $ stands for the module's
  // path, * for the system's reason (in the system's language, so not pinned).
  std::string expected;
};

// The built module, with every `from` in its bytes made `to` (as long): a
// module of another build, as far as anything can tell.
void copyPatched(const fs::path& module, std::string_view from, std::string_view to) {
  ASSERT_EQ(from.size(), to.size());
  std::string bytes = testing::readFile(RUXA_WINDOW_MODULE_BUILT);
  int found = 0;
  for (std::size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at + 1), ++found) {
    bytes.replace(at, to.size(), to);
  }
  ASSERT_GT(found, 0) << from;
  testing::writeFile(module, bytes);
}

const std::string otherBuild(64, 'e');

TEST(WindowModule, AWindowWithoutItsModuleEndsInOneLine) {
  const Layout layouts[] = {
      {"nothing", [](const fs::path&, const fs::path&) {},
       "la fenêtre n'est pas installée ($ : *)"},
      // Never from the game folder, the folder the game runs in or the
      // loader's search path (all three are the game folder here).
      {"a module in the game folder only",
       [](const fs::path&, const fs::path& folder) {
         fs::copy_file(RUXA_WINDOW_MODULE_BUILT, folder / "ruxa-window.so");
       },
       "la fenêtre n'est pas installée ($ : *)"},
      {"a folder", [](const fs::path& module, const fs::path&) { fs::create_directories(module); },
       "la fenêtre n'est pas installée ($ : ce n'est pas un fichier)"},
      // A FIFO would hold the loader for ever.
      {"a FIFO", [](const fs::path& module, const fs::path&) { ASSERT_EQ(::mkfifo(module.c_str(), 0600), 0); },
       "la fenêtre n'est pas installée ($ : ce n'est pas un fichier)"},
      {"a file that is no library",
       [](const fs::path& module, const fs::path&) {
         std::string text;
         for (int line = 0; line < 8; ++line) text += "ceci n'est pas une fenêtre\n";  // longer than a header
         testing::writeFile(module, text);
       },
       "la fenêtre ne peut pas être chargée ($: *)"},
      // Left from another build: refused before any of the game's objects
      // cross, which it might lay out otherwise.
      {"a module from another build",
       [](const fs::path& module, const fs::path&) {
         copyPatched(module, RUXA_WINDOW_BUILD_IDENTITY, otherBuild);
       },
       "la fenêtre installée vient d'une autre construction du jeu ($ : construction eeeeeeeeeeee, ce programme : " +
           std::string(RUXA_WINDOW_BUILD_IDENTITY).substr(0, 12) + ")"},
      {"a module from before builds had a name",
       [](const fs::path& module, const fs::path&) {
         copyPatched(module, "ruxa_window_build_identity", "ruxa_window_build_identitx");
       },
       "la fenêtre installée vient d'une autre construction du jeu ($ : elle ne dit pas laquelle)"},
  };
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.name);
#if defined(RUXA_ADDRESS_SANITIZER)
    // AddressSanitizer registers every global of the module by its name, so a
    // module whose identity symbol is renamed cannot be loaded at all there.
    if (std::string(layout.name) == "a module from before builds had a name") continue;
#endif
    testing::TempFolder temp;
    const fs::path folder = gameFolder(temp);
    const InstalledCopy copy(temp);
    layout.lay(copy.module, folder);
    const std::string environment = "LD_LIBRARY_PATH=" + quoted(folder);

    std::string expected =
        "ruxa : " + layout.expected + " ; --headless ne sert qu'aux parties scriptées (--keys), sans fenêtre\n";
    expected.replace(expected.find('$'), 1, copy.module.string());
    const testing::CommandOutput window = run(copy.program, folder, environment + " SDL_VIDEODRIVER=dummy", "--until 0.1");
    const std::size_t reason = expected.find('*');
    if (reason == std::string::npos) {
      EXPECT_EQ(window.output, expected);
    } else {
      // The system's words stand where the star is: some, on one line.
      const std::string before = expected.substr(0, reason), after = expected.substr(reason + 1);
      ASSERT_GT(window.output.size(), before.size() + after.size()) << window.output;
      EXPECT_EQ(window.output.substr(0, before.size()), before);
      EXPECT_EQ(window.output.substr(window.output.size() - after.size()), after);
      const std::string words = window.output.substr(before.size(), window.output.size() - before.size() - after.size());
      EXPECT_EQ(words.find_first_of("\n()"), std::string::npos) << words;
    }
    EXPECT_EQ(window.status, 1);
    EXPECT_EQ(run(copy.program, folder, environment, "--headless --until 0.1").status, 124);
  }
}

// The identity is made from every header under services/ and the compiler:
// a change of any byte of them names another build, and nothing else does.
TEST(WindowModule, TheBuildIdentityFollowsTheHeadersAndTheCompiler) {
  testing::TempFolder temp;
  const fs::path list = temp.path() / "headers.txt", header = temp.path() / "services" / "pacer.h";
  testing::writeFile(temp.path() / "services" / "frame.h", "struct Frame { int width; };\n");
  testing::writeFile(list, (temp.path() / "services" / "frame.h").string() + "\n" + header.string() + "\n");
  const auto identity = [&](const std::string& pacer, const std::string& compiler) {
    testing::writeFile(header, pacer);
    const fs::path out = temp.path() / "identity.h";
    const testing::CommandOutput made = testing::runCommand(
        quoted(fs::path(RUXA_CMAKE)) + " -D SOURCE_DIR=" + quoted(temp.path()) + " -D HEADERS=" + quoted(list) +
        " -D " + quoted(fs::path("COMPILER=" + compiler)) + " -D OUT=" + quoted(out) + " -P " + quoted(fs::path(RUXA_BUILD_IDENTITY_SCRIPT)) +
        " 2>&1");
    EXPECT_EQ(made.status, 0) << made.output;
    return testing::readFile(out);
  };
  const std::string first = identity("struct Pacer { int due; };\n", "GNU 12 -O2");
  EXPECT_NE(first.find("#define RUXA_WINDOW_BUILD_IDENTITY \""), std::string::npos) << first;
  EXPECT_EQ(identity("struct Pacer { int due; };\n", "GNU 12 -O2"), first);
  EXPECT_NE(identity("struct Pacer { long due; };\n", "GNU 12 -O2"), first);
  EXPECT_NE(identity("struct Pacer { int due; };\n", "GNU 12 -O0"), first);
}

}  // namespace
}  // namespace ruxa
#endif
