/*
 * Checks that createImageBuffer(n) makes a zero-filled buffer holding words 0 to n, and refuses an
 * n outside 0..32767 by throwing RunTimeError number 9.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "services/errors/run_time_error.h"
#include "services/images/image_files.h"

namespace ruxa {
namespace {

struct SizeCase {
  int n;             // the highest word index
  long bytes;        // the size made, or 0 for a refusal
};

TEST(CreateImageBuffer, MakesWordsZeroToNAllZero) {
  // Each word is two bytes, so the size is 2 * (n + 1): n = 400 gives 802 bytes and n = 32767
  // gives 65536.
  const SizeCase cases[] = {
      {0, 2}, {400, 802}, {3072, 6146}, {32000, 64002}, {32767, 65536},
      {-1, 0}, {32768, 0}, {-32768, 0},
  };
  for (const SizeCase& k : cases) {
    SCOPED_TRACE("n = " + std::to_string(k.n));
    if (k.bytes > 0) {
      const ImageBuffer buffer = createImageBuffer(k.n);
      EXPECT_EQ(static_cast<long>(buffer.sizeInBytes()), k.bytes);
      EXPECT_TRUE(std::all_of(buffer.bytes(), buffer.bytes() + buffer.sizeInBytes(), [](auto b) { return b == 0; }));
    } else {
      try {
        createImageBuffer(k.n);
        ADD_FAILURE() << "made";
      } catch (const RunTimeError& e) {
        EXPECT_EQ(e.number, 9);
      }
    }
  }
}

}  // namespace
}  // namespace ruxa
