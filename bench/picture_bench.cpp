/*
 * Times how a drawing becomes a picture: opening it up to the first full image, reading and
 * indexing alone, and repainting at several zooms. main starts Qt, then stores the drawing's name
 * in Drawing(), which the benchmarks read, so that step has to come before they run. The opening
 * benchmarks read the file again on each pass, while the repaints share one scene that is loaded
 * once.
 */
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QGuiApplication>
#include <QImage>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "picture/load_scene.h"
#include "picture/painting.h"
#include "picture/scene.h"
#include "picture/view.h"

namespace {

constexpr int kWindowWidth = 1000;
constexpr int kWindowHeight = 800;

/// The drawing named by CORVANE_BENCH_DXF, or the one the DXF to TXT benchmark writes, made once per run.
std::string DrawingName(const char* program) {
  if (const char* given = std::getenv("CORVANE_BENCH_DXF")) return given;
  const std::filesystem::path written = std::filesystem::temp_directory_path() / "corvane-bench-drawing.dxf";
  // An existing file is reused whatever its content, so after a change to the generator the old
  // drawing has to be deleted for a new one to be made.
  if (!std::filesystem::exists(written)) {
    // The generator is looked for in the folder of this program, as given by argv[0].
    const std::filesystem::path writer = std::filesystem::path(program).parent_path() / "corvane_dxf_to_txt_bench";
    std::string command = "'";
    command += writer.string();
    command += "' --write-dxf '";
    command += written.string();
    command += "'";
    // Without a drawing there is nothing to time, so a failed generator ends the run.
    if (std::system(command.c_str()) != 0) std::abort();
  }
  return written.string();
}

std::string& Drawing() {
  static std::string name;
  return name;
}

const Scene& BenchmarkScene() {
  // Loaded on the first call, outside the timed loop, and kept for all the zoom arguments.
  // Drawing() must already hold the name by then.
  static const Scene scene = [] {
    std::int64_t lines = 0;
    return ReadScene(Drawing(), lines);
  }();
  return scene;
}

double MaxResidentMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024;
}

QImage WindowPicture() { return QImage(kWindowWidth, kWindowHeight, QImage::Format_ARGB32_Premultiplied); }

/// From the file to the first full picture in a window: reading, indexing, fitting and painting.
void OpenToFirstPicture(benchmark::State& state) {
  QImage image = WindowPicture();
  for (auto _ : state) {
    std::int64_t lines = 0;
    const Scene scene = ReadScene(Drawing(), lines);
    RenderScene(image, scene, FittedView(scene.bounds, kWindowWidth, kWindowHeight), AllLayersShown(scene));
    benchmark::DoNotOptimize(image.constBits());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(std::filesystem::file_size(Drawing())));
  state.counters["max_rss_MiB"] = MaxResidentMiB();
}
BENCHMARK(OpenToFirstPicture)->Unit(benchmark::kMillisecond)->MinTime(3);

/// Reading and indexing alone.
void ReadAndIndex(benchmark::State& state) {
  for (auto _ : state) {
    std::int64_t lines = 0;
    benchmark::DoNotOptimize(ReadScene(Drawing(), lines).points.size());
  }
}
BENCHMARK(ReadAndIndex)->Unit(benchmark::kMillisecond)->MinTime(3);

/// A repaint of the window after a zoom by 2^(argument / 2) around its middle and a pan of 37 pixels;
/// argument 0 is the whole drawing.
void RepaintAfterZoomAndPan(benchmark::State& state) {
  const Scene& scene = BenchmarkScene();
  const View fitted = FittedView(scene.bounds, kWindowWidth, kWindowHeight);
  // The argument counts half steps of doubling: 2 zooms by 2, 4 by 4 and 16 by 256, about the
  // window's middle at (500, 400).
  const View zoomed = ZoomedAt(fitted, {kWindowWidth / 2.0, kWindowHeight / 2.0},
                               std::pow(2.0, static_cast<double>(state.range(0)) / 2), fitted);
  const View view = Panned(zoomed, 37, 37);
  const ShownLayers shown = AllLayersShown(scene);
  QImage image = WindowPicture();
  for (auto _ : state) {
    RenderScene(image, scene, view, shown);
    benchmark::DoNotOptimize(image.constBits());
  }
  const WorldBounds area = VisibleArea(view);
  state.counters["share_of_drawing"] = area.width() * area.height() / (scene.bounds.width() * scene.bounds.height());
}
BENCHMARK(RepaintAfterZoomAndPan)->Arg(0)->Arg(2)->Arg(4)->Arg(8)->Arg(12)->Arg(16)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  // Painting texts needs Qt's fonts, and no display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // With a count of 1 Qt sees only the program name, which leaves the benchmark options in argv
  // for benchmark::Initialize. QGuiApplication keeps a reference to the count, so the variable has
  // to outlive it.
  int qtArgc = 1;
  QGuiApplication application(qtArgc, argv);
  Drawing() = DrawingName(argv[0]);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
