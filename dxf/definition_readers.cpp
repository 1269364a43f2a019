/*
 * Each entry reader keeps the name from group 2 and hands other codes to a shared group helper,
 * while header variables arrive one pair at a time, so the last name seen is held between calls.
 */
#include "dxf/definition_readers.h"

#include "dxf/entity_groups.h"
#include "model/fields.h"

std::optional<LayerRecord> ReadLayerEntry(PairReader& pairs, DxfEncoding encoding) {
  LayerRecord layer;
  ReadEntityGroups(pairs, [&](int code, std::string_view value) {
    if (code == 2) {
      layer.name = LayerName(value, encoding);
    } else {
      StoreColourGroup(code, value, layer.colour);
    }
  });
  // The entry's groups are already consumed here, so a nameless layer yields nothing yet the
  // reading still moves on.
  if (layer.name.empty()) return std::nullopt;
  return layer;
}

BlockRecord ReadBlockEntity(PairReader& pairs, DxfEncoding encoding) {
  BlockRecord block;
  ReadEntityGroups(pairs, [&](int code, std::string_view value) {
    if (code == 2) {
      block.name = LayerName(value, encoding);
    } else {
      StorePointGroup(code, value, encoding, block.base);
    }
  });
  return block;
}

void HeaderReading::Store(int code, std::string_view value) {
  if (code == 9) {
    variable_ = TrimBlanks(value);
  } else if (variable_ == "$PDMODE" && code == 70) {
    record_.pointMode = WholeValue(value);
  } else if (variable_ == "$PDSIZE" && code == 40) {
    record_.pointSize = ShapeValue(value, 0);
  }
}
