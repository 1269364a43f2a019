// Both conversions of large files in a process that cannot start a thread, or may run on one processor
// only: the work their threads would share is done on the one thread there is, with the bytes and the
// summary of a run without limits, and no fast path given up.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <fstream>
#include <string>

#include "model/fast_path.h"
#include "tests/faults/child_process.h"
#include "tests/faults/conversion_run.h"
#include "tests/faults/fault_support.h"
#include "tests/support/test_support.h"

namespace {

/// A survey of `points` points, its output far above the size from which the conversions use threads.
std::string LargeSurvey(int points) {
  std::string txt = "[PUNTO1]\r\n";
  for (int i = 1; i <= points; ++i) {
    txt += std::to_string(i) + " " + std::to_string(1000 + i % 977) + ".25 " + std::to_string(2000 + i / 977) +
           ".5 " + std::to_string(i % 50) + "\r\n";
  }
  return txt + "[FIN]\r\n";
}

/// What a run gave: its output, its messages and how many fast paths it gave up.
struct RunResult {
  std::string output;
  std::string messages;
  std::uint64_t givenUp = 0;
};

std::string MessagesOf(const ConversionRun& run) {
  std::string text;
  for (const RecordedMessage& message : run.messages.messages) text += message.title + "\n" + message.text + "\n";
  return text;
}

struct Restriction {
  std::string name;
  Refusal refusal;
};

class RestrictedProcesses : public testing::TestWithParam<Restriction> {};

TEST_P(RestrictedProcesses, ConvertAsWithoutLimits) {
  const Restriction& restriction = GetParam();
  Scene scene;
  const std::string txt = scene.dir.write("ENTRADA.TXT", LargeSurvey(150'000));
  const std::string dxf = scene.dir.path("ENTRADA.DXF").string();
  ASSERT_EQ(RunTxtToDxf(txt, dxf).outcome, ConversionOutcome::Completed);
  for (const Direction* direction : {&kTxtToDxf, &kDxfToTxt}) {
    SCOPED_TRACE(direction->name);
    const std::string input = direction == &kTxtToDxf ? txt : dxf;
    const std::string free = scene.dir.path("LIBRE_" + direction->outputName).string();
    const std::string limited = scene.dir.path("LIMITADO_" + direction->outputName).string();
    const std::string report = scene.dir.path("INFORME").string();
    const ConversionRun normal = RunConversion(*direction, input, free);

    const int status = InChild(
        [&] {
          const std::uint64_t before = FastPathsGivenUp();
          const ConversionRun run = RunConversion(*direction, input, limited);
          std::ofstream(report, std::ios::binary) << FastPathsGivenUp() - before << "\n" << MessagesOf(run);
          return run.outcome == ConversionOutcome::Completed ? 0 : 1;
        },
        std::nullopt, restriction.refusal);

    if (CouldNotStart(status)) GTEST_SKIP() << "this machine cannot set up a process so";
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_TRUE(ReadBytes(limited) == ReadBytes(free)) << "the output differs from a run without limits";
    EXPECT_EQ(ReadBytes(report), "0\n" + MessagesOf(normal));
  }
}

INSTANTIATE_TEST_SUITE_P(Limits, RestrictedProcesses,
                         testing::Values(Restriction{"NoThreads", Refusal::Threads},
                                         Restriction{"OneProcessor", Refusal::OneProcessor}),
                         [](const testing::TestParamInfo<Restriction>& info) { return info.param.name; });

}  // namespace
