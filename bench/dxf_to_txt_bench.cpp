/*
 * Times the conversion of one large drawing to its TXT listing and, separately, parts of that
 * work: cutting the drawing into stretches, reading its entities and reading its bare lines. The
 * benchmarks share the file that BenchmarkDrawing names, so their rates per byte can be compared.
 * They ask for it before their timed loops, which keeps the writing of the drawing out of the
 * figures. Each iteration opens the drawing again, because reading uses up the input.
 */
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "dxf/chunk_cutting.h"
#include "dxf/drawing_reader.h"
#include "dxf/drawing_stretches.h"
#include "dxf/pair_reader.h"
#include "dxf_to_txt/convert.h"
#include "model/fast_path.h"
#include "model/number_format.h"
#include "model/settings.h"
#include "model/text_input.h"
#include "model/text_output.h"
#include "tests/support/test_support.h"

namespace {

// The other entity counts must not exceed this one: kPoints divided by each gives the spacing of
// that kind along the points, and a spacing of 0 would be a division by zero in the modulo. With
// 1,000,000 points and 200,000 texts, every fifth point gets a text.
constexpr int kPoints = 1'000'000;
constexpr int kTexts = 200'000;
constexpr int kLines = 100'000;
constexpr int kPolylines = 20'000;
constexpr int kVerticesPerPolyline = 10;
constexpr int kInserts = 50'000;
constexpr int kLwPolylines = 20'000;
constexpr int kMtexts = 20'000;

// A DXF pair takes two lines, the group code and then its value, so a line missing or added here
// would shift all that follows.
void Pair(TextOutput& out, std::string_view code, std::string_view value) {
  out.WriteLine(code);
  out.WriteLine(value);
}

using CoordinateCodes = std::array<std::string_view, 3>;
// In DXF the tens digit tells X, Y and Z apart and the units digit tells which point they belong
// to: 10, 20, 30 for the first and 11, 21, 31 for a line's end.
constexpr CoordinateCodes kStartCodes{" 10", " 20", " 30"};
constexpr CoordinateCodes kEndCodes{" 11", " 21", " 31"};

void Coordinates(TextOutput& out, const CoordinateCodes& codes, double x, double y, double z) {
  Pair(out, codes[0], FormatFixed3(x));
  Pair(out, codes[1], FormatFixed3(y));
  Pair(out, codes[2], FormatFixed3(z));
}

/// A drawing of about 130 MB with the listed kinds mixed as a survey drawing mixes them, block
/// references with an attribute each among them; `divisor` makes it that many times smaller.
void WriteBenchmarkDrawing(const std::string& name, int divisor) {
  TextOutput out(name, TextOutput::Mode::Truncate);
  Pair(out, "  0", "SECTION");
  Pair(out, "  2", "ENTITIES");
  int texts = 0;
  int lines = 0;
  int polylines = 0;
  int inserts = 0;
  int lwPolylines = 0;
  int mtexts = 0;
  for (int i = 0; i < kPoints / divisor; ++i) {
    // The points form a grid of 1000 to a row, while the elevation repeats every 97 points. Point
    // 2003 falls at x 1003.75, y 2003 and z 107.875.
    const double x = 1000 + (i % 1000) * 1.25;
    const double y = 2000 + (i / 1000) * 1.5;
    const double z = 100 + (i % 97) * 0.125;
    Pair(out, "  0", "POINT");
    Pair(out, "  8", "PUNTOS");
    Coordinates(out, kStartCodes, x, y, z);
    // The counter rises only at points that match the spacing, and it caps the kind when the
    // division leaves a remainder: 300,000 texts would give a spacing of 3 and 333,334 matches, of
    // which the last 33,334 are passed over. The kinds below work the same way.
    if (i % (kPoints / kTexts) == 0 && texts++ < kTexts) {
      Pair(out, "  0", "TEXT");
      Pair(out, "  8", "NUMEROS");
      Coordinates(out, kStartCodes, x, y, z);
      Pair(out, " 40", "1.0");
      Pair(out, "  1", std::to_string(i));
    }
    if (i % (kPoints / kLines) == 0 && lines++ < kLines) {
      Pair(out, "  0", "LINE");
      Pair(out, "  8", "EJES");
      Coordinates(out, kStartCodes, x, y, z);
      Coordinates(out, kEndCodes, x + 10, y + 5, z);
    }
    if (i % (kPoints / kPolylines) == 0 && polylines++ < kPolylines) {
      Pair(out, "  0", "POLYLINE");
      Pair(out, "  8", "BORDE");
      // Code 66 announces that VERTEX entities follow, up to the SEQEND; the 8 in code 70 marks a
      // 3D polyline, matched by the 32 on each vertex.
      Pair(out, " 66", "     1");
      Pair(out, " 70", "     8");
      for (int v = 0; v < kVerticesPerPolyline; ++v) {
        Pair(out, "  0", "VERTEX");
        Pair(out, "  8", "BORDE");
        Coordinates(out, kStartCodes, x + v, y - v, z);
        Pair(out, " 70", "    32");
      }
      Pair(out, "  0", "SEQEND");
      Pair(out, "  8", "BORDE");
    }
    if (i % (kPoints / kInserts) == 0 && inserts++ < kInserts) {
      Pair(out, "  0", "INSERT");
      Pair(out, "  8", "ARBOLES");
      // Here code 66 announces attributes, so the ATTRIB must come after the INSERT's own pairs
      // and before the SEQEND.
      Pair(out, " 66", "     1");
      Pair(out, "  2", "PINO");
      Coordinates(out, kStartCodes, x, y, z);
      Pair(out, "  0", "ATTRIB");
      Pair(out, "  8", "ARBOLES");
      Coordinates(out, kStartCodes, x + 0.5, y + 0.5, z);
      Pair(out, " 40", "0.5");
      Pair(out, "  1", std::to_string(i));
      Pair(out, "  2", "NUM");
      Pair(out, "  0", "SEQEND");
      Pair(out, "  8", "ARBOLES");
    }
    if (i % (kPoints / kLwPolylines) == 0 && lwPolylines++ < kLwPolylines) {
      Pair(out, "  0", "LWPOLYLINE");
      Pair(out, "  8", "CURVAS");
      // The vertex count is written out as text and has to agree with kVerticesPerPolyline. The
      // vertices carry only X and Y; code 38 gives the elevation for them all.
      Pair(out, " 90", "        10");
      Pair(out, " 70", "     0");
      Pair(out, " 38", FormatFixed3(z));
      for (int v = 0; v < kVerticesPerPolyline; ++v) {
        Pair(out, " 10", FormatFixed3(x + v));
        Pair(out, " 20", FormatFixed3(y + v));
      }
    }
    if (i % (kPoints / kMtexts) == 0 && mtexts++ < kMtexts) {
      Pair(out, "  0", "MTEXT");
      Pair(out, "  8", "NOTAS");
      Coordinates(out, kStartCodes, x, y, z);
      Pair(out, " 40", "1.0");
      // Holds a font group in braces and a \P paragraph break, so that the listing has MTEXT
      // formatting to strip.
      Pair(out, "  1", "{\\fArial|b1;POZO} " + std::to_string(i) + "\\PCota " + FormatFixed3(z));
    }
  }
  Pair(out, "  0", "ENDSEC");
  Pair(out, "  0", "EOF");
  out.Close();
}

/// The drawing named by CORVANE_BENCH_DXF, or one written to the temporary folder once per run.
const std::string& BenchmarkDrawing() {
  // The static initialiser runs at the first call only, so later benchmarks reuse the same file. A
  // drawing named by the environment is used as it is, and then nothing is written.
  static const std::string name = [] {
    if (const char* given = std::getenv("CORVANE_BENCH_DXF")) return std::string(given);
    const std::string written = (std::filesystem::temp_directory_path() / "corvane-bench-drawing.dxf").string();
    WriteBenchmarkDrawing(written, 1);
    return written;
  }();
  return name;
}

// The peak of the whole process so far, which never falls: it also includes what earlier
// benchmarks and the writing of the drawing used. Linux gives it in KiB, hence the division.
double MaxResidentMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024;
}

void ConvertWholeDrawing(benchmark::State& state) {
  const std::string& dxf = BenchmarkDrawing();
  const TempDir folder;  // of its own, so that runs side by side do not share the listing
  const std::string txt = folder.path("listado.txt").string();
  const Settings settings = StartUpSettings();
  RecordingMessages messages;
  // Taken before the loop and compared after it, so that only fast paths abandoned during this
  // benchmark count.
  const std::uint64_t givenUp = FastPathsGivenUp();
  for (auto _ : state) {
    if (ConvertDxfToTxt(dxf, txt, settings, messages) != ConversionOutcome::Completed) state.SkipWithError("failed");
  }
  // Timed on the one-thread reading, the figures would not be the threaded listing's.
  if (FastPathsGivenUp() != givenUp) state.SkipWithError("the threaded listing gave up on a valid drawing");
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(dxf)));
  state.counters["max_rss_MiB"] = MaxResidentMiB();
}
BENCHMARK(ConvertWholeDrawing)->Unit(benchmark::kMillisecond)->MinTime(3);

/// The cutting of the drawing into stretches on one thread, chunk after chunk, as when no guess is
/// kept: what the reading thread did alone before the cutting took several threads.
void CutDrawingOnOneThread(benchmark::State& state) {
  const std::string& dxf = BenchmarkDrawing();
  const StretchPlan plan;
  std::int64_t stretches = 0;
  for (auto _ : state) {
    TextInput input(dxf);
    // Declared before the cutter, which keeps a pointer to it, so that it is destroyed after the
    // cutter.
    ReadBuffers buffers(plan.chunkBytes + plan.readBytes + 1);
    StretchCutter cutter(input, plan, &buffers);
    std::int64_t stop = 0;
    // Each round moves the stop one chunk further and takes stretches until Next has no more. The
    // loop goes on while the cutter ended at a stop, and ends once it ran out for another reason.
    do {
      stop += static_cast<std::int64_t>(plan.chunkBytes);
      cutter.StopAt(stop);
      while (cutter.Next()) ++stretches;
    } while (cutter.stopped());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(dxf)));
  // The total covers all iterations and kAvgIterations divides it by their number: 120 stretches
  // over 3 iterations show as 40.
  state.counters["stretches"] = benchmark::Counter(static_cast<double>(stretches), benchmark::Counter::kAvgIterations);
}
BENCHMARK(CutDrawingOnOneThread)->Unit(benchmark::kMillisecond)->MinTime(3);

/// The cutting of the drawing by chunks on the threads of a listing, the stretches let go at once.
void CutDrawingInChunks(benchmark::State& state) {
  const std::string& dxf = BenchmarkDrawing();
  std::int64_t stretches = 0;
  for (auto _ : state) {
    TextInput input(dxf);
    CutInChunks(input, StretchPlan{},
                [&](std::vector<DrawingStretch> cut) { stretches += static_cast<std::int64_t>(cut.size()); });
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(dxf)));
  state.counters["stretches"] = benchmark::Counter(static_cast<double>(stretches), benchmark::Counter::kAvgIterations);
}
// Real time is used because the work is spread over threads, while the default CPU time counts the
// calling thread alone.
BENCHMARK(CutDrawingInChunks)->Unit(benchmark::kMillisecond)->MinTime(3)->UseRealTime();

/// Takes every entity and keeps nothing: the drawing reader's own share of the conversion.
class DiscardingVisitor final : public DrawingVisitor {
 public:
  // Each callback with data hands one value to DoNotOptimize, which keeps the entity's reading
  // from being optimised away at almost no cost of its own.
  void Point(const PointEntity& entity) override { benchmark::DoNotOptimize(entity.point.x); }
  void Text(const TextRecord& text) override { benchmark::DoNotOptimize(text.text.size()); }
  void Line(const LineRecord& line) override { benchmark::DoNotOptimize(line.end.x); }
  void PolylineStart(int) override {}
  void PolylineVertex(const PointRecord& vertex) override { benchmark::DoNotOptimize(vertex.x); }
  void PolylineEnd() override {}
  void Insert(const InsertEntity& entity) override { benchmark::DoNotOptimize(entity.insert.x); }
  void OtherEntity(std::string_view name) override { benchmark::DoNotOptimize(name.size()); }
};

/// The drawing read entity by entity, nothing listed.
void ReadDrawingEntities(benchmark::State& state) {
  const std::string& dxf = BenchmarkDrawing();
  for (auto _ : state) {
    TextInput input(dxf);
    PairReader pairs(input);
    DiscardingVisitor visitor;
    ReadDrawing(pairs, visitor);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(dxf)));
}
BENCHMARK(ReadDrawingEntities)->Unit(benchmark::kMillisecond)->MinTime(3);

/// The floor under the conversion: every line of the drawing read, nothing done with it.
void ReadDrawingLines(benchmark::State& state) {
  const std::string& dxf = BenchmarkDrawing();
  for (auto _ : state) {
    std::int64_t lines = 0;
    TextInput input(dxf);
    while (!input.AtEnd()) {
      benchmark::DoNotOptimize(input.ReadLine().size());
      ++lines;
    }
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(dxf)));
}
BENCHMARK(ReadDrawingLines)->Unit(benchmark::kMillisecond)->MinTime(3);

}  // namespace

int main(int argc, char** argv) {
  // --write-dxf NAME [DIVISOR]: only writes the drawing, for timing other programs on it.
  if ((argc == 3 || argc == 4) && std::string_view(argv[1]) == "--write-dxf") {
    // A divisor of 10 leaves 100,000 points, with the other kinds reduced in proportion. Text that
    // is not a number reads as 0 and is raised to 1, which avoids dividing by zero and writes the
    // full drawing.
    WriteBenchmarkDrawing(argv[2], argc == 4 ? std::max(1, std::atoi(argv[3])) : 1);
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
