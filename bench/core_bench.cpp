#include <benchmark/benchmark.h>

#include <filesystem>

#include "dxf/writer.h"
#include "model/fields.h"
#include "model/text_output.h"

namespace {

void SplitAndParsePointRow(benchmark::State& state) {
  FieldArray fields(5);
  for (auto _ : state) {
    SplitFields("1017\t345678,901  4567890.123 \t 102,55", {Punto1Section, 4, 4}, fields);
    benchmark::DoNotOptimize(ParseDecimal(fields[1]) + ParseDecimal(fields[2]) + ParseDecimal(fields[3]));
  }
}
BENCHMARK(SplitAndParsePointRow);

void WritePointToBufferedFile(benchmark::State& state) {
  const std::string name = (std::filesystem::temp_directory_path() / "corvane-bench-point.dxf").string();
  TextOutput out(name, TextOutput::Mode::Truncate);
  const PointRecord point{"PUNTOS", "1017", 345678.901, 4567890.123, 102.55};
  for (auto _ : state) WritePointEntity(out, point);
  out.Close();
  std::filesystem::remove(name);
  state.SetBytesProcessed(state.iterations() * 73);
}
BENCHMARK(WritePointToBufferedFile);

}  // namespace
