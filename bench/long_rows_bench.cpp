// Whole conversions of files whose rows grow long: the time per byte must stay flat as rows grow,
// so the fitted complexity reads O(N) and not O(N^2). And of a file of sections of one row each, by
// the million: a section costs about what its row does.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "dxf_to_txt/convert.h"
#include "model/settings.h"
#include "tests/support/test_support.h"
#include "txt_to_dxf/convert.h"

namespace {

/// The folder for a benchmark's files: in memory where there is one, so that the disk is not timed.
std::filesystem::path ScratchParent() {
  return std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
}

/// A point, a polyline through it and a block, each identifier, layer or name `length` bytes long.
std::string TxtWithLongRows(std::size_t length) {
  const std::string id(length, 'P');
  return "[PUNTO2]\r\n" + std::string(length, 'C') + "\r\n" + id + " 1 2 3\r\n[FIN]\r\n[LINEA2]\r\nEJE\r\n" + id +
         "\r\n[FIN]\r\n[BLOQUE1]\r\nCAPA\r\n" + std::string(length, 'B') + std::string(length, ' ') +
         " 4 5 6\r\n[FIN]\r\n";
}

/// `sections` "[PUNTO1]" sections of one point each.
std::string TxtWithOneRowSections(int sections) {
  std::string txt;
  for (int section = 1; section <= sections; ++section) {
    txt += "[PUNTO1]\r\n" + std::to_string(section) + " 1 2 3\r\n[FIN]\r\n";
  }
  return txt;
}

/// A point with a long layer and a long X value, and a text with a long text value.
std::string DxfWithLongValues(std::size_t length) {
  return "  0\r\nPOINT\r\n  8\r\n" + std::string(length, 'L') + "\r\n 10\r\n" + std::string(length, '0') +
         "1.5\r\n 20\r\n2\r\n  0\r\nTEXT\r\n  1\r\n" + std::string(length, 'T') + "\r\n  0\r\nEOF\r\n";
}

/// Converts one generated input again and again; the size of its long rows is the benchmark's N.
template <typename Convert>
void ConvertRepeatedly(benchmark::State& state, const std::string& inputName, const std::string& inputBytes,
                       const std::string& outputName, Convert convert) {
  const TempDir scratch(ScratchParent());
  const std::string input = scratch.write(inputName, inputBytes);
  const std::string output = scratch.path(outputName).string();
  RecordingMessages messages;
  for (auto _ : state) benchmark::DoNotOptimize(convert(input, output, messages));
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(inputBytes.size()));
}

/// Long rows from 64 KB, four times longer each, up to `longest` bytes.
void RowsFrom64KB(benchmark::internal::Benchmark* benchmark, std::int64_t longest) {
  benchmark->RangeMultiplier(4)->Range(64 << 10, longest)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

/// Up to rows of many batches of rows and many stretches of the look over the TXT before it is converted.
void RowsFrom64KBTo64MB(benchmark::internal::Benchmark* benchmark) { RowsFrom64KB(benchmark, 64 << 20); }

/// Up to a value longer than the longest stretch the threads take, which is listed by reading it whole.
void ValuesFrom64KBTo64MB(benchmark::internal::Benchmark* benchmark) { RowsFrom64KB(benchmark, 64 << 20); }

/// Converts with the start-up settings.
ConversionOutcome ConvertTxt(const std::string& txt, const std::string& dxf, MessageBoxes& messages) {
  Settings settings = StartUpSettings();
  return ConvertTxtToDxf(dxf, txt, settings, messages);
}

void TxtToDxfLongRows(benchmark::State& state) {
  ConvertRepeatedly(state, "ENTRADA.TXT", TxtWithLongRows(static_cast<std::size_t>(state.range(0))), "SALIDA.DXF",
                    ConvertTxt);
}
BENCHMARK(TxtToDxfLongRows)->Apply(RowsFrom64KBTo64MB);

void TxtToDxfOneRowSections(benchmark::State& state) {
  const auto sections = static_cast<int>(state.range(0));
  ConvertRepeatedly(state, "ENTRADA.TXT", TxtWithOneRowSections(sections), "SALIDA.DXF", ConvertTxt);
  state.counters["ns_per_section"] =
      benchmark::Counter(sections, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(TxtToDxfOneRowSections)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

void DxfToTxtLongValues(benchmark::State& state) {
  ConvertRepeatedly(state, "ENTRADA.DXF", DxfWithLongValues(static_cast<std::size_t>(state.range(0))), "SALIDA.TXT",
                    [](const std::string& dxf, const std::string& txt, MessageBoxes& messages) {
                      return ConvertDxfToTxt(dxf, txt, StartUpSettings(), messages);
                    });
}
BENCHMARK(DxfToTxtLongValues)->Apply(ValuesFrom64KBTo64MB);

}  // namespace

BENCHMARK_MAIN();
