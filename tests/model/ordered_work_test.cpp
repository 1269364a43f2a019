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
                piece % 50 == 49 ? MadeOn::TakingThread : MadeOn::AnyThread);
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
  work.Hand([&] { return maker = std::this_thread::get_id(), 0; }, [](int) {}, MadeOn::TakingThread);
  work.Finish();
  EXPECT_EQ(maker, std::this_thread::get_id());
}

// A piece made here whose turn has come is made and taken before Hand returns; one handed while another
// waits for its thread takes its turn after it. A failure there is the work's, thrown by what comes next.
TEST(OrderedWorkTest, APieceMadeHereWhoseTurnHasComeIsTakenAtOnce) {
  OrderedWork work(2, 4);
  std::vector<int> taken;
  const auto take = [&](int made) { taken.push_back(made); };
  work.Hand([] { return 1; }, take, MadeOn::TakingThread);
  EXPECT_EQ(taken, std::vector<int>{1});
  std::atomic<bool> released = false;
  work.Hand(
      [&] {
        while (!released) std::this_thread::yield();
        return 2;
      },
      take);
  work.Hand([] { return 3; }, take, MadeOn::TakingThread);
  EXPECT_EQ(taken, std::vector<int>{1}) << "the piece made here waits for the one before it";
  released = true;
  work.Finish();
  EXPECT_EQ(taken, (std::vector<int>{1, 2, 3}));
  work.Hand([]() -> int { throw std::runtime_error("made here"); }, take, MadeOn::TakingThread);
  EXPECT_THROW(work.Hand([] { return 4; }, take, MadeOn::TakingThread), std::runtime_error);
  EXPECT_THROW(work.Finish(), std::runtime_error);
  EXPECT_EQ(taken.size(), 3u);
  work.Hand([] { return 5; }, take, MadeOn::TakingThread);
  EXPECT_EQ(taken.back(), 5);
}

}  // namespace
