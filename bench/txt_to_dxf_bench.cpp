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

constexpr int kCodedPoints = 1'000'000;
constexpr int kDistinctCodes = 120;

/// A survey of a million "[PUNTO2]" points, each with one of a hundred and twenty codes, as a field
/// crew's codes repeat.
const std::string& CodedSurvey() {
  static const std::string txt = [] {
    const std::string name = SurveyPath("corvane-bench-coded-survey.txt").string();
    TextOutput out(name, TextOutput::Mode::Truncate);
    out.WriteLine("[PUNTO2]");
    out.WriteLine("SIN_CODIGOS");  // as long as the layer the table gives, so that both write as many bytes
    for (int i = 1; i <= kCodedPoints; ++i) {
      out.WriteLine(std::to_string(i) + " " + Coordinates(i) + " C" + std::to_string(i * 7 % kDistinctCodes));
    }
    out.WriteLine("[FIN]");
    out.Close();
    return name;
  }();
  return txt;
}

/// A table of `rows` rules, each with a wildcard, the last the only one that takes the survey's codes, so
/// that a code read against the rules one by one would meet every one of them.
std::string WriteCodeTable(int rows) {
  const std::string name = SurveyPath("corvane-bench-codes-" + std::to_string(rows) + ".txt").string();
  TextOutput out(name, TextOutput::Mode::Truncate);
  out.WriteLine("# tabla de prueba");
  for (int row = 1; row < rows; ++row) out.WriteLine("Z" + std::to_string(row) + "?* CAPA" + std::to_string(row));
  out.WriteLine("C* CODIFICADOS");
  out.Close();
  return name;
}

/// The coded survey converted without a table and with one of `state.range(0)` rows, side by side.
void ConvertCodedSurvey(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const std::string& txt = CodedSurvey();
  const std::string table = rows > 0 ? WriteCodeTable(rows) : std::string();
  const std::string dxf = SurveyPath("corvane-bench-coded-survey.dxf").string();
  RecordingMessages messages;
  for (auto _ : state) {
    Settings settings = StartUpSettings();
    settings.codes.table = table;
    if (ConvertTxtToDxf(dxf, txt, settings, messages) != ConversionOutcome::Completed) {
      state.SkipWithError("the conversion did not complete");
      break;
    }
  }
  state.counters["ns_per_point"] =
      benchmark::Counter(kCodedPoints, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(ConvertCodedSurvey)->Arg(0)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

constexpr int kFieldBookPoints = 1'000'000;

/// How the points of the field book are written.
enum class PointFile { Punto1Section = 0, WithoutSections = 1, WithoutSectionsOrNumbers = 2 };

/// A million labelled points, as a "[PUNTO1]" section or as a file without sections (a row of titles,
/// then number, X, Y, Z and code, or X, Y, Z and code), written once each.
const std::string& FieldBook(PointFile kind) {
  static std::string names[3];
  std::string& name = names[static_cast<int>(kind)];
  if (!name.empty()) return name;
  name = SurveyPath("corvane-bench-field-book-" + std::to_string(static_cast<int>(kind)) + ".txt").string();
  TextOutput out(name, TextOutput::Mode::Truncate);
  if (kind == PointFile::Punto1Section) out.WriteLine("[PUNTO1]");
  if (kind == PointFile::WithoutSections) out.WriteLine("PUNTO X Y Z CODIGO");
  if (kind == PointFile::WithoutSectionsOrNumbers) out.WriteLine("X Y Z CODIGO");
  for (int i = 1; i <= kFieldBookPoints; ++i) {
    const std::string code = kind == PointFile::Punto1Section ? "" : " TN";
    const std::string number = kind == PointFile::WithoutSectionsOrNumbers ? "" : std::to_string(i) + " ";
    out.WriteLine(number + Coordinates(i) + code);
  }
  if (kind == PointFile::Punto1Section) out.WriteLine("[FIN]");
  out.Close();
  return name;
}

/// The same million points converted as a "[PUNTO1]" section (0), as a file without sections (1) and
/// as one without numbers, numbered by their rows (2), side by side.
void ConvertFieldBook(benchmark::State& state) {
  const auto kind = static_cast<PointFile>(state.range(0));
  const std::string& txt = FieldBook(kind);
  const std::string dxf = SurveyPath("corvane-bench-field-book.dxf").string();
  RecordingMessages messages;
  const std::uint64_t givenUp = FastPathsGivenUp();
  for (auto _ : state) {
    Settings settings = StartUpSettings();
    if (kind == PointFile::WithoutSectionsOrNumbers) settings.pointColumns = "XYZC";
    if (ConvertTxtToDxf(dxf, txt, settings, messages) != ConversionOutcome::Completed) {
      state.SkipWithError("the conversion did not complete");
      break;
    }
  }
  if (FastPathsGivenUp() != givenUp) state.SkipWithError("the batches gave up on a valid file");
  state.counters["txt_MB"] = static_cast<double>(std::filesystem::file_size(txt)) / 1e6;
  state.counters["ns_per_point"] =
      benchmark::Counter(kFieldBookPoints, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(ConvertFieldBook)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();

/// A library drawing of `blocks` blocks of twelve entities each (lines, arcs, a circle, a text, an
/// LWPOLYLINE with bulges), as a user's may be; ARBOL and POZO, which the sample inserts, among them.
std::string WriteLibrary(int blocks) {
  const std::string name = SurveyPath("corvane-bench-library-" + std::to_string(blocks) + ".dxf").string();
  TextOutput out(name, TextOutput::Mode::Truncate);
  const auto pair = [&out](std::string_view code, std::string_view value) {
    out.WriteLine(code);
    out.WriteLine(value);
  };
  pair("0", "SECTION");
  pair("2", "HEADER");
  pair("9", "$ACADVER");
  pair("1", "AC1032");
  pair("0", "ENDSEC");
  pair("0", "SECTION");
  pair("2", "BLOCKS");
  for (int block = 0; block < blocks; ++block) {
    pair("0", "BLOCK");
    pair("2", block == 0 ? "ARBOL" : block == 1 ? "POZO" : "SIMBOLO" + std::to_string(block));
    for (const char* code : {"10", "20", "30"}) pair(code, "0.0");
    for (int k = 0; k < 8; ++k) {
      pair("0", k % 2 ? "ARC" : "LINE");
      pair("100", "AcDbEntity");
      pair("8", "0");
      pair("10", FormatFixed3(k * 0.1));
      pair("20", FormatFixed3(-k * 0.1));
      pair("30", "0.0");
      pair(k % 2 ? "40" : "11", "0.25");
      pair(k % 2 ? "50" : "21", "45.0");
      pair(k % 2 ? "51" : "31", "0.0");
    }
    pair("0", "CIRCLE");
    pair("8", "0");
    pair("40", "0.5");
    pair("0", "TEXT");
    pair("8", "0");
    pair("40", "0.2");
    pair("1", "Símbolo");
    pair("0", "LWPOLYLINE");
    pair("8", "0");
    pair("90", "4");
    pair("70", "1");
    for (int k = 0; k < 4; ++k) {
      pair("10", FormatFixed3((k % 2) - 0.5));
      pair("20", FormatFixed3((k / 2) - 0.5));
      pair("42", "0.4142");
    }
    pair("0", "MTEXT");
    pair("8", "0");
    pair("1", "nota");
    pair("0", "ENDBLK");
  }
  pair("0", "ENDSEC");
  pair("0", "EOF");
  out.Close();
  return name;
}

/// The first sample, converted without a library and with one of `state.range(0)` blocks, side by side.
void ConvertSampleWithLibrary(benchmark::State& state) {
  const int blocks = static_cast<int>(state.range(0));
  const std::string library = blocks > 0 ? WriteLibrary(blocks) : std::string();
  const std::string txt = (std::filesystem::path(CORVANE_TEST_DATA) / "../../data/MUESTRA1.TXT").string();
  const std::string dxf = SurveyPath("corvane-bench-sample.dxf").string();
  RecordingMessages messages;
  for (auto _ : state) {
    Settings settings = StartUpSettings();
    settings.blockLibrary = library;
    if (ConvertTxtToDxf(dxf, txt, settings, messages) != ConversionOutcome::Completed) {
      state.SkipWithError("the conversion did not complete");
      break;
    }
  }
}
BENCHMARK(ConvertSampleWithLibrary)->Arg(0)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

/// The look over the TXT that the conversion takes before it writes: its share of the time above.
void SurveyLargeSurvey(benchmark::State& state) {
  const std::string& txt = LargeSurvey();
  OrderedWork work;
  const Settings settings = StartUpSettings();
  for (auto _ : state) {
    TextInput input(txt);
    benchmark::DoNotOptimize(SurveyTxt(input, work, settings, {}));
  }
  state.counters["ns_per_row"] =
      benchmark::Counter(kRows, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(SurveyLargeSurvey)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
