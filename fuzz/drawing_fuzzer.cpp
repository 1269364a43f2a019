// The pair reader and the drawing reader on arbitrary bytes, read from a file in memory. Every input is
// read to its end or fails with a code that arbitrary input may lead to (6, 9, 62); the visitor sees
// polylines whole (a start, vertices, an end, never nested) and no entity between a polyline's vertices
// but its vertices; read with the definitions as well, blocks whole (never nested, no definition inside
// a polyline) and the header once, at the end; the input is unchanged.
#include <cstdint>
#include <string>

#include "dxf/drawing_reader.h"
#include "dxf/pair_reader.h"
#include "fuzz/fuzz_support.h"
#include "model/text_input.h"

namespace {

class CheckingVisitor final : public DrawingVisitor {
 public:
  void Point(const PointEntity&) override { Outside("POINT"); }
  void Text(const TextRecord&) override { Outside("TEXT"); }
  void Line(const LineRecord&) override { Outside("LINE"); }
  void PolylineStart(int) override {
    Outside("a polyline");
    inPolyline_ = true;
  }
  void PolylineVertex(const PointRecord&) override {
    if (!inPolyline_) FuzzFault("a vertex outside a polyline");
  }
  void PolylineEnd() override {
    if (!inPolyline_) FuzzFault("a polyline ended that had not started");
    inPolyline_ = false;
  }
  void Insert(const InsertEntity&) override { Outside("INSERT"); }
  void OtherEntity(std::string_view name) override { Outside(std::string(name)); }
  void Arc(const ArcRecord&) override { InBlock("ARC"); }
  void Solid(const SolidRecord&) override { InBlock("SOLID"); }
  void Layer(const LayerRecord&) override { Outside("a layer"); }
  void BlockStart(const BlockRecord&) override {
    Outside("a block");
    if (inBlock_) FuzzFault("a block inside a block");
    inBlock_ = true;
  }
  void BlockEnd() override {
    Outside("the end of a block");
    if (!inBlock_) FuzzFault("a block ended that had not started");
    inBlock_ = false;
  }
  void Header(const HeaderRecord&) override {
    if (inPolyline_ || inBlock_ || headerTold_) FuzzFault("the header told before the end");
    headerTold_ = true;
  }

  bool EndedWhole(bool withDefinitions) const { return !inPolyline_ && !inBlock_ && headerTold_ == withDefinitions; }

 private:
  void Outside(const std::string& what) const {
    if (inPolyline_) FuzzFault(what + " inside a polyline");
  }

  void InBlock(const std::string& what) const {
    Outside(what);
    if (!inBlock_) FuzzFault(what + " outside a block");
  }

  bool inPolyline_ = false;
  bool inBlock_ = false;
  bool headerTold_ = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static MemoryFile file("DIBUJO.DXF");
  const std::string_view bytes = AsText(data, size);
  file.Assign(bytes);
  for (const bool withDefinitions : {false, true}) {
    CheckingVisitor visitor;
    bool completed = false;
    try {
      TextInput input(file.AsConversionFile().stream.value());
      PairReader pairs(input);
      if (pairs.StartsAsText()) {
        if (withDefinitions) {
          ReadDrawingWithDefinitions(pairs, visitor);
        } else {
          ReadDrawing(pairs, visitor);
        }
        completed = true;
      }
    } catch (const Failure& failure) {
      if (failure.code() != kOverflow && failure.code() != kSubscriptOutOfRange && failure.code() != kInputPastEnd) {
        FuzzFault("an unexpected failure: " + std::to_string(failure.code()));
      }
    }
    if (completed && !visitor.EndedWhole(withDefinitions)) {
      FuzzFault("a drawing read to its end left a polyline or a block open, or told no header");
    }
  }
  if (file.Bytes() != bytes) FuzzFault("reading changed the drawing");
  return 0;
}
