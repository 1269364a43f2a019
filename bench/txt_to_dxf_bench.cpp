#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "messages/message_boxes.h"
#include "model/fast_path.h"
#include "model/number_format.h"
#include "model/settings.h"
#include "model/text_input.h"
#include "model/text_output.h"
#include "tests/support/test_support.h"
#include "txt_to_dxf/convert.h"
#include "txt_to_dxf/txt_survey.h"

namespace {

constexpr int kPoints = 50'000;
constexpr int kLineRowsPerSection = 40'000;
constexpr int kLineSections = 2;
constexpr int kBlockRows = 1'000'000;
constexpr int kRows = kPoints + kLineSections * kLineRowsPerSection + kBlockRows;

std::string Coordinates(int i) {
  return FormatFixed3(345000 + (i % 1000) * 1.25) + " " + FormatFixed3(4567000 + (i / 1000) * 1.5) + " " +
         FormatFixed3(100 + (i % 97) * 0.125);
}

/// The survey and its drawing stay here after the run, for timing other tools on the same files.
std::filesystem::path SurveyPath(std::string_view name) { return std::filesystem::temp_directory_path() / name; }

/// A survey with labelled points in one section, long lines through them and a million block references.
std::string WriteLargeSurvey() {
  const std::string name = SurveyPath("corvane-bench-survey.txt").string();
  TextOutput out(name, TextOutput::Mode::Truncate);
  out.WriteLine("[PUNTO1]");
  for (int i = 1; i <= kPoints; ++i) out.WriteLine(std::to_string(i) + " " + Coordinates(i));
  out.WriteLine("[FIN]");
  for (int section = 0; section < kLineSections; ++section) {
    out.WriteLine("[LINEA2]");
    out.WriteLine("EJE" + std::to_string(section));
    for (int row = 0; row < kLineRowsPerSection; ++row) {
      out.WriteLine(std::to_string(1 + (section * 7919 + row * 13) % kPoints));
    }
    out.WriteLine("[FIN]");
  }
  out.WriteLine("[BLOQUE1]");
  out.WriteLine("ARBOLADO");
  for (int i = 0; i < kBlockRows; ++i) out.WriteLine((i % 2 ? "PINO " : "ENCINA ") + Coordinates(i));
  out.WriteLine("[FIN]");
  out.Close();
  return name;
}

/// The survey, written once for every benchmark of the program.
const std::string& LargeSurvey() {
  static const std::string txt = WriteLargeSurvey();
  return txt;
}

void ConvertLargeSurvey(benchmark::State& state) {
  const std::string& txt = LargeSurvey();
  const std::string dxf = SurveyPath("corvane-bench-survey.dxf").string();
  RecordingMessages messages;
  const std::uint64_t givenUp = FastPathsGivenUp();
  for (auto _ : state) {
    Settings settings = StartUpSettings();
    if (ConvertTxtToDxf(dxf, txt, settings, messages) != ConversionOutcome::Completed) {
      state.SkipWithError("the conversion did not complete");
      break;
    }
  }
  // Timed on rows read again one by one, the figures would not be the batches'.
  if (FastPathsGivenUp() != givenUp) state.SkipWithError("the batches gave up on a valid survey");
  const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(dxf));
  state.SetBytesProcessed(state.iterations() * bytes);
  state.counters["dxf_MB"] = static_cast<double>(bytes) / 1e6;
  state.counters["txt_MB"] = static_cast<double>(std::filesystem::file_size(txt)) / 1e6;
  state.counters["ns_per_row"] =
      benchmark::Counter(kRows, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(ConvertLargeSurvey)->Unit(benchmark::kMillisecond)->UseRealTime();

/// The look over the TXT that the conversion takes before it writes: its share of the time above.
void SurveyLargeSurvey(benchmark::State& state) {
  const std::string& txt = LargeSurvey();
  OrderedWork work;
  const Settings settings = StartUpSettings();
  for (auto _ : state) {
    TextInput input(txt);
    benchmark::DoNotOptimize(SurveyTxt(input, work, settings));
  }
  state.counters["ns_per_row"] =
      benchmark::Counter(kRows, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(SurveyLargeSurvey)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
