#pragma once
#include <string>

namespace ruxa::keys {

// The key codes the game tests, as readKey gives them.
inline const std::string up{'\0', 72};
inline const std::string down{'\0', 80};
inline const std::string left{'\0', 75};
inline const std::string right{'\0', 77};
inline const std::string enter{'\r'};
inline const std::string esc{'\x1b'};

}  // namespace ruxa::keys
