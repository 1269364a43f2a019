#include "model/line_ends.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

// Line ends few and far between, on either side of the edges of the stretches they are looked for in:
// the first CR or LF from every place, as one byte at a time finds it.
TEST(FirstCrOrLf, FindsTheFirstCrOrLfFromAnyPlace) {
  std::mt19937 random(20270102);
  for (int round = 0; round < 40; ++round) {
    std::string text(40000 + random() % 20000, 'x');
    for (int ends = random() % 4; ends > 0; --ends) text[random() % text.size()] = random() % 2 ? '\r' : '\n';
    for (std::size_t from = 0; from <= text.size(); from += 1 + random() % 997) {
      std::size_t expected = from;
      while (expected < text.size() && text[expected] != '\r' && text[expected] != '\n') ++expected;
      ASSERT_EQ(FirstCrOrLf(text.data(), from, text.size()), expected) << round << " " << from;
    }
  }
}

}  // namespace
