# Writes the game's icon (a PNG the game's own renderer made) as a C++ array,
# so that the window shows it wherever the game is run from.
#   cmake -D PNG=icon.png -D OUT=window_icon_bytes.cpp -P window_icon_bytes.cmake
file(READ "${PNG}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(WRITE "${OUT}" "// Made at build time from the game's icon.\n#include <cstdint>\n#include <span>\n"
  "namespace ruxa {\nnamespace {\nconstexpr std::uint8_t bytes[] = {${bytes}};\n}\n"
  "std::span<const std::uint8_t> windowIconPng() { return bytes; }\n}\n")
