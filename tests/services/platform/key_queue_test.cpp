// The keyboard's type-ahead buffer holds 15 presses, like the PC keyboard
// buffer of the time, in every build: a 16th press finds it full.
#include <gtest/gtest.h>

#include "services/platform/key_queue.h"

namespace ruxa {
namespace {

TEST(KeyQueue, HoldsFifteenPressesInOrder) {
  KeyQueue queue;
  for (std::uint8_t c = 'a'; c < 'a' + 15; ++c) EXPECT_TRUE(queue.push({c, 0})) << c;
  EXPECT_TRUE(queue.full());
  EXPECT_FALSE(queue.push({'z', 0})) << "a 16th press is refused";
  EXPECT_EQ(queue.size(), 15u);
  EXPECT_EQ(queue.pop().character, 'a');
  EXPECT_TRUE(queue.push({'p', 0})) << "room again after one is taken";
  std::string order;
  while (!queue.empty()) order += static_cast<char>(queue.pop().character);
  EXPECT_EQ(order, "bcdefghijklmnop");
}

}  // namespace
}  // namespace ruxa
