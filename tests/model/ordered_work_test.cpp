#include "model/ordered_work.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

/// Work of uneven length, so that pieces are made out of order.
int Made(int piece) {
  volatile int sum = 0;
  for (int step = 0; step < (piece * 7919) % 20000; ++step) sum = sum + step;
  return piece;
}

TEST(OrderedWorkTest, TakesEveryPieceInTheOrderHandedIn) {
  for (const std::size_t inFlight : {1u, 3u, 12u}) {
    OrderedWork work(std::min<std::size_t>(inFlight, 4), inFlight);
    std::vector<int> taken;
    std::atomic<int> untaken = 0;
    int mostUntaken = 0;
    for (int piece = 0; piece < 300; ++piece) {
      mostUntaken = std::max(mostUntaken, ++untaken);
      work.Hand([piece] { return Made(piece); },
                [&](int made) {
                  taken.push_back(made);
                  --untaken;
                },
                piece % 50 == 49);
    }
    work.Finish();
    ASSERT_EQ(taken.size(), 300u);
    for (int piece = 0; piece < 300; ++piece) EXPECT_EQ(taken[piece], piece);
    EXPECT_LE(mostUntaken, static_cast<int>(inFlight) + 1) << "handing one more waits for the oldest";
  }
}

// The failure thrown is the first in the pieces' order, whether it was met making a piece or taking
// it, and no piece after it is taken; the work is then ready for more.
TEST(OrderedWorkTest, TheFirstFailureInOrderIsThrownAndNothingAfterItTaken) {
  OrderedWork work(6, 6);
  std::vector<int> taken;
  try {
    for (int piece = 0; piece < 100; ++piece) {
      work.Hand(
          [piece] {
            if (piece == 60 || piece == 41) throw std::runtime_error("made " + std::to_string(piece));
            return Made(piece);
          },
          [&](int made) {
            if (made == 40) throw std::runtime_error("taken 40");
            taken.push_back(made);
          });
    }
    work.Finish();
    FAIL() << "nothing thrown";
  } catch (const std::runtime_error& failure) {
    work.FinishQuietly();
    EXPECT_STREQ(failure.what(), "taken 40");
  }
  EXPECT_EQ(taken.size(), 40u);
  work.Hand([] { return 7; }, [&](int made) { taken.push_back(made); });
  work.Finish();
  EXPECT_EQ(taken.back(), 7);
}

TEST(OrderedWorkTest, APieceMadeHereRunsOnTheThreadThatTakesIt) {
  OrderedWork work;
  std::thread::id maker;
  work.Hand([&] { return maker = std::this_thread::get_id(), 0; }, [](int) {}, true);
  work.Finish();
  EXPECT_EQ(maker, std::this_thread::get_id());
}

}  // namespace
