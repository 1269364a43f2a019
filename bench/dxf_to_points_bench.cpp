#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "dxf/pair_reader.h"
#include "dxf_to_points/convert.h"
#include "dxf_to_points/drawing_points.h"
#include "dxf_to_points/label_pairing.h"
#include "dxf_to_txt/convert.h"
#include "model/fast_path.h"
#include "model/number_format.h"
#include "model/settings.h"
#include "model/text_input.h"
#include "model/text_output.h"
#include "tests/support/test_support.h"
#include "txt_to_dxf/convert.h"

namespace {

constexpr int kPoints = 500'000;

/// The points of the benchmark survey, a number and an elevation label beside each (the start-up
/// label settings of "[PUNTO1]"), drawn to `dxfName`.
void WriteLabelledSurveyDrawing(const std::string& dxfName) {
  const std::string txtName = dxfName + ".txt";
  {
    TextOutput out(txtName, TextOutput::Mode::Truncate);
    out.WriteLine("[PUNTO1]");
    for (int i = 1; i <= kPoints; ++i) {
      out.WriteLine(std::to_string(i) + " " + FormatFixed3(345000 + (i % 1000) * 1.25) + " " +
                    FormatFixed3(4567000 + (i / 1000) * 1.5) + " " + FormatFixed3(100 + (i % 97) * 0.125));
    }
    out.WriteLine("[FIN]");
    out.Close();
  }
  RecordingMessages messages;
  Settings settings = StartUpSettings();
  if (ConvertTxtToDxf(dxfName, txtName, settings, messages) != ConversionOutcome::Completed) std::abort();
  std::filesystem::remove(txtName);
}

/// The drawing named by CORVANE_BENCH_DXF, or one written to the temporary folder once per run.
const std::string& LabelledSurveyDrawing() {
  static const std::string name = [] {
    if (const char* given = std::getenv("CORVANE_BENCH_DXF")) return std::string(given);
    const std::string written = (std::filesystem::temp_directory_path() / "corvane-bench-labelled.dxf").string();
    WriteLabelledSurveyDrawing(written);
    return written;
  }();
  return name;
}

void SetDrawingBytes(benchmark::State& state) {
  state.SetBytesProcessed(state.iterations() *
                          static_cast<std::int64_t>(std::filesystem::file_size(LabelledSurveyDrawing())));
}

/// The yardstick: the listing of the same drawing.
void ListLabelledSurvey(benchmark::State& state) {
  const TempDir folder;
  const std::string txt = folder.path("listado.txt").string();
  RecordingMessages messages;
  for (auto _ : state) {
    if (ConvertDxfToTxt(LabelledSurveyDrawing(), txt, StartUpSettings(), messages) != ConversionOutcome::Completed) {
      state.SkipWithError("failed");
    }
  }
  SetDrawingBytes(state);
}
BENCHMARK(ListLabelledSurvey)->Unit(benchmark::kMillisecond)->MinTime(3)->UseRealTime();

void PointsOfLabelledSurvey(benchmark::State& state) {
  const TempDir folder;
  const std::string txt = folder.path("puntos.txt").string();
  RecordingMessages messages;
  const std::uint64_t givenUp = FastPathsGivenUp();
  for (auto _ : state) {
    if (ConvertDxfToPoints(LabelledSurveyDrawing(), txt, PointsOptions{}, StartUpSettings(), messages) !=
        ConversionOutcome::Completed) {
      state.SkipWithError("failed");
    }
  }
  // Timed on the one-thread reading, the figures would not be the stretches'.
  if (FastPathsGivenUp() != givenUp) state.SkipWithError("the stretches gave up on a valid drawing");
  SetDrawingBytes(state);
}
BENCHMARK(PointsOfLabelledSurvey)->Unit(benchmark::kMillisecond)->MinTime(3)->UseRealTime();

/// The reading of the drawing's points and texts alone, in stretches as the conversion reads it,
/// then whole on this thread: the share of the conversion above that goes to the drawing reader.
void ReadLabelledSurveyPoints(benchmark::State& state) {
  const std::uint64_t givenUp = FastPathsGivenUp();
  for (auto _ : state) {
    TextInput input(LabelledSurveyDrawing());
    PairReader pairs(input);
    benchmark::DoNotOptimize(ReadDrawingPoints(input, pairs, {}).points.size());
  }
  if (FastPathsGivenUp() != givenUp) state.SkipWithError("the stretches gave up on a valid drawing");
  SetDrawingBytes(state);
}
BENCHMARK(ReadLabelledSurveyPoints)->Unit(benchmark::kMillisecond)->MinTime(3)->UseRealTime();

void ReadLabelledSurveyPointsWhole(benchmark::State& state) {
  for (auto _ : state) {
    TextInput input(LabelledSurveyDrawing());
    PairReader pairs(input);
    benchmark::DoNotOptimize(ReadDrawingPoints(pairs, {}).points.size());
  }
  SetDrawingBytes(state);
}
BENCHMARK(ReadLabelledSurveyPointsWhole)->Unit(benchmark::kMillisecond)->MinTime(3)->UseRealTime();

/// The pairing of the points with their labels alone, on the points and texts read once.
void PairLabelledSurveyLabels(benchmark::State& state) {
  TextInput input(LabelledSurveyDrawing());
  PairReader pairs(input);
  const DrawingPoints drawing = ReadDrawingPoints(pairs, {});
  for (auto _ : state) benchmark::DoNotOptimize(PairLabels(drawing, PairingOptions{}).unusedTexts);
  state.counters["points"] = static_cast<double>(drawing.points.size());
  state.counters["texts"] = static_cast<double>(drawing.texts.size());
}
BENCHMARK(PairLabelledSurveyLabels)->Unit(benchmark::kMillisecond)->MinTime(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  // --write-dxf NAME: only writes the drawing, for timing the programs on it.
  if (argc == 3 && std::string_view(argv[1]) == "--write-dxf") {
    WriteLabelledSurveyDrawing(argv[2]);
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
