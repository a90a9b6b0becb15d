/*
 * Checks SettledFrame::settled, which is given a frame revision and a virtual time at each sync
 * and answers whether that frame may be shown. In the cases it answers true only once the same
 * revision has been passed unchanged since a time at least 1'000'000 earlier. A different
 * revision, even one seen before, starts the count again from its own first time.
 */
#include "services/screen/settled_frame.h"

#include <gtest/gtest.h>

#include <vector>

namespace ruxa {
namespace {

struct Sync {
  std::uint64_t revision;
  VirtualTime at;
  bool shown;
};

struct Case {
  const char* name;
  std::vector<Sync> syncs;
};

class SettledFrameCases : public ::testing::TestWithParam<Case> {};

// One SettledFrame takes every sync of a case in order, so each answer depends on the syncs before
// it.
TEST_P(SettledFrameCases, ShowsOnlyFramesThatStoodAMillisecond) {
  SettledFrame settled;
  for (const Sync& sync : GetParam().syncs)
    EXPECT_EQ(settled.settled(sync.revision, sync.at), sync.shown) << "revision " << sync.revision << " at " << sync.at;
}

// Each instance takes its case's name, so a failure names the scenario.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettledFrameCases,
    ::testing::Values(
        Case{"a_frame_seen_once_is_never_shown", {{1, 0, false}, {2, 1'000'000, false}, {3, 2'000'000, false}}},
        Case{"a_frame_that_stands_is_shown_from_its_second_millisecond_on",
             {{1, 0, false}, {1, 1'000'000, true}, {1, 2'000'000, true}, {2, 3'000'000, false}, {2, 4'000'000, true}}},
        // The menu's keyboard poll comes microseconds after the cursor is
        // erased, and syncs: two syncs so close are not a frame that stood.
        Case{"syncs_microseconds_apart_are_not_a_millisecond",
             {{1, 0, false}, {1, 10'000, false}, {1, 999'999, false}, {1, 1'000'000, true}}},
        Case{"a_frame_that_comes_back_starts_again",
             {{1, 0, false}, {1, 1'000'000, true}, {2, 1'100'000, false}, {1, 2'000'000, false},
              {1, 3'000'000, true}}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ruxa
