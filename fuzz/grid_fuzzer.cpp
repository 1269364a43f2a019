// The grid's entity count against the grid as drawn, for small bounds: a few points within 4 units of
// the origin, a small interval, each kind of grid. At most about 8 steps a side keeps every input to a
// few hundred entities, so that the time goes to new bounds, not to writing lines. The grid counted is
// the grid drawn, entity for entity, and its frame holds every point.
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "model/option_choices.h"
#include "dxf/drawing_box.h"
#include "txt_to_dxf/grid.h"

namespace {

/// Counts the entities written: the value after each (0, NAME) code line that names a line or a text.
class EntityCounter final : public LineOutput {
 public:
  void WriteLine(std::string_view line) override {
    if (afterZero_ && (line == "LINE" || line == "POLYLINE" || line == "TEXT")) ++entities_;
    afterZero_ = !afterZero_ && line == "  0";
    afterCode_ = !afterCode_;
  }
  double entities() const { return entities_; }

 private:
  bool afterZero_ = false;
  bool afterCode_ = false;
  double entities_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 3) return 0;
  OptionChoices choices;
  choices.grid = true;
  constexpr GridKind kKinds[] = {GridKind::Crosses, GridKind::Mesh, GridKind::Nothing};
  choices.gridKind = kKinds[data[0] % 3];
  choices.gridInterval = 1 + data[1] % 16;
  choices.gridTextSize = 1 + data[2] % 4;
  const Settings settings = SettingsWithChoices(choices);

  DrawingBox framed;
  for (std::size_t at = 3, points = 0; at + 3 <= size && points < 16; at += 3, ++points) {
    framed.Add(static_cast<std::int8_t>(data[at]) / 32.0, static_cast<std::int8_t>(data[at + 1]) / 32.0, data[at + 2]);
  }
  const GridPlan plan = PlanCoordinateGrid(framed, settings);

  EntityCounter counter;
  const GridOutcome outcome = DrawCoordinateGrid(counter, plan);
  if (!outcome.drawn) FuzzFault("a small grid was not drawn");
  if (outcome.entities != counter.entities()) {
    FuzzFault("the grid counted " + std::to_string(outcome.entities) + " entities and drew " +
              std::to_string(counter.entities()));
  }
  if (plan.x0 > framed.minX() || plan.x1 < framed.maxX() || plan.y0 > framed.minY() || plan.y1 < framed.maxY()) {
    FuzzFault("a point lies outside the grid's frame");
  }
  return 0;
}
