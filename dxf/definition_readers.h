#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "dxf/dxf_text.h"
#include "dxf/pair_reader.h"
#include "model/records.h"

// The definitions a drawing's entities are drawn by, read as the entity readers read an entity: from
// the (0, NAME) pair of the entry to the (0, NAME) pair after it, which is left current.

/// An entry of the LAYER table: its name (2) and colour (62), negative while the layer is off; 7 where
/// the entry gives none.
struct LayerRecord {
  std::string name;
  int colour = 7;
};

/// A BLOCK's own groups: its name (2) and base point (10, 20, 30), about which its entities are placed.
struct BlockRecord {
  std::string name;
  PointRecord base;
};

/// The HEADER variables that say how POINT entities are drawn: $PDMODE (70) and $PDSIZE (40).
struct HeaderRecord {
  std::optional<int> pointMode;
  std::optional<double> pointSize;
};

std::optional<LayerRecord> ReadLayerEntry(PairReader& pairs, DxfEncoding encoding);

BlockRecord ReadBlockEntity(PairReader& pairs, DxfEncoding encoding);

/// The HEADER read pair by pair: each (9, $NAME) pair names the variable whose value groups follow.
class HeaderReading {
 public:
  void Store(int code, std::string_view value);
  const HeaderRecord& record() const { return record_; }

 private:
  std::string variable_;
  HeaderRecord record_;
};
