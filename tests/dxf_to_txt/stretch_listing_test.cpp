#include "dxf_to_txt/stretch_listing.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "dxf/drawing_reader.h"
#include "dxf/drawing_stretches.h"
#include "dxf/pair_reader.h"
#include "dxf/stretch_reading.h"
#include "dxf_to_txt/convert.h"
#include "dxf_to_txt/listing.h"
#include "messages/error_report.h"
#include "model/failure.h"
#include "model/fast_path.h"
#include "model/settings.h"
#include "model/text_input.h"
#include "model/text_output.h"
#include "tests/support/test_support.h"

namespace fs = std::filesystem;

namespace {

/// A listing as it ended: complete with its bytes and counts, or not.
struct Outcome {
  bool completed = false;
  std::string bytes;
  std::string counts;
};

std::string CountsText(const ListingCounts& counts) {
  std::string text;
  for (const std::int32_t count :
       {counts.points, counts.texts, counts.lines, counts.polylines, counts.blocks, counts.others}) {
    text += std::to_string(count) + " ";
  }
  for (const std::string& name : counts.otherNames) text += name + ",";
  return text + " and " + std::to_string(counts.otherNames.more()) + " more";
}

/// The drawing read whole, as the listing of a small drawing reads it.
Outcome ListWhole(const std::string& dxf, const TempDir& dir) {
  const std::string txt = dir.path("entera.txt").string();
  try {
    TextInput input(dxf);
    PairReader pairs(input);
    TextOutput output(txt, TextOutput::Mode::Replace);
    Listing listing(output);
    ReadDrawing(pairs, listing.entities());
    listing.Finish();
    output.Close();
    return {true, ReadBytes(txt), CountsText(listing.counts())};
  } catch (const Failure&) {
    return {};
  }
}

Outcome ListByStretches(const std::string& dxf, const TempDir& dir, const StretchPlan& plan) {
  const std::string txt = dir.path("tramos.txt").string();
  TextInput input(dxf);
  TextOutput output(txt, TextOutput::Mode::Replace);
  Listing listing(output);
  if (!ListInStretches(input, listing, plan)) return {};
  listing.Finish();
  output.Close();
  return {true, ReadBytes(txt), CountsText(listing.counts())};
}

/// Cuts at every entity, reading a few bytes at a time; then at a few hundred bytes, then as large
/// drawings are cut.
const std::vector<StretchPlan> kPlans = {
    {.stretchBytes = 1, .readBytes = 1, .longestStretch = 1 << 20, .threads = 3},
    {.stretchBytes = 1, .readBytes = 61, .longestStretch = 1 << 20, .threads = 1},
    {.stretchBytes = 300, .readBytes = 4096, .longestStretch = 1 << 20, .threads = 4},
    {},
};

std::string WithLineEnds(std::string text, std::string_view end) {
  std::string out;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text.compare(at, 2, "\r\n") == 0) {
      out += end;
      ++at;
    } else {
      out += text[at];
    }
  }
  return out;
}

/// Every drawing of the fixtures, each with CR LF, LF and CR line ends.
std::vector<std::string> FixtureNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(TestData(""))) {
    const std::string extension = entry.path().extension().string();
    if (extension == ".dxf" || extension == ".DXF") names.push_back(fs::relative(entry.path(), TestData("")).string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

void ExpectSameListing(const std::string& dxfBytes, const std::string& what,
                       const std::vector<StretchPlan>& plans = kPlans) {
  TempDir dir;
  const std::string dxf = dir.write("dibujo.dxf", dxfBytes);
  const Outcome whole = ListWhole(dxf, dir);
  for (std::size_t plan = 0; plan < plans.size(); ++plan) {
    const std::uint64_t givenUp = FastPathsGivenUp();
    const Outcome cut = ListByStretches(dxf, dir, plans[plan]);
    EXPECT_EQ(cut.completed, whole.completed) << what << ", plan " << plan;
    EXPECT_EQ(FastPathsGivenUp() - givenUp, whole.completed ? 0u : 1u) << what << ", plan " << plan;
    EXPECT_EQ(cut.bytes, whole.bytes) << what << ", plan " << plan;
    EXPECT_EQ(cut.counts, whole.counts) << what << ", plan " << plan;
  }
  for (const auto& entry : fs::directory_iterator(dir.path(""))) {
    EXPECT_FALSE(entry.path().filename().string().starts_with(".")) << what << ": a temporary file is left behind";
  }
}

class EveryFixture : public testing::TestWithParam<std::string> {};

TEST_P(EveryFixture, ListsTheSameInStretchesAsWhole) {
  const std::string bytes = ReadBytes(TestData(GetParam()));
  for (const std::string_view end : {"\r\n", "\n", "\r"}) {
    ExpectSameListing(WithLineEnds(bytes, end), GetParam() + " with line ends of " + std::to_string(end.size()));
  }
}

INSTANTIATE_TEST_SUITE_P(Drawings, EveryFixture, testing::ValuesIn(FixtureNames()),
                         [](const testing::TestParamInfo<std::string>& info) {
                           std::string name;
                           for (const char c : info.param) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

/// A drawing of every part the reading walks: a HEADER that makes its strings UTF-8, blocks and their
/// entities, comments, polylines with their vertices (some of their codes 0 spelled otherwise), inserts
/// with their attributes, entities in paper
/// space, a section without a name, a second ENTITIES section, OBJECTS, and bytes after (0, EOF).
std::string EveryPartOfADrawing() {
  std::vector<std::string_view> lines = {
      "999", "comentario", "  0", "SECTION", "  2", "HEADER", "  9", "$ACADVER", "  1", "AC1021", "  0", "ENDSEC",
      "  0", "SECTION", "  2", "BLOCKS", "  0", "BLOCK", "  2", "B", "  0", "POINT", " 10", "9", "  0", "ENDBLK",
      "  0", "ENDSEC", "  0", "SECTION", "  2", "ENTITIES", "  0", "POINT", "  8", "CAPA_Ñ", " 10", "1.5", " 20",
      "2", "  0", "POLYLINE", "  8", "P", " 70", "1", "  0", "VERTEX", " 10", "1", "  0", "VERTEX", " 10", "2", "  0",
      "SEQEND", "  0", "INSERT", "  2", "B", " 10", "3", "  0", "ATTRIB", "  1", "valor €", "  0", "ATTRIB", "  1",
      "otro", "  0", "SEQEND", "0", "POLYLINE", "  0", "VERTEX", "0 ", "POLYLINE", " 00", "POINT", "  8", "Q", "0 ", "VERTEX", " 10", "4", "  0", "VERTEX", " 10", "6", "\t0", "VERTEX", " 10", "5",
      "0", "SEQEND", "  0", "TEXT", " 67", "1", "  1", "papel", "  0", "INSERT", " 67", "1", "  0", "ATTRIB", "  1", "oculto",
      "  0", "SEQEND", "  0", "LWPOLYLINE", " 10", "1", " 20", "2",
      " 10", "3", " 20", "4", "999", "nota", "  0", "LINE", " 11", "5", "0 ", "POLYLINE", "  0", "VERTEX", " 10", "9", "  0", "CIRCLE", " 40", "1", "  0",
      "BLOCK", "  0", "POINT", "  0", "ENDBLK", "  0", "MTEXT", "  3", "uno", "  1", "dos", "  0", "ENDSEC", "  0",
      "SECTION", " 70", "0", "  0", "POINT", " 10", "7", "  0", "SECTION", "  2", "ENTITIES", "  5", "A0", "  0",
      "VERTEX", " 10", "8", "  0", "TEXT", "  1", "t", "  0", "ENDSEC", "  0", "SECTION", "  2", "OBJECTS", "  0",
      "POINT", " 10", "", "  0", "ENDSEC", "  0", "EOF", "  0", "POINT", " 10", ""};
  return CrLfLines(lines);
}

TEST(StretchListing, ListsEveryPartOfADrawingAsWhole) {
  const std::string drawing = EveryPartOfADrawing();
  for (const std::string_view end : {"\r\n", "\n", "\r"}) {
    ExpectSameListing(WithLineEnds(drawing, end), "line ends of " + std::to_string(end.size()));
    ExpectSameListing("\xEF\xBB\xBF" + WithLineEnds(drawing.substr(drawing.find("  0")), end),
                      "a byte order mark before the first section");
  }
}

TEST(StretchListing, FailsWhereTheWholeReadingFails) {
  const std::string drawing = EveryPartOfADrawing();
  const std::string entities = "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n";
  const std::string point = "  0\r\nPOINT\r\n 10\r\n1\r\n";
  std::string many;
  for (int k = 0; k < 200; ++k) many += point;
  const std::vector<std::string> failing = {
      entities + many + "  0\r\nPOINT\r\n 10\r\n\r\n" + many,  // a blank coordinate among many points
      entities + "  0\r\nPOINT\r\n 10\r\n\r\n" + many,         // in the first entity
      entities + many + "  0\r\nPOINT\r\n 10",                 // the file ends inside a pair
      many + "  0\r\nPOLYLINE\r\n  0\r\nVERTEX\r\n 10\r\n2",   // and inside a polyline
      entities + many + "  0\r\nSECTION\r\n  2",               // inside a section's name
      entities + many + "  0\r\nBLOCK\r\n  8",                 // inside a block passed over
      "",                                                      // an empty file
  };
  for (std::size_t k = 0; k < failing.size(); ++k) {
    ExpectSameListing(failing[k], "failing drawing " + std::to_string(k));
    TempDir dir;
    EXPECT_FALSE(ListWhole(dir.write("dibujo.dxf", failing[k]), dir).completed) << k;
  }
  ExpectSameListing(entities + many + "  0", "a code 0 on the last line");
}

TEST(StretchListing, NamesAndCountsTheKindsNotListedAsTheWholeReading) {
  // Two hundred kinds met three times over, spread over the stretches in no order, points among them.
  std::string drawing = "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n";
  for (int round = 0; round < 3; ++round) {
    for (int k = 199; k >= 0; --k) {
      drawing += "  0\r\nK" + std::to_string(1000 + k * 37 % 200) + "\r\n  8\r\nC\r\n";
      if (k % 10 == 0) drawing += "  0\r\nPOINT\r\n 10\r\n1\r\n";
    }
  }
  ExpectSameListing(drawing + "  0\r\nENDSEC\r\n  0\r\nEOF\r\n", "two hundred kinds");
}

/// The lines of `entities` inside an ENTITIES section of a drawing that ends with (0, EOF).
std::string EntitiesSection(const std::vector<std::string_view>& entities) {
  std::vector<std::string_view> lines = {"  0", "SECTION", "  2", "ENTITIES"};
  lines.insert(lines.end(), entities.begin(), entities.end());
  lines.insert(lines.end(), {"  0", "ENDSEC", "  0", "EOF"});
  return CrLfLines(lines);
}

/// `count` copies of `lines`.
std::vector<std::string_view> Repeated(int count, const std::vector<std::string_view>& lines) {
  std::vector<std::string_view> repeated;
  for (int k = 0; k < count; ++k) repeated.insert(repeated.end(), lines.begin(), lines.end());
  return repeated;
}

std::vector<std::string_view> Joined(std::initializer_list<std::vector<std::string_view>> parts) {
  std::vector<std::string_view> joined;
  for (const std::vector<std::string_view>& part : parts) joined.insert(joined.end(), part.begin(), part.end());
  return joined;
}

/// A drawing whose chunks, wherever their edges fall, start on guesses that must be thrown away (inside
/// a run of vertices or attributes, a section passed over, a value "0" before a line that reads as a
/// name) or taken with the encoding of the drawing before them.
struct ChunkedDrawing {
  std::string name;
  std::string bytes;
};

std::vector<ChunkedDrawing> ChunkedDrawings() {
  const std::vector<std::string_view> point = {"  0", "POINT", "  8", "TOPO", " 10", "1.5", " 20", "2", " 30", "0"};
  const std::vector<std::string_view> vertex = {"  0", "VERTEX", " 10", "3", " 20", "0", " 70", "0"};
  const std::vector<std::string_view> attribute = {"  0", "ATTRIB", "  1", "0", " 10", "4"};
  // A UTF-8 HEADER long enough to cross chunks before its $ACADVER, and blocks whose entities a guess
  // would take for the drawing's.
  const std::vector<std::string_view> header =
      Joined({{"  0", "SECTION", "  2", "HEADER"}, Repeated(12, {"  9", "$VARIABLE", " 70", "0"}),
              {"  9", "$ACADVER", "  1", "AC1021", "  0", "ENDSEC"}});
  const std::vector<std::string_view> blocks =
      Joined({{"  0", "SECTION", "  2", "BLOCKS"},
              Repeated(3, Joined({{"  0", "BLOCK", "  2", "B"}, point, {"  0", "TEXT", "  1", "año"}, {"  0", "ENDBLK"}})),
              {"  0", "ENDSEC"}});
  const std::vector<std::string_view> entities =
      Joined({{"  0", "SECTION", "  2", "ENTITIES", "  0", "TEXT", "  1", "señal", " 10", "1"}, Repeated(4, point)});
  return {
      {"PolylineOfManyVertices",
       EntitiesSection(Joined({point, {"  0", "POLYLINE", "  8", "P", " 66", "1"}, Repeated(20, vertex),
                               {"  0", "SEQEND", "  0", "TEXT", "  1", "t"}, point}))},
      {"InsertWithAttributes",
       EntitiesSection(Joined({{"  0", "INSERT", "  2", "B", " 66", "1"}, Repeated(6, attribute),
                               {"  0", "SEQEND", "  0", "INSERT", "  2", "C"}, point}))},
      {"HeaderAndBlocksBeforeTheEntities",
       CrLfLines(Joined({header, blocks, entities, {"  0", "ENDSEC", "  0", "EOF"}}))},
      {"ZeroValuesBeforeLinesThatReadAsNames",
       EntitiesSection(Joined({{"  0", "TEXT", "  1", "0", "POINT", "x", " 10", "5"}, point,
                               Repeated(6, {"  0", "TEXT", "  1", "0", "LINE", "y"}),
                               {"  0", "TEXT", "  1", "0", " 10", "6", "  0", "MTEXT", "  1", "0", "  0", "0"},
                               Repeated(3, point)}))},
      {"EntitiesOnLayerZero",
       EntitiesSection(Joined({Repeated(3, {"  0", "POINT", "  8", "0", " 10", "1", " 20", "0"}),
                               {"  0", "LINE", "  8", "0", " 62", "0", " 11", "2"}, Repeated(3, point)}))},
      {"NoEndOfFile", CrLfLines(Joined({{"  0", "SECTION", "  2", "ENTITIES"}, Repeated(6, point)})) + "  0\r\nLINE"},
      {"BytesAfterTheEndOfFile", EntitiesSection(Repeated(3, point)) + CrLfLines(Repeated(5, point))},
      {"EndsInsideAPair", CrLfLines(Joined({{"  0", "SECTION", "  2", "ENTITIES"}, Repeated(8, point)})) + "  0\r\nPOINT\r\n 10"},
      {"BlankValueFarIn", EntitiesSection(Joined({Repeated(8, point), {"  0", "POINT", " 10", ""}, Repeated(2, point)}))},
      {"EveryPartOfADrawing", EveryPartOfADrawing()},
  };
}

/// Chunks from one byte up, each chunk edge a guess: with stretches of every entity, several cutters
/// and reads of a byte, and with stretches of a few entities and one cutter at a time.
std::vector<StretchPlan> ChunkPlans() {
  std::vector<StretchPlan> plans;
  for (const std::size_t chunk : {1, 3, 8, 21, 55, 144}) {
    plans.push_back({.stretchBytes = 1, .readBytes = 1, .threads = 2, .chunkBytes = chunk, .cutters = 3});
  }
  for (const std::size_t chunk : {2, 5, 13, 34, 89, 233}) {
    plans.push_back({.stretchBytes = 50, .readBytes = 16, .threads = 3, .chunkBytes = chunk, .cutters = 1});
  }
  return plans;
}

class ChunkEdges : public testing::TestWithParam<ChunkedDrawing> {};

TEST_P(ChunkEdges, ListTheSameAsTheWholeReading) {
  for (const std::string_view end : {"\r\n", "\n", "\r"}) {
    ExpectSameListing(WithLineEnds(GetParam().bytes, end), "line ends of " + std::to_string(end.size()), ChunkPlans());
  }
}

/// A guess that starts where the cut from the drawing's start stopped between entities cuts, once
/// given that cut's encoding, exactly what that cut goes on to cut: the same stretches in the same
/// encoding, to the same stop.
TEST_P(ChunkEdges, AGuessTakenCutsAsTheCutFromTheStart) {
  TempDir dir;
  const std::string dxf = dir.write("dibujo.dxf", GetParam().bytes);
  TextInput input(dxf);
  int taken = 0;
  for (const std::size_t chunk : {1, 7, 40}) {
    const StretchPlan plan{.stretchBytes = 30, .readBytes = 8, .chunkBytes = chunk};
    for (std::int64_t edge = static_cast<std::int64_t>(chunk); edge < input.Size(); edge += static_cast<std::int64_t>(chunk)) {
      try {
        StretchCutter fromStart(input, plan);
        fromStart.StopAt(edge);
        while (fromStart.Next()) {
        }
        StretchCutter guess(input, plan);
        if (!fromStart.stopped() || !fromStart.StoppedBetweenEntities() ||
            !guess.EnterNear(edge, edge + static_cast<std::int64_t>(chunk)) || guess.entry() != fromStart.stop()) {
          continue;
        }
        ++taken;
        guess.Confirm(fromStart.encoding());
        fromStart.StopAt(edge + static_cast<std::int64_t>(chunk));
        while (true) {
          const std::optional<DrawingStretch> expected = fromStart.Next();
          const std::optional<DrawingStretch> cut = guess.Next();
          ASSERT_EQ(cut.has_value(), expected.has_value()) << "edge " << edge;
          if (!cut) break;
          EXPECT_EQ(cut->bytes(), expected->bytes()) << "edge " << edge;
          EXPECT_EQ(cut->encoding, expected->encoding) << "edge " << edge;
        }
        ASSERT_EQ(guess.stopped(), fromStart.stopped()) << "edge " << edge;
        if (guess.stopped()) {
          EXPECT_EQ(guess.stop(), fromStart.stop()) << "edge " << edge;
        }
      } catch (const Failure&) {
        // A drawing that fails fails its cut from the start too; the listing test covers it.
      }
    }
  }
  EXPECT_GT(taken, 0) << "no guess was right";
}

INSTANTIATE_TEST_SUITE_P(Drawings, ChunkEdges, testing::ValuesIn(ChunkedDrawings()),
                         [](const testing::TestParamInfo<ChunkedDrawing>& info) { return info.param.name; });

TEST(StretchListing, GivesUpOnAStretchLongerThanItMayHold) {
  TempDir dir;
  const std::string dxf = dir.write("dibujo.dxf", "  0\r\nTEXT\r\n  1\r\n" + std::string(5000, 'x') + "\r\n  0\r\nEOF\r\n");
  EXPECT_FALSE(ListByStretches(dxf, dir, {.stretchBytes = 1, .readBytes = 64, .longestStretch = 1000}).completed);
  EXPECT_TRUE(ListByStretches(dxf, dir, {.stretchBytes = 1, .readBytes = 64, .longestStretch = 10000}).completed);
}

TEST(StretchListing, AGuessInsideALongLineGivesUp) {
  TempDir dir;
  const std::string dxf =
      dir.write("dibujo.dxf", "  0\r\nTEXT\r\n  1\r\n" + std::string(1 << 20, 'x') + "\r\n  0\r\nEOF\r\n");
  TextInput input(dxf);
  StretchCutter guess(input, {.readBytes = 64, .chunkBytes = 4096});
  EXPECT_FALSE(guess.EnterNear(4096, 8192));
  EXPECT_TRUE(guess.GaveUp());
}

/// A drawing of POINT entities of ten lines each after a four-line section start, just above the size
/// from which several threads list it, and where each entity starts.
struct PointDrawing {
  std::string bytes;
  std::vector<std::size_t> starts;
};

PointDrawing PointsAboveTheThreshold(int blankValueOf = -1) {
  PointDrawing drawing{"  0\r\nSECTION\r\n  2\r\nENTITIES\r\n", {}};
  for (int k = 0; static_cast<std::int64_t>(drawing.bytes.size()) <= kReadInStretchesFrom; ++k) {
    drawing.starts.push_back(drawing.bytes.size());
    drawing.bytes += "  0\r\nPOINT\r\n  8\r\nTOPO\r\n 10\r\n" +
                     (k == blankValueOf ? std::string() : std::to_string(k) + ".5") + "\r\n 20\r\n2000.25\r\n 30\r\n10\r\n";
  }
  drawing.bytes += "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
  return drawing;
}

/// The entity that starts the second stretch of that drawing, as the listing cuts it.
int FirstOfTheSecondStretch() {
  const std::vector<std::size_t> starts = PointsAboveTheThreshold().starts;
  int k = 0;
  while (starts[k] - starts[0] < StretchPlan{}.stretchBytes) ++k;
  return k;
}

/// Lists `drawing` to a file, by threads where the machine has more than one processor, and to a
/// stream, which is listed whole: the two listings and summaries are the same.
void ExpectListedByThreadsAsAStreamIs(const std::string& drawing) {
  TempDir dir;
  const std::string dxf = dir.write("dibujo.dxf", drawing);
  RecordingMessages messages;
  ASSERT_EQ(ConvertDxfToTxt(dxf, dir.path("hilos.txt").string(), StartUpSettings(), messages),
            ConversionOutcome::Completed);
  const int stream = ::open(dir.path("flujo.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(stream, 0);
  RecordingMessages streamMessages;
  EXPECT_EQ(ConvertDxfToTxt(ConversionFile{dxf, std::nullopt}, ConversionFile{"flujo", StreamDescriptor{stream}},
                            StartUpSettings(), streamMessages),
            ConversionOutcome::Completed);
  ::close(stream);
  EXPECT_EQ(ReadBytes(dir.path("hilos.txt")), ReadBytes(dir.path("flujo.txt")));
  EXPECT_EQ(messages.messages.back().text, streamMessages.messages.back().text);
}

TEST(ConvertDxfToTxtByThreads, ListsADrawingJustAboveTheThresholdAsAStreamIsListed) {
  ExpectListedByThreadsAsAStreamIs(PointsAboveTheThreshold().bytes);
}

TEST(ConvertDxfToTxtByThreads, SummarisesManyKindsNotListedAsAStreamIsSummarised) {
  // Ten thousand kinds over a drawing just above the threshold, most of them met many times.
  std::string drawing;
  for (int k = 0; static_cast<std::int64_t>(drawing.size()) <= kReadInStretchesFrom; ++k) {
    drawing += "  0\r\nK" + std::to_string(10000 + k % 10000 * 7919 % 10000) + "\r\n";
    if (k % 100 == 0) drawing += "  0\r\nPOINT\r\n 10\r\n1\r\n";
  }
  ExpectListedByThreadsAsAStreamIs(drawing + "  0\r\nEOF\r\n");
}

/// Which entity of the drawing above has a blank X, counted from the first stretch's cut.
struct BlankValuePlace {
  std::string name;
  int fromCut;  // from the first entity of the second stretch; from the first entity where negative is not allowed
  bool fromStart;
};

class FailureByThreads : public testing::TestWithParam<BlankValuePlace> {};

TEST_P(FailureByThreads, IsReportedOnItsLineAndLeavesNothing) {
  const int entity = GetParam().fromStart ? GetParam().fromCut : FirstOfTheSecondStretch() + GetParam().fromCut;
  TempDir dir;
  const std::string dxf = dir.write("dibujo.dxf", PointsAboveTheThreshold(entity).bytes);
  RecordingMessages messages;
  EXPECT_EQ(ConvertDxfToTxt(dxf, dir.path("salida.txt").string(), StartUpSettings(), messages),
            ConversionOutcome::Failed);
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0].text, ErrorReportText(Failure(kSubscriptOutOfRange)) + "\n\rFichero: " + dxf +
                                           ", línea " + std::to_string(10 * entity + 10));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path("")), fs::directory_iterator()), 1)
      << "the drawing alone is left in the folder";
}

INSTANTIATE_TEST_SUITE_P(Entities, FailureByThreads,
                         testing::Values(BlankValuePlace{"FirstEntity", 0, true},
                                         BlankValuePlace{"LastOfTheFirstStretch", -1, false},
                                         BlankValuePlace{"FirstOfTheSecondStretch", 0, false},
                                         BlankValuePlace{"FarIntoTheDrawing", 60000, false}),
                         [](const testing::TestParamInfo<BlankValuePlace>& info) { return info.param.name; });

}  // namespace
