#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dxf/kind_names.h"
#include "dxf/pair_reader.h"
#include "model/text_input.h"
#include "model/world_bounds.h"

/// A point of a drawing: a POINT, or an INSERT on a layer of blocks taken as points.
struct DrawnPoint {
  std::uint32_t layer = 0;  // in `DrawingPoints::layers`
  double x = 0;
  double y = 0;
  double z = 0;
};

/// A TEXT, MTEXT or ATTRIB of a drawing, as a label it may be: where its baseline starts, how high and
/// turned it is, and where its text ends in `DrawingPoints::textBytes` (it begins where the one before ends).
struct DrawnText {
  std::uint32_t layer = 0;
  WorldPoint at;
  double height = 0;
  double rotation = 0;  // degrees counter-clockwise
  std::size_t textEnd = 0;
};

/// The layers of a drawing by their names, numbered in the order they are first met.
class DrawnLayers {
 public:
  std::uint32_t IndexOf(const std::string& name);
  /// The number of a layer, or none when the drawing has no entity on it.
  const std::uint32_t* Find(const std::string& name) const;
  const std::string& Name(std::uint32_t index) const { return names_[index]; }
  std::size_t size() const { return names_.size(); }

 private:
  std::vector<std::string> names_;
  std::unordered_map<std::string, std::uint32_t> indexes_;
  // The layers named last, most recent first: a drawing's entities come a few layers at a time (a
  // point, its number, its elevation), and comparing a name is cheaper than hashing it.
  std::array<std::uint32_t, 4> recent_{};
  std::size_t recentCount_ = 0;
};

/// What a drawing holds for a survey: its points and its texts in file order, and the entities of
/// the other kinds, counted. Strings are as the listing writes them (Windows-1252).
struct DrawingPoints {
  DrawnLayers layers;
  std::vector<DrawnPoint> points;
  std::vector<DrawnText> texts;
  std::string textBytes;
  std::int64_t others = 0;
  KindNames otherNames;

  std::string_view TextOf(std::size_t text) const;
  /// Adds what a stretch read on its own holds after what this holds, as the reading whole would.
  void Add(const DrawingPoints& stretch);
};

/// The points of each layer in file order, the layers in the order they are first met among the points.
std::vector<std::vector<std::uint32_t>> PointsByLayer(const DrawingPoints& drawing);

/// Reads the model space of the drawing `pairs` stand at the start of: every POINT, and every INSERT
/// on one of `blockLayers`, becomes a point; TEXT, MTEXT and ATTRIB are kept as texts; the rest is
/// counted by kind.
DrawingPoints ReadDrawingPoints(PairReader& pairs, const std::vector<std::string>& blockLayers);

/// The same reading of the drawing `dxf` holds, large drawings in stretches on several threads
/// (`ReadInStretches`); `pairs`, on `dxf`, stand at its start. Where the stretches fail, the drawing
/// is read again whole from its start, so that a failure is met and told as it would have been.
DrawingPoints ReadDrawingPoints(TextInput& dxf, PairReader& pairs, const std::vector<std::string>& blockLayers);
