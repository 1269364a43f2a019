#include <benchmark/benchmark.h>
#include <geos_c.h>
#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "model/number_format.h"
#include "model/text_output.h"
#include "terrain/contour_labels.h"
#include "terrain/contours.h"
#include "terrain/surface.h"

namespace {

constexpr double kPointsPerSquareMetre = 0.1;
constexpr double kRelief = 100;
constexpr double kBreaklineShare = 0.02;  ///< breakline vertices per point: 2 000 for 100 000 points
constexpr int kVerticesPerBreakline = 50;

double SideFor(std::size_t points) { return std::sqrt(static_cast<double>(points) / kPointsPerSquareMetre); }

/// Hills and valleys over the whole square, 100 m from the lowest to the highest.
double Ground(double x, double y, double side) {
  const double wave = 2 * 3.141592653589793 * 3 / side;
  return kRelief / 2 * (1 + 0.7 * std::sin(wave * x) * std::cos(wave * y) + 0.3 * std::sin(wave * (x + y) / 3));
}

/// `points` random points over a square with 0.1 points a square metre, and breaklines that wander across it
/// (one breakline vertex for every 50 points), in UTM-sized coordinates.
SurfaceInput BenchmarkSurvey(std::size_t points) {
  const double side = SideFor(points), x0 = 436000, y0 = 4471000;
  std::mt19937_64 random(27);
  std::uniform_real_distribution<double> coordinate(0, side), turn(-0.6, 0.6), heading(0, 6.283185307179586);
  SurfaceInput input;
  input.points.reserve(points);
  for (std::size_t i = 0; i < points; ++i) {
    const double x = coordinate(random), y = coordinate(random);
    input.points.push_back({x0 + x, y0 + y, Ground(x, y, side)});
  }
  const auto lines = static_cast<std::size_t>(kBreaklineShare * static_cast<double>(points)) / kVerticesPerBreakline;
  for (std::size_t i = 0; i < lines; ++i) {
    auto& line = input.breaklines.emplace_back();
    double x = coordinate(random), y = coordinate(random), angle = heading(random);
    for (int j = 0; j < kVerticesPerBreakline; ++j) {
      line.push_back({x0 + x, y0 + y, Ground(x, y, side)});
      angle += turn(random);
      x = std::clamp(x + 15 * std::cos(angle), 0.0, side);
      y = std::clamp(y + 15 * std::sin(angle), 0.0, side);
    }
  }
  return input;
}

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024;
}

/// The surface, the contours every metre (every fifth master) and the master contours' labels.
void SurfaceAndContours(benchmark::State& state) {
  const SurfaceInput input = BenchmarkSurvey(static_cast<std::size_t>(state.range(0)));
  std::size_t triangles = 0, pieces = 0, labels = 0;
  for (auto _ : state) {
    const Surface surface = BuildSurface(input);
    const auto contours = TraceContours(surface, {1, 5});
    triangles = surface.triangles.size(), pieces = contours.size(), labels = 0;
    for (const auto& piece : contours) {
      if (piece.master) labels += PlaceContourLabels(piece, 1).size();
    }
  }
  state.counters["triangles"] = static_cast<double>(triangles);
  state.counters["contour_pieces"] = static_cast<double>(pieces);
  state.counters["labels"] = static_cast<double>(labels);
  state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(SurfaceAndContours)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->MinTime(2);

void SurfaceOnly(benchmark::State& state) {
  const SurfaceInput input = BenchmarkSurvey(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(BuildSurface(input));
}
BENCHMARK(SurfaceOnly)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->MinTime(2);

/// The geometry library's Delaunay triangulation (it keeps no breaklines) of the same points, as a
/// reference for our own.
void LibraryDelaunayWithoutBreaklines(benchmark::State& state) {
  const SurfaceInput input = BenchmarkSurvey(static_cast<std::size_t>(state.range(0)));
  GEOSContextHandle_t context = GEOS_init_r();
  for (auto _ : state) {
    GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(context, static_cast<unsigned>(input.points.size()), 3);
    for (std::size_t i = 0; i < input.points.size(); ++i) {
      const auto& p = input.points[i];
      GEOSCoordSeq_setXYZ_r(context, sequence, static_cast<unsigned>(i), p.x, p.y, p.z);
    }
    GEOSGeometry* points = GEOSGeom_createLineString_r(context, sequence);
    GEOSGeometry* triangles = GEOSDelaunayTriangulation_r(context, points, 0, 0);
    benchmark::DoNotOptimize(GEOSGetNumGeometries_r(context, triangles));
    GEOSGeom_destroy_r(context, triangles);
    GEOSGeom_destroy_r(context, points);
  }
  GEOS_finish_r(context);
}
BENCHMARK(LibraryDelaunayWithoutBreaklines)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->MinTime(2);

/// Writes the benchmark's points as "x,y,z" lines, for the raster route to grid and contour.
void WritePoints(const std::string& name, std::size_t points) {
  TextOutput out(name, TextOutput::Mode::Truncate);
  out.WriteLine("x,y,z");
  for (const auto& p : BenchmarkSurvey(points).points) {
    out.WriteLine(FormatFixed3(p.x) + "," + FormatFixed3(p.y) + "," + FormatFixed3(p.z));
  }
  out.Close();
}

}  // namespace

// `corvane_terrain_bench --write-points FILE N` writes the survey of N points instead of running.
int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--write-points") == 0) {
    WritePoints(argv[2], std::stoul(argv[3]));
    std::printf("%.3f\n", SideFor(std::stoul(argv[3])));
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
