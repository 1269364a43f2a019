#include "picture/painting.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLineF>
#include <QPoint>
#include <QRectF>
#include <QString>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "picture/colours.h"
#include "picture/point_marks.h"

namespace {

/// Half the width of an insertion's square, in pixels.
constexpr int kMarkArm = 3;
/// Block names are written beside their marks only while no more than this many are in sight.
constexpr std::size_t kMostBlockNames = 500;
constexpr int kBlockNamePixels = 10;

/// What every part of one painting needs.
struct Painting {
  const Scene& scene;
  const View& view;
  const ShownLayers& shown;
  std::vector<QColor> inks;  // the layers' colours, then those of the colour index by number
  PointMark mark;
  WorldBounds sight;  // the visible area with room for the marks around points
  bool everything;    // the whole drawing is in sight: the items are walked without the index

  bool Shown(LayerNumber layer) const { return shown[layer] != 0; }
  /// The ink of an item: its layer's colour, or a colour of its own.
  std::size_t Ink(LayerNumber layer, ColourNumber colour) const {
    return colour == kLayerColour ? layer : scene.layers.size() + colour;
  }
};

std::vector<QColor> Inks(const Scene& scene) {
  std::vector<QColor> inks = SceneLayerColours(scene);
  for (int number = 0; number < kLayerColour; ++number) inks.push_back(IndexColour(static_cast<ColourNumber>(number)));
  return inks;
}

Painting StartPainting(const Scene& scene, const View& view, const ShownLayers& shown) {
  Painting painting{scene, view, shown, Inks(scene), MarkOf(scene.pointStyle, view.scale, view.height), {}, false};
  const WorldBounds visible = VisibleArea(view);
  const double margin = (std::max(kMarkArm, painting.mark.half) + 2) / view.scale;
  painting.sight = {visible.minX - margin, visible.minY - margin, visible.maxX + margin, visible.maxY + margin};
  painting.everything = painting.sight.Contains(scene.bounds);
  return painting;
}

/// Calls `visit` with every item of a kind that may be in sight.
template <typename Visit>
void ForEachInSight(const Painting& painting, const GridIndex& index, std::size_t count, Visit visit) {
  if (painting.everything) {
    for (std::size_t i = 0; i < count; ++i) visit(static_cast<std::uint32_t>(i));
  } else {
    index.Query(painting.sight, visit);
  }
}

QPointF Projected(const View& view, WorldPoint point) {
  const PicturePoint at = ToPicture(view, point);
  return {at.x, at.y};
}

/// The part of the segment inside `box` (Liang and Barsky); false when none of it is. Cutting here
/// keeps coordinates far outside the picture away from the painter when the view is near.
bool ClipSegment(QPointF& a, QPointF& b, const QRectF& box) {
  double enter = 0;
  double leave = 1;
  const double dx = b.x() - a.x();
  const double dy = b.y() - a.y();
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {a.x() - box.left(), box.right() - a.x(), a.y() - box.top(), box.bottom() - a.y()};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      enter = std::max(enter, t);
    } else {
      leave = std::min(leave, t);
    }
    if (enter > leave) return false;
  }
  const QPointF start = a;
  a = start + QPointF(dx * enter, dy * enter);
  b = start + QPointF(dx * leave, dy * leave);
  return true;
}

QRectF PictureBox(const View& view, double margin) {
  return QRectF(-margin, -margin, view.width + 2 * margin, view.height + 2 * margin);
}

/// How far an arc's straight pieces may stray from it, in pixels.
constexpr double kArcStrayPixels = 0.125;
/// The most pieces an arc is drawn in, however near it is seen.
constexpr int kMostArcPieces = 1024;

/// The straight pieces an arc is drawn in at `pixelsPerUnit`: as few as keep each within
/// `kArcStrayPixels` of the arc.
int ArcPieces(const SceneArc& arc, double pixelsPerUnit) {
  const double radius = std::max(std::hypot(arc.xAxis.x, arc.xAxis.y), std::hypot(arc.yAxis.x, arc.yAxis.y));
  const double pixels = radius * pixelsPerUnit;
  if (!(pixels > kArcStrayPixels)) return 1;
  // A chord strays from its arc by r (1 - cos(step / 2)).
  const double step = 2 * std::acos(1 - kArcStrayPixels / pixels);
  return static_cast<int>(std::clamp(std::ceil(arc.sweep / step), 1.0, static_cast<double>(kMostArcPieces)));
}

/// Lines and polylines, gathered by ink and drawn one ink at a time.
void PaintLines(QPainter& painter, const Painting& painting) {
  const Scene& scene = painting.scene;
  const QRectF box = PictureBox(painting.view, 2);
  std::vector<std::vector<QLineF>> byInk(painting.inks.size());
  const auto add = [&](std::size_t ink, WorldPoint from, WorldPoint to) {
    QPointF a = Projected(painting.view, from);
    QPointF b = Projected(painting.view, to);
    if (ClipSegment(a, b, box)) byInk[ink].emplace_back(a, b);
  };
  const auto addLines = [&](const GridIndex& index, const std::vector<SceneLine>& lines) {
    ForEachInSight(painting, index, lines.size(), [&](std::uint32_t i) {
      const SceneLine& line = lines[i];
      if (painting.Shown(line.layer)) add(painting.Ink(line.layer, line.colour), line.start, line.end);
    });
  };
  addLines(scene.index.lines, scene.lines);
  addLines(scene.index.insertedLines, scene.insertedLines);
  ForEachInSight(painting, scene.index.insertedArcs, scene.insertedArcs.size(), [&](std::uint32_t i) {
    const SceneArc& arc = scene.insertedArcs[i];
    if (!painting.Shown(arc.layer)) return;
    const std::size_t ink = painting.Ink(arc.layer, arc.colour);
    const int pieces = ArcPieces(arc, painting.view.scale);
    WorldPoint from = ArcPoint(arc, arc.start);
    for (int piece = 1; piece <= pieces; ++piece) {
      const WorldPoint to = ArcPoint(arc, arc.start + arc.sweep * piece / pieces);
      add(ink, from, to);
      from = to;
    }
  });
  ForEachInSight(painting, scene.index.runs, scene.runs.size(), [&](std::uint32_t i) {
    const PolylineRun& run = scene.runs[i];
    if (!painting.Shown(run.layer)) return;
    const std::size_t ink = painting.Ink(run.layer, run.colour);
    const WorldPoint* vertices = scene.vertices.data() + run.firstVertex;
    for (std::uint32_t v = 1; v < run.vertexCount; ++v) add(ink, vertices[v - 1], vertices[v]);
    if (run.closesAt) add(ink, vertices[run.vertexCount - 1], scene.vertices[run.polylineStart]);
  });
  for (std::size_t ink = 0; ink < byInk.size(); ++ink) {
    if (byInk[ink].empty()) continue;
    painter.setPen(QPen(painting.inks[ink], 0));
    painter.drawLines(byInk[ink].data(), static_cast<int>(byInk[ink].size()));
  }
}

/// The blocks' SOLIDs, filled.
void PaintSolids(QPainter& painter, const Painting& painting) {
  const Scene& scene = painting.scene;
  ForEachInSight(painting, scene.index.insertedSolids, scene.insertedSolids.size(), [&](std::uint32_t i) {
    const SceneSolid& solid = scene.insertedSolids[i];
    if (!painting.Shown(solid.layer)) return;
    const QColor ink = painting.inks[painting.Ink(solid.layer, solid.colour)];
    // The outline runs through the third corner after the fourth.
    const QPointF outline[4] = {Projected(painting.view, solid.corners[0]), Projected(painting.view, solid.corners[1]),
                                Projected(painting.view, solid.corners[3]), Projected(painting.view, solid.corners[2])};
    painter.setPen(QPen(ink, 0));
    painter.setBrush(ink);
    painter.drawPolygon(outline, 4);
  });
  painter.setBrush(Qt::NoBrush);
}

/// The most pixels the points' marks of one painting may cover, counted with repeats.
constexpr std::size_t kMostMarkPixels = std::size_t{1} << 25;

/// The points' marks in sight: the pixel at the middle of each, by ink, and the mark they all have.
struct MarksInSight {
  std::vector<std::vector<QPoint>> byInk;
  PointMark mark;
};

/// The mark, halved as often as needed (down to the picture's own size) for `count` marks to cover at
/// most `kMostMarkPixels`: points of a size near the distance between them, seen whole, would
/// otherwise cost the picture's pixels many times over.
PointMark AffordableMark(PointMark mark, std::size_t count) {
  while (mark.half > kDefaultMarkHalf && count * MarkPixels(mark).size() > kMostMarkPixels) {
    mark.half = std::max(kDefaultMarkHalf, mark.half / 2);
  }
  return mark;
}

/// The points' marks in sight; a pixel that already holds a mark gets no second one, so that a dense
/// drawing costs its picture's pixels, not its points.
MarksInSight PointMarks(const Painting& painting) {
  const Scene& scene = painting.scene;
  const int width = static_cast<int>(painting.view.width);
  const int height = static_cast<int>(painting.view.height);
  const int reach = painting.mark.half + 1;
  std::vector<std::uint64_t> taken((static_cast<std::size_t>(width) * height + 63) / 64);
  MarksInSight marks{std::vector<std::vector<QPoint>>(painting.inks.size()), painting.mark};
  std::size_t count = 0;
  const auto mark = [&](const ScenePoint& point) {
    if (!painting.Shown(point.layer)) return;
    const PicturePoint at = ToPicture(painting.view, point.at);
    if (!(at.x > -reach && at.x < width + reach && at.y > -reach && at.y < height + reach)) return;
    const int x = static_cast<int>(std::floor(at.x));
    const int y = static_cast<int>(std::floor(at.y));
    if (x >= 0 && x < width && y >= 0 && y < height) {
      const std::size_t pixel = static_cast<std::size_t>(y) * width + x;
      std::uint64_t& word = taken[pixel / 64];
      const std::uint64_t bit = std::uint64_t{1} << (pixel % 64);
      if (word & bit) return;
      word |= bit;
    }
    marks.byInk[painting.Ink(point.layer, point.colour)].emplace_back(x, y);
    ++count;
  };
  ForEachInSight(painting, scene.index.points, scene.points.size(), [&](std::uint32_t i) { mark(scene.points[i]); });
  ForEachInSight(painting, scene.index.insertedPoints, scene.insertedPoints.size(),
                 [&](std::uint32_t i) { mark(scene.insertedPoints[i]); });
  marks.mark = AffordableMark(painting.mark, count);
  return marks;
}

/// The marks written straight into the image's pixels: a million points through the painter took
/// longer than a repaint may.
void StampMarks(QImage& image, const MarksInSight& marks, const Painting& painting) {
  const int width = image.width();
  const int height = image.height();
  const std::size_t stride = static_cast<std::size_t>(image.bytesPerLine()) / sizeof(QRgb);
  QRgb* const pixels = reinterpret_cast<QRgb*>(image.bits());
  const std::vector<QPoint> shape = MarkPixels(marks.mark);
  for (std::size_t ink = 0; ink < marks.byInk.size(); ++ink) {
    const QRgb colour = painting.inks[ink].rgba() | 0xFF000000u;
    for (const QPoint at : marks.byInk[ink]) {
      for (const QPoint offset : shape) {
        const int x = at.x() + offset.x();
        const int y = at.y() + offset.y();
        if (x >= 0 && x < width && y >= 0 && y < height) pixels[static_cast<std::size_t>(y) * stride + x] = colour;
      }
    }
  }
}

/// The marks as lines and figures, for a painter without pixels.
void DrawMarks(QPainter& painter, const MarksInSight& marks, const Painting& painting) {
  std::vector<QLineF> arms;
  painter.setBrush(Qt::NoBrush);
  for (std::size_t ink = 0; ink < marks.byInk.size(); ++ink) {
    if (marks.byInk[ink].empty()) continue;
    arms.clear();
    painter.setPen(QPen(painting.inks[ink], 0));
    for (const QPoint at : marks.byInk[ink]) DrawMark(painter, marks.mark, QPointF(at.x() + 0.5, at.y() + 0.5), arms);
    painter.drawLines(arms.data(), static_cast<int>(arms.size()));
  }
}

/// An insertion whose block draws nothing is a small square at its point; beside every insertion, its
/// block's name while few are in sight.
void PaintInserts(QPainter& painter, const Painting& painting) {
  const Scene& scene = painting.scene;
  const QRectF box = PictureBox(painting.view, kMarkArm + 1);
  std::vector<std::uint32_t> inSight;
  ForEachInSight(painting, scene.index.inserts, scene.inserts.size(), [&](std::uint32_t i) {
    const SceneInsert& insert = scene.inserts[i];
    if (painting.Shown(insert.layer) && box.contains(Projected(painting.view, insert.at))) inSight.push_back(i);
  });
  if (inSight.empty()) return;
  QFont font = painter.font();
  font.setPixelSize(kBlockNamePixels);
  painter.setFont(font);
  painter.setBrush(Qt::NoBrush);
  const bool named = inSight.size() <= kMostBlockNames;
  for (const std::uint32_t i : inSight) {
    const SceneInsert& insert = scene.inserts[i];
    const QPointF at = Projected(painting.view, insert.at);
    painter.setPen(QPen(painting.inks[painting.Ink(insert.layer, insert.colour)], 0));
    if (!insert.drawnByBlock)
      painter.drawRect(QRectF(at.x() - kMarkArm, at.y() - kMarkArm, 2 * kMarkArm, 2 * kMarkArm));
    if (named) {
      painter.drawText(at + QPointF(kMarkArm + 3, kBlockNamePixels / 2.0 - 1),
                       QString::fromUtf8(scene.StringOf(insert.blockName)));
    }
  }
}

/// Texts at their insertion point, turned by their rotation, their capitals as tall as their height;
/// those too small to read, or far taller than the picture, are left out.
void PaintTexts(QPainter& painter, const Painting& painting) {
  const Scene& scene = painting.scene;
  const double scale = painting.view.scale;
  if (scene.tallestText * scale < kSmallestTextPixels) return;
  QFont font = painter.font();
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(100);
  const double capitalShare = std::max(0.3, QFontMetricsF(font).capHeight() / 100);
  const double tallest = 4 * std::max(painting.view.width, painting.view.height);
  int fontPixels = 0;
  const QTransform base = painter.transform();
  const auto paint = [&](const SceneText& text) {
    const double pixels = text.height * scale;
    if (!painting.Shown(text.layer) || pixels < kSmallestTextPixels || pixels > tallest) return;
    const int wanted = std::max(1, static_cast<int>(std::lround(pixels / capitalShare)));
    if (wanted != fontPixels) {
      fontPixels = wanted;
      font.setPixelSize(fontPixels);
      painter.setFont(font);
    }
    const QPointF at = Projected(painting.view, text.at);
    painter.setPen(painting.inks[painting.Ink(text.layer, text.colour)]);
    painter.setTransform(QTransform::fromTranslate(at.x(), at.y()).rotate(-text.rotation) * base);
    painter.drawText(QPointF(0, 0), QString::fromUtf8(scene.StringOf(text.text)));
  };
  ForEachInSight(painting, scene.index.texts, scene.texts.size(), [&](std::uint32_t i) { paint(scene.texts[i]); });
  ForEachInSight(painting, scene.index.insertedTexts, scene.insertedTexts.size(),
                 [&](std::uint32_t i) { paint(scene.insertedTexts[i]); });
  painter.setTransform(base);
}

/// FNV-1a of the name's bytes.
std::uint32_t NameHash(std::string_view name) {
  std::uint32_t hash = 2166136261u;
  for (const char byte : name) hash = (hash ^ static_cast<unsigned char>(byte)) * 16777619u;
  return hash;
}

void PaintBackground(QPainter& painter, const View& view) {
  painter.fillRect(QRectF(0, 0, view.width, view.height), PictureBackground());
}

/// What is drawn over the points: the blocks' solids, lines and polylines, insertions, texts.
void PaintRest(QPainter& painter, const Painting& painting) {
  painter.setRenderHint(QPainter::TextAntialiasing);
  PaintSolids(painter, painting);
  PaintLines(painter, painting);
  PaintInserts(painter, painting);
  PaintTexts(painter, painting);
}

}  // namespace

ShownLayers AllLayersShown(const Scene& scene) { return ShownLayers(scene.layers.size(), 1); }

ShownLayers LayersShownAtStart(const Scene& scene) {
  ShownLayers shown = AllLayersShown(scene);
  for (std::size_t layer = 0; layer < scene.layersOff.size(); ++layer) shown[layer] = !scene.layersOff[layer];
  return shown;
}

std::vector<QColor> SceneLayerColours(const Scene& scene) {
  const auto inTable = [&](std::size_t layer) {
    return layer < scene.tableColours.size() && scene.tableColours[layer] != kLayerColour;
  };
  std::vector<std::string> untold;
  for (std::size_t layer = 0; layer < scene.layers.size(); ++layer) {
    if (!inTable(layer)) untold.push_back(scene.layers[layer]);
  }
  const std::vector<QColor> own = LayerColours(untold);
  std::vector<QColor> colours;
  std::size_t next = 0;
  for (std::size_t layer = 0; layer < scene.layers.size(); ++layer) {
    colours.push_back(inTable(layer) ? IndexColour(scene.tableColours[layer]) : own[next++]);
  }
  return colours;
}

std::vector<QColor> LayerColours(const std::vector<std::string>& layers) {
  // Colours that are told apart at a glance and stand out on white.
  static constexpr QRgb kPalette[] = {0x1f77b4, 0xd62728, 0x2ca02c, 0xff7f0e, 0x9467bd, 0x8c564b, 0xe377c2,
                                      0x17becf, 0x7f7f7f, 0xa0a000, 0x000080, 0x800000, 0x008080, 0x556b2f,
                                      0xaa00ff, 0xff0080, 0x00a050, 0x0050ff, 0xb05a00, 0x4b0082};
  constexpr std::size_t kColours = std::size(kPalette);
  // Each layer asks for the colour its name hashes to; in the order of the names, a colour already
  // given goes to the next free one. Past the palette, colours are made from the hash.
  std::vector<std::size_t> order(layers.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return layers[a] < layers[b]; });
  std::vector<QColor> colours(layers.size());
  bool given[kColours] = {};
  std::size_t usedColours = 0;
  for (const std::size_t layer : order) {
    const std::uint32_t hash = NameHash(layers[layer]);
    if (usedColours == kColours) {
      colours[layer] = QColor::fromHsv(static_cast<int>(hash % 360), 160 + static_cast<int>((hash >> 9) % 96),
                                       120 + static_cast<int>((hash >> 17) % 81));
      continue;
    }
    std::size_t slot = hash % kColours;
    while (given[slot]) slot = (slot + 1) % kColours;
    given[slot] = true;
    ++usedColours;
    colours[layer] = QColor::fromRgb(kPalette[slot]);
  }
  return colours;
}

QColor PictureBackground() { return QColor(Qt::white); }

void RenderScene(QImage& image, const Scene& scene, const View& view, const ShownLayers& shown) {
  const Painting painting = StartPainting(scene, view, shown);
  const bool ownPixels =
      image.format() == QImage::Format_ARGB32_Premultiplied || image.format() == QImage::Format_RGB32;
  // Points first, so that lines and texts stay visible over dense points.
  if (ownPixels) {
    image.fill(PictureBackground());
    StampMarks(image, PointMarks(painting), painting);
  }
  QPainter painter(&image);
  if (!ownPixels) {
    PaintBackground(painter, view);
    DrawMarks(painter, PointMarks(painting), painting);
  }
  PaintRest(painter, painting);
}

void PaintScene(QPainter& painter, const Scene& scene, const View& view, const ShownLayers& shown) {
  const Painting painting = StartPainting(scene, view, shown);
  PaintBackground(painter, view);
  DrawMarks(painter, PointMarks(painting), painting);
  PaintRest(painter, painting);
}
