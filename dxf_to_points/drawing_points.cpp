/*
 * Collects the points and texts of a drawing, with each layer name stored once and referred to by
 * index, and counts the other entities by kind. ReadDrawing drives a PointsCollector, which fills
 * a DrawingPoints; a large drawing is read as several of these, which Add joins in file order.
 * PointsByLayer then groups the points for writing.
 */
#include "dxf_to_points/drawing_points.h"

#include <algorithm>

#include "dxf/drawing_reader.h"
#include "dxf/entity_readers.h"
#include "dxf/stretch_reading.h"

// Gives a name its index, new names being numbered in order of arrival. The layers last used are
// tried first, latest in front, which spares the map lookup when entities of one layer follow each
// other.
std::uint32_t DrawnLayers::IndexOf(const std::string& name) {
  std::size_t found = 0;
  while (found < recentCount_ && names_[recent_[found]] != name) ++found;
  std::uint32_t index;
  if (found < recentCount_) {
    index = recent_[found];
  } else {
    const auto [entry, added] = indexes_.try_emplace(name, static_cast<std::uint32_t>(names_.size()));
    if (added) names_.push_back(name);
    index = entry->second;
    // On a miss, the slot to give up: the first free one, or the last when the list is full, which
    // drops the layer unused for longest.
    found = std::min(recentCount_, recent_.size() - 1);
    recentCount_ = found + 1;
  }
  // Shifts the entries before `found` one place back, over the slot given up, to free the front:
  // {4, 2, 7} with 7 found becomes {7, 4, 2}.
  std::copy_backward(recent_.begin(), recent_.begin() + found, recent_.begin() + found + 1);
  recent_[0] = index;
  return index;
}

const std::uint32_t* DrawnLayers::Find(const std::string& name) const {
  const auto entry = indexes_.find(name);
  return entry == indexes_.end() ? nullptr : &entry->second;
}

std::string_view DrawingPoints::TextOf(std::size_t text) const {
  // Only ends are stored, so a text begins where the one before it ends: with ends 3 and 8, text 1
  // is the five bytes from 3. The view holds until textBytes changes.
  const std::size_t begin = text == 0 ? 0 : texts[text - 1].textEnd;
  return std::string_view(textBytes).substr(begin, texts[text].textEnd - begin);
}

void DrawingPoints::Add(const DrawingPoints& stretch) {
  // Maps the stretch's layer indexes to those here: names B, A joined to a drawing that knows only
  // A give {1, 0}.
  std::vector<std::uint32_t> layerOf(stretch.layers.size());
  for (std::uint32_t i = 0; i < layerOf.size(); ++i) layerOf[i] = layers.IndexOf(stretch.layers.Name(i));
  for (DrawnPoint point : stretch.points) {
    point.layer = layerOf[point.layer];
    points.push_back(point);
  }
  // Taken before the stretch's bytes are appended: with 5 bytes held, an end of 3 becomes 8.
  const std::size_t textStart = textBytes.size();
  for (DrawnText text : stretch.texts) {
    text.layer = layerOf[text.layer];
    text.textEnd += textStart;
    texts.push_back(text);
  }
  textBytes += stretch.textBytes;
  others += stretch.others;
  otherNames.Merge(stretch.otherNames);
}

std::vector<std::vector<std::uint32_t>> PointsByLayer(const DrawingPoints& drawing) {
  // UINT32_MAX marks a layer without a section yet. Points on layers 2, 0, 2 give sections {0, 2}
  // and {1}; a layer with texts alone gets none.
  std::vector<std::uint32_t> section(drawing.layers.size(), UINT32_MAX);
  std::vector<std::vector<std::uint32_t>> sections;
  for (std::uint32_t p = 0; p < drawing.points.size(); ++p) {
    std::uint32_t& place = section[drawing.points[p].layer];
    if (place == UINT32_MAX) {
      place = static_cast<std::uint32_t>(sections.size());
      sections.emplace_back();
    }
    sections[place].push_back(p);
  }
  return sections;
}

namespace {

/// Keeps the points and texts of the drawing and counts everything else by its kind.
class PointsCollector final : public DrawingVisitor {
 public:
  PointsCollector(DrawingPoints& drawing, const std::vector<std::string>& blockLayers)
      : drawing_(drawing), blockLayers_(blockLayers) {}

  void Point(const PointEntity& entity) override {
    const PointRecord& point = entity.point;
    drawing_.points.push_back({drawing_.layers.IndexOf(point.layer), point.x, point.y, point.z});
  }

  void Text(const TextRecord& text) override {
    // The bytes go in first, because the size after them is recorded as this text's end.
    drawing_.textBytes += text.text;
    drawing_.texts.push_back({drawing_.layers.IndexOf(text.position.layer), BaselineStart(text), text.height,
                              text.rotation, drawing_.textBytes.size()});
  }

  void Line(const LineRecord&) override { Other("LINE"); }
  void PolylineStart(int) override { polylineKind_ = "POLYLINE"; }
  void PolylineLightweight() override { polylineKind_ = "LWPOLYLINE"; }
  void PolylineVertex(const PointRecord&) override {}
  // A polyline counts once, at its end, under the kind noted at its start.
  void PolylineEnd() override { Other(polylineKind_); }

  void Insert(const InsertEntity& entity) override {
    const InsertRecord& insert = entity.insert;
    if (std::find(blockLayers_.begin(), blockLayers_.end(), insert.layer) == blockLayers_.end()) {
      Other("INSERT");
      return;
    }
    drawing_.points.push_back({drawing_.layers.IndexOf(insert.layer), insert.x, insert.y, insert.z});
  }

  void OtherEntity(std::string_view name) override { Other(name); }

 private:
  void Other(std::string_view kind) {
    ++drawing_.others;
    drawing_.otherNames.Add(kind);
  }

  DrawingPoints& drawing_;
  const std::vector<std::string>& blockLayers_;
  std::string_view polylineKind_;
};

}  // namespace

DrawingPoints ReadDrawingPoints(PairReader& pairs, const std::vector<std::string>& blockLayers) {
  DrawingPoints drawing;
  PointsCollector collector(drawing, blockLayers);
  ReadDrawing(pairs, collector);
  return drawing;
}

DrawingPoints ReadDrawingPoints(TextInput& dxf, PairReader& pairs, const std::vector<std::string>& blockLayers) {
  // Below 4,194,304 bytes, or on one processor, the reader already made is used.
  if (!WorthReadingInStretches(dxf.Size())) return ReadDrawingPoints(pairs, blockLayers);
  DrawingPoints drawing;
  // Each stretch fills a DrawingPoints of its own, so the reading threads share only the layer
  // list, which they do not change.
  const auto readStretch = [&blockLayers](const DrawingStretch& stretch) {
    DrawingPoints part;
    PointsCollector collector(part, blockLayers);
    ReadStretch(stretch, collector);
    return part;
  };
  if (ReadInStretches(dxf, StretchPlan{}, readStretch, [&](const DrawingPoints& part) { drawing.Add(part); })) {
    return drawing;
  }
  // What the stretches gave is dropped, and the file is read again from its start with a fresh
  // reader, so that a failure is thrown from the reading whole.
  dxf.Rewind();
  PairReader again(dxf);
  return ReadDrawingPoints(again, blockLayers);
}
