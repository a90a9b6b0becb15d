# Writes the build identity that the game and its window module both carry
# and compare when the module is loaded: a hash of every header under
# services/ (the module holds the game's types by value and calls the game's
# services through them), of the compiler and of its options. Any change of
# what crosses the boundary makes a new identity, so nobody has to remember
# to raise a number; a header is rewritten only when the identity changes.
#   cmake -D SOURCE_DIR=... -D HEADERS=list-file -D COMPILER=... -D OUT=header -P build_identity.cmake
file(STRINGS "${HEADERS}" headers)
list(SORT headers)
set(summary "${COMPILER}\n")
foreach(header IN LISTS headers)
  file(SHA256 "${header}" digest)
  file(RELATIVE_PATH name "${SOURCE_DIR}" "${header}")
  string(APPEND summary "${name} ${digest}\n")
endforeach()
string(SHA256 identity "${summary}")
file(CONFIGURE OUTPUT "${OUT}" @ONLY CONTENT
"// Made at build time by services/platform/window/build_identity.cmake: the
// build that the game and its window module come from.
#pragma once
#define RUXA_WINDOW_BUILD_IDENTITY \"${identity}\"
")
