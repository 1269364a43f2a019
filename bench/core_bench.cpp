/*
 * Times small steps of the conversions on fixed inputs: splitting and parsing one TXT row, writing
 * one point entity, and decoding TEXT and MTEXT values. Results go to DoNotOptimize or to a file,
 * so that the compiler cannot drop the work. The two decoders take their samples from
 * BENCHMARK_CAPTURE, so a new case needs one more registration and no new function.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string_view>

#include "dxf/mtext_text.h"
#include "dxf/percent_codes.h"
#include "dxf/writer.h"
#include "model/fields.h"
#include "model/text_output.h"

namespace {

void SplitAndParsePointRow(benchmark::State& state) {
  FieldArray fields(5);
  for (auto _ : state) {
    SplitFields("1017\t345678,901  4567890.123 \t 102,55", {Punto1Section, 4, 4}, fields);
    // The row mixes decimal commas and points, and && stops at the first failure, so all three
    // coordinates are timed only while ParseDecimal accepts both marks.
    double x = 0, y = 0, z = 0;
    benchmark::DoNotOptimize(ParseDecimal(fields[1], x) && ParseDecimal(fields[2], y) && ParseDecimal(fields[3], z));
    benchmark::DoNotOptimize(x + y + z);
  }
}
BENCHMARK(SplitAndParsePointRow);

void WritePointToBufferedFile(benchmark::State& state) {
  const std::string name = (std::filesystem::temp_directory_path() / "corvane-bench-point.dxf").string();
  // Opened once, outside the timed loop; the file grows by one entity per iteration until it is
  // closed and removed.
  TextOutput out(name, TextOutput::Mode::Truncate);
  const PointRecord point{"PUNTOS", "1017", 345678.901, 4567890.123, 102.55, {}};
  for (auto _ : state) WritePointEntity(out, point);
  out.Close();
  std::filesystem::remove(name);
  state.SetBytesProcessed(state.iterations() * 73);
}
BENCHMARK(WritePointToBufferedFile);

/// A TEXT's value as the listing decodes it: a survey's point number, which holds no code, and a label
/// with codes.
void DecodeTextValue(benchmark::State& state, std::string_view value) {
  for (auto _ : state) benchmark::DoNotOptimize(TextValue(value, DxfEncoding::Windows1252));
}
BENCHMARK_CAPTURE(DecodeTextValue, PointNumber, std::string_view("1017"));
BENCHMARK_CAPTURE(DecodeTextValue, Label, std::string_view("CAMINO VIEJO 1017"));
BENCHMARK_CAPTURE(DecodeTextValue, WithCodes, std::string_view("45%%d TO 60%%d %%c200"));

/// An MTEXT's plain text: a formatted note, as the benchmark drawing's, and one without formatting.
void DecodeMtext(benchmark::State& state, std::string_view formatted) {
  for (auto _ : state) benchmark::DoNotOptimize(MtextPlainText(formatted, DxfEncoding::Windows1252));
}
BENCHMARK_CAPTURE(DecodeMtext, FormattedNote, std::string_view("{\\fArial|b1;POZO} 1017\\PCota 102.125"));
BENCHMARK_CAPTURE(DecodeMtext, Unformatted, std::string_view("POZO 1017 Cota 102.125"));

}  // namespace
