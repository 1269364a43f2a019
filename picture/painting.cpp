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

namespace {

/// Half the width of a point's cross and of an insertion's square, in pixels.
constexpr int kMarkArm = 3;
/// Block names are written beside their marks only while no more than this many are in sight.
constexpr std::size_t kMostBlockNames = 500;
constexpr int kBlockNamePixels = 10;

/// What every part of one painting needs.
struct Painting {
  const Scene& scene;
  const View& view;
  const ShownLayers& shown;
  std::vector<QColor> colours;
  WorldBounds sight;  // the visible area with room for the marks around points
  bool everything;    // the whole drawing is in sight: the items are walked without the index

  bool Shown(LayerNumber layer) const { return shown[layer] != 0; }
};

Painting StartPainting(const Scene& scene, const View& view, const ShownLayers& shown) {
  Painting painting{scene, view, shown, {}, {}, false};
  painting.colours = LayerColours(scene.layers);
  const WorldBounds visible = VisibleArea(view);
  const double margin = (kMarkArm + 2) / view.scale;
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

/// Lines and polylines, gathered by layer and drawn one layer at a time.
void PaintLines(QPainter& painter, const Painting& painting) {
  const Scene& scene = painting.scene;
  const QRectF box = PictureBox(painting.view, 2);
  std::vector<std::vector<QLineF>> byLayer(scene.layers.size());
  const auto add = [&](LayerNumber layer, WorldPoint from, WorldPoint to) {
    QPointF a = Projected(painting.view, from);
    QPointF b = Projected(painting.view, to);
    if (ClipSegment(a, b, box)) byLayer[layer].emplace_back(a, b);
  };
  ForEachInSight(painting, scene.index.lines, scene.lines.size(), [&](std::uint32_t i) {
    const SceneLine& line = scene.lines[i];
    if (painting.Shown(line.layer)) add(line.layer, line.start, line.end);
  });
  ForEachInSight(painting, scene.index.runs, scene.runs.size(), [&](std::uint32_t i) {
    const PolylineRun& run = scene.runs[i];
    if (!painting.Shown(run.layer)) return;
    const WorldPoint* vertices = scene.vertices.data() + run.firstVertex;
    for (std::uint32_t v = 1; v < run.vertexCount; ++v) add(run.layer, vertices[v - 1], vertices[v]);
    if (run.closesAt) add(run.layer, vertices[run.vertexCount - 1], scene.vertices[run.polylineStart]);
  });
  for (std::size_t layer = 0; layer < byLayer.size(); ++layer) {
    if (byLayer[layer].empty()) continue;
    painter.setPen(QPen(painting.colours[layer], 0));
    painter.drawLines(byLayer[layer].data(), static_cast<int>(byLayer[layer].size()));
  }
}

/// The pixels at the middle of the points' crosses, by layer; a pixel that already holds a cross
/// gets no second one, so that a dense drawing costs its picture's pixels, not its points.
std::vector<std::vector<QPoint>> PointMarks(const Painting& painting) {
  const Scene& scene = painting.scene;
  const int width = static_cast<int>(painting.view.width);
  const int height = static_cast<int>(painting.view.height);
  std::vector<std::uint64_t> taken((static_cast<std::size_t>(width) * height + 63) / 64);
  std::vector<std::vector<QPoint>> marks(scene.layers.size());
  ForEachInSight(painting, scene.index.points, scene.points.size(), [&](std::uint32_t i) {
    const ScenePoint& point = scene.points[i];
    if (!painting.Shown(point.layer)) return;
    const PicturePoint at = ToPicture(painting.view, point.at);
    if (!(at.x > -kMarkArm - 1 && at.x < width + kMarkArm + 1 && at.y > -kMarkArm - 1 &&
          at.y < height + kMarkArm + 1)) {
      return;
    }
    const int x = static_cast<int>(std::floor(at.x));
    const int y = static_cast<int>(std::floor(at.y));
    if (x >= 0 && x < width && y >= 0 && y < height) {
      const std::size_t pixel = static_cast<std::size_t>(y) * width + x;
      std::uint64_t& word = taken[pixel / 64];
      const std::uint64_t bit = std::uint64_t{1} << (pixel % 64);
      if (word & bit) return;
      word |= bit;
    }
    marks[point.layer].emplace_back(x, y);
  });
  return marks;
}

/// The crosses written straight into the image's pixels: a million points through the painter took
/// longer than a repaint may.
void StampMarks(QImage& image, const std::vector<std::vector<QPoint>>& marks, const Painting& painting) {
  const int width = image.width();
  const int height = image.height();
  const std::size_t stride = static_cast<std::size_t>(image.bytesPerLine()) / sizeof(QRgb);
  QRgb* const pixels = reinterpret_cast<QRgb*>(image.bits());
  for (std::size_t layer = 0; layer < marks.size(); ++layer) {
    const QRgb colour = painting.colours[layer].rgba() | 0xFF000000u;
    for (const QPoint mark : marks[layer]) {
      const int x = mark.x();
      const int y = mark.y();
      if (y >= 0 && y < height) {
        QRgb* row = pixels + static_cast<std::size_t>(y) * stride;
        for (int px = std::max(0, x - kMarkArm); px <= std::min(width - 1, x + kMarkArm); ++px) row[px] = colour;
      }
      if (x >= 0 && x < width) {
        for (int py = std::max(0, y - kMarkArm); py <= std::min(height - 1, y + kMarkArm); ++py) {
          pixels[static_cast<std::size_t>(py) * stride + x] = colour;
        }
      }
    }
  }
}

/// The crosses as lines, for a painter without pixels.
void DrawMarks(QPainter& painter, const std::vector<std::vector<QPoint>>& marks, const Painting& painting) {
  std::vector<QLineF> arms;
  for (std::size_t layer = 0; layer < marks.size(); ++layer) {
    if (marks[layer].empty()) continue;
    arms.clear();
    for (const QPoint mark : marks[layer]) {
      const QPointF middle(mark.x() + 0.5, mark.y() + 0.5);
      arms.emplace_back(middle - QPointF(kMarkArm, 0), middle + QPointF(kMarkArm, 0));
      arms.emplace_back(middle - QPointF(0, kMarkArm), middle + QPointF(0, kMarkArm));
    }
    painter.setPen(QPen(painting.colours[layer], 0));
    painter.drawLines(arms.data(), static_cast<int>(arms.size()));
  }
}

/// An insertion is a small square at its point, with the block's name beside it while few are in sight.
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
    painter.setPen(QPen(painting.colours[insert.layer], 0));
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
  ForEachInSight(painting, scene.index.texts, scene.texts.size(), [&](std::uint32_t i) {
    const SceneText& text = scene.texts[i];
    const double pixels = text.height * scale;
    if (!painting.Shown(text.layer) || pixels < kSmallestTextPixels || pixels > tallest) return;
    const int wanted = std::max(1, static_cast<int>(std::lround(pixels / capitalShare)));
    if (wanted != fontPixels) {
      fontPixels = wanted;
      font.setPixelSize(fontPixels);
      painter.setFont(font);
    }
    const QPointF at = Projected(painting.view, text.at);
    painter.setPen(painting.colours[text.layer]);
    painter.setTransform(QTransform::fromTranslate(at.x(), at.y()).rotate(-text.rotation) * base);
    painter.drawText(QPointF(0, 0), QString::fromUtf8(scene.StringOf(text.text)));
  });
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

/// What is drawn over the points: lines and polylines, insertions, texts.
void PaintRest(QPainter& painter, const Painting& painting) {
  painter.setRenderHint(QPainter::TextAntialiasing);
  PaintLines(painter, painting);
  PaintInserts(painter, painting);
  PaintTexts(painter, painting);
}

}  // namespace

ShownLayers AllLayersShown(const Scene& scene) { return ShownLayers(scene.layers.size(), 1); }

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
