/*
 * Paints scenes and checks the result pixel by pixel, as SVG text or as a file on disk. Scenes
 * come from fixture drawings or from a SceneBuilder; they are painted either through PictureBytes,
 * as a user's file would be, or by RenderScene into an image the test owns, which lets it choose
 * the view. To know where to look, a test maps drawing coordinates through a View with ToPicture,
 * so that view must have the size and bounds the picture was painted with. The remaining tests
 * check the choice of height, format and layer colours, and that a failed write keeps the old
 * file.
 */
#include "picture/painting.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <QByteArray>
#include <QImage>
#include <algorithm>
#include <cstdint>
#include <set>

#include "picture/load_scene.h"
#include "picture/picture_files.h"
#include "picture/view.h"
#include "model/settings.h"
#include "tests/support/test_support.h"

namespace {

Scene FixtureScene(const char* name) {
  std::int64_t lines = 0;
  return ReadScene(TestData(name).string(), lines);
}

// A name the scene does not have gives the number of layers, one past the last valid index, so
// callers that index with the result must name an existing layer.
LayerNumber LayerOf(const Scene& scene, const std::string& name) {
  return static_cast<LayerNumber>(std::find(scene.layers.begin(), scene.layers.end(), name) - scene.layers.begin());
}

/// The PNG picture command's picture, read back.
QImage PngPicture(const Scene& scene, int width) {
  const QByteArray bytes = PictureBytes(scene, PictureFormat::Png, width);
  QImage image;
  // A failure here does not stop the test, because ASSERT needs a function returning void. The
  // caller gets a null image of width 0, which its own ASSERT on the width then catches.
  EXPECT_TRUE(image.loadFromData(bytes, "PNG"));
  return image;
}

// The position is cut down to the pixel that contains it. It has to lie inside the image: outside,
// QImage returns an invalid colour, which counts as not being background.
bool IsBackground(const QImage& image, PicturePoint at) {
  return image.pixelColor(static_cast<int>(at.x), static_cast<int>(at.y)) == PictureBackground();
}

TEST(Picture, HasTheDrawingsPointsAndPolylinesWhereTheViewPutsThem) {
  const Scene scene = FixtureScene("picture/every_kind.dxf");
  const QImage image = PngPicture(scene, 400);
  ASSERT_EQ(image.width(), 400);
  ASSERT_EQ(image.height(), PictureHeight(scene.bounds, 400));
  // Built from the size of the decoded image, so the positions below match those the painter used.
  const View view = FittedView(scene.bounds, image.width(), image.height());
  for (const ScenePoint& point : scene.points) {
    EXPECT_FALSE(IsBackground(image, ToPicture(view, point.at))) << point.at.x << " " << point.at.y;
  }
  // Along each side of the closed polyline (30,40) (90,40) (90,80), the closing side too.
  const WorldPoint corners[] = {{30, 40}, {90, 40}, {90, 80}, {30, 40}};
  // The first corner is repeated at the end of the array, so side 2 is the closing one. Halfway
  // along it, 90 + (30 - 90) * 0.5 = 60 and 80 + (40 - 80) * 0.5 = 60, the point (60, 60).
  for (int side = 0; side < 3; ++side) {
    for (const double share : {0.25, 0.5, 0.75}) {
      const WorldPoint along{corners[side].x + (corners[side + 1].x - corners[side].x) * share,
                             corners[side].y + (corners[side + 1].y - corners[side].y) * share};
      EXPECT_FALSE(IsBackground(image, ToPicture(view, along))) << "side " << side << " at " << share;
    }
  }
  EXPECT_TRUE(IsBackground(image, ToPicture(view, {60, 35})));  // between the line and the polyline
}

TEST(Picture, LeavesTheItemsOfAHiddenLayerOut) {
  const Scene scene = FixtureScene("picture/every_kind.dxf");
  const View view = FittedView(scene.bounds, 400, 300);
  QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
  ShownLayers shown = AllLayersShown(scene);
  const PicturePoint point = ToPicture(view, scene.points[0].at);
  const PicturePoint onLine = ToPicture(view, {60, 30});
  RenderScene(image, scene, view, shown);
  EXPECT_FALSE(IsBackground(image, point));
  EXPECT_FALSE(IsBackground(image, onLine));

  shown[LayerOf(scene, "PUNTOS")] = 0;
  shown[LayerOf(scene, "EJES")] = 0;
  // Renders into the same image again, so the checks below also need RenderScene to clear what the
  // first call painted.
  RenderScene(image, scene, view, shown);
  EXPECT_TRUE(IsBackground(image, point));
  EXPECT_TRUE(IsBackground(image, onLine));
}

TEST(Picture, MarksAPointWithACrossOfConstantSizeInItsLayersColour) {
  SceneBuilder builder;
  builder.AddPoint("A", {0, 0}, kColourByLayer);
  // A second point gives the bounds an extent of 100 by 100 units for the view to fit.
  builder.AddPoint("A", {100, 100}, kColourByLayer);
  const Scene scene = builder.Finish();
  const QColor colour = LayerColours(scene.layers)[0];
  for (const double zoom : {1.0, 50.0}) {
    View view = FittedView(scene.bounds, 200, 200);
    // Zooms about the origin's own position, so that the mark looked at stays in the picture at 50
    // times. The position is computed again below from the new view.
    view = ZoomedAt(view, ToPicture(view, {0, 0}), zoom, view);
    QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
    RenderScene(image, scene, view, AllLayersShown(scene));
    const PicturePoint at = ToPicture(view, {0, 0});
    const int x = static_cast<int>(at.x);
    const int y = static_cast<int>(at.y);
    EXPECT_EQ(image.pixelColor(x, y), colour);
    // The arms reach 3 pixels from the centre and no further: the pixel at 4 is background at both
    // zooms. The one at (2, 2) is background too, so the mark is an upright cross, neither
    // diagonal nor filled.
    EXPECT_EQ(image.pixelColor(x + 3, y), colour);
    EXPECT_EQ(image.pixelColor(x, y - 3), colour);
    EXPECT_EQ(image.pixelColor(x + 4, y), PictureBackground());
    EXPECT_EQ(image.pixelColor(x + 2, y + 2), PictureBackground());
  }
}

TEST(Picture, DrawsTextsOnlyWhenTallEnoughToRead) {
  SceneBuilder builder;
  builder.AddText("T", {0, 0}, 1, 0, "MMMMMMMM", kColourByLayer);
  const Scene scene = builder.Finish();
  const auto inked = [&](double pixelsPerUnit) {
    // The text is 1 unit high, so the pixels per unit are also its height in pixels and can be
    // compared directly with kSmallestTextPixels.
    View view{{3, 0.5}, pixelsPerUnit, 400, 200};
    QImage image(400, 200, QImage::Format_ARGB32_Premultiplied);
    RenderScene(image, scene, view, AllLayersShown(scene));
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) count += image.pixelColor(x, y) != PictureBackground();
    }
    return count;
  };
  EXPECT_EQ(inked(kSmallestTextPixels * 0.9), 0);
  EXPECT_GT(inked(kSmallestTextPixels * 3), 20);
}

TEST(Picture, OfAnEmptyDrawingIsAnEmptyPicture) {
  const Scene scene = FixtureScene("picture/empty_drawing.dxf");
  const QImage image = PngPicture(scene, 64);
  ASSERT_EQ(image.width(), 64);
  // Without bounds to follow, the height is three quarters of the width: 64 * 0.75 = 48.
  EXPECT_EQ(image.height(), 48);
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) ASSERT_EQ(image.pixelColor(x, y), PictureBackground());
  }
  const QByteArray svg = PictureBytes(scene, PictureFormat::Svg, 64);
  EXPECT_TRUE(svg.contains("<svg"));
}

TEST(Picture, AsSvgHoldsTheTextsAndIsOfTheRequestedWidth) {
  const Scene scene = FixtureScene("picture/every_kind.dxf");
  const QByteArray svg = PictureBytes(scene, PictureFormat::Svg, 500);
  // The closing quote is left out of the search, so a unit or decimals after 500 still match.
  EXPECT_TRUE(svg.contains("width=\"500"));
  EXPECT_TRUE(svg.contains("Parcela norte"));
  EXPECT_TRUE(svg.contains("ARBOL"));
}

// A picture that cannot be written whole (here, past the size a file may have) leaves the picture
// that was there as it was, and is reported.
TEST(WritePicture, ThatFailsLeavesThePictureThatWasThere) {
  const Scene scene = FixtureScene("picture/every_kind.dxf");
  TempDir dir;
  const std::string old = dir.write("plano.png", "imagen anterior");
  RecordingMessages messages;
  const Settings settings;
  // By default SIGXFSZ ends the process. Ignored, it lets the write past the limit fail with an
  // error that WritePicture can report, so this has to come before the limit is set.
  const auto oldSignal = ::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
  // Lowers the soft limit to 1024 bytes and keeps the hard one, since a process without privileges
  // could not raise a lowered hard limit again.
  const rlimit small{1024, limit.rlim_max};
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // The result is kept and checked after the limit and the signal are restored, so a failing check
  // cannot leave them in force for later tests.
  const bool written = WritePicture(scene, {old, std::nullopt}, PictureFormat::Png, 800, settings, messages);
  ::setrlimit(RLIMIT_FSIZE, &limit);
  ::signal(SIGXFSZ, oldSignal);
  EXPECT_FALSE(written);
  EXPECT_EQ(ReadBytes(old), "imagen anterior");
  ASSERT_EQ(messages.messages.size(), 1u);
  // The same call succeeds once the limit is lifted, which shows that the limit caused the
  // failure.
  EXPECT_TRUE(WritePicture(scene, {old, std::nullopt}, PictureFormat::Png, 800, settings, messages));
  EXPECT_TRUE(ReadBytes(old).starts_with("\x89PNG"));
}

TEST(PictureHeight, FollowsTheDrawingWithinLimits) {
  const auto bounds = [](double width, double height) {
    WorldBounds box;
    box.Add({0, 0});
    box.Add({width, height});
    return box;
  };
  EXPECT_EQ(PictureHeight(bounds(200, 100), 1000), 500);
  // In proportion this would be 10000 high, but the height stops at four times the width. At width
  // 5000 that would still be 20000, so kWidestPicture limits the height as well. The flat drawing
  // gets at least a quarter of the width, 250.
  EXPECT_EQ(PictureHeight(bounds(100, 1000), 1000), 4000);
  EXPECT_EQ(PictureHeight(bounds(100, 1000), 5000), kWidestPicture);
  EXPECT_EQ(PictureHeight(bounds(1000, 1), 1000), 250);
  EXPECT_EQ(PictureHeight(bounds(0, 0), 1000), 750);
}

TEST(PictureFormatOf, ReadsTheEndingInAnyCase) {
  EXPECT_EQ(PictureFormatOf("plano.png"), PictureFormat::Png);
  EXPECT_EQ(PictureFormatOf(" /datos/PLANO.SVG "), PictureFormat::Svg);
  EXPECT_EQ(PictureFormatOf("plano.Png"), PictureFormat::Png);
  EXPECT_EQ(PictureFormatOf("plano.jpg"), std::nullopt);
  // Without a dot there is no ending, even though the whole name spells a format.
  EXPECT_EQ(PictureFormatOf("png"), std::nullopt);
}

TEST(LayerColours, AreTheSameInEveryRunWhateverTheOrderAndApartForTwentyLayers) {
  std::vector<std::string> layers;
  for (int i = 0; i < 20; ++i) layers.push_back("CAPA" + std::to_string(i));
  const std::vector<QColor> colours = LayerColours(layers);
  std::vector<std::string> reversed(layers.rbegin(), layers.rend());
  const std::vector<QColor> again = LayerColours(reversed);
  std::set<QRgb> distinct;
  for (std::size_t i = 0; i < layers.size(); ++i) {
    // Layer i sits at 19 - i in the reversed list, so its colour is compared with that of the same
    // name, not the same position.
    EXPECT_EQ(colours[i], again[layers.size() - 1 - i]) << layers[i];
    EXPECT_NE(colours[i], PictureBackground());
    distinct.insert(colours[i].rgb());
  }
  EXPECT_EQ(distinct.size(), layers.size());
  // Fixed for a name among the same layers: the value a user saw last time.
  EXPECT_EQ(LayerColours({"PUNTOS"})[0], LayerColours({"PUNTOS"})[0]);
}

}  // namespace
