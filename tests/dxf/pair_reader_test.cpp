#include "dxf/pair_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct CodeCase {
  std::string line;
  int code;
};

class GroupCodeOfTest : public testing::TestWithParam<CodeCase> {};

TEST_P(GroupCodeOfTest, ReadsTheCodeAsText) { EXPECT_EQ(GroupCodeOf(GetParam().line), GetParam().code); }

INSTANTIATE_TEST_SUITE_P(Spellings, GroupCodeOfTest,
                         testing::Values(CodeCase{"  0", 0}, CodeCase{"0", 0}, CodeCase{" 10 ", 10},
                                         CodeCase{"1071", 1071}, CodeCase{"-1", -1}, CodeCase{"010", kUnusualGroupCode},
                                         CodeCase{"00", kUnusualGroupCode}, CodeCase{"-0", kUnusualGroupCode},
                                         CodeCase{"", kUnusualGroupCode}, CodeCase{"   ", kUnusualGroupCode},
                                         CodeCase{"1 0", kUnusualGroupCode}, CodeCase{"10a", kUnusualGroupCode},
                                         CodeCase{"+10", kUnusualGroupCode}, CodeCase{"99999", kUnusualGroupCode},
                                         CodeCase{"POINT", kUnusualGroupCode}));

TEST(NamesEntity, IsTheWholeLineWithoutTrailingBlanks) {
  EXPECT_TRUE(NamesEntity("POINT", "POINT"));
  EXPECT_TRUE(NamesEntity("POINT   ", "POINT"));
  EXPECT_FALSE(NamesEntity(" POINT", "POINT"));
  EXPECT_FALSE(NamesEntity("POINTS", "POINT"));
  EXPECT_FALSE(NamesEntity("Point", "POINT"));
}

}  // namespace
