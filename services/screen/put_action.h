#pragma once

namespace ruxa {

// How putImage combines a picture pixel p with the screen pixel s under it.
enum class PutAction {
  Or = 0,       // s | p: a picture over its background, after its mask
  And = 1,      // s & p: the mask, drawn first
  Inverse = 2,  // ~p
  Copy = 3,     // p
  Xor = 4,      // s ^ p
};

}  // namespace ruxa
