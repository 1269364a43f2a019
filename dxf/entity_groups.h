#pragma once

#include <string>
#include <string_view>

#include "dxf/dxf_text.h"
#include "dxf/ocs.h"
#include "dxf/pair_reader.h"
#include "model/fields.h"
#include "model/records.h"

// The group rules every reader of an entity or a table entry follows.

inline constexpr int kPaperSpaceGroup = 67;
inline constexpr int kEmbeddedObjectGroup = 101;

/// A flag or a space number: a number with blanks around it, a sign or a decimal part if written so
/// ("+1", "8.0"), its decimals dropped, as CAD programs read it; anything else counts as 0.
int WholeValue(std::string_view value);

/// A layer or block name, decoded as the drawing's other strings are.
std::string LayerName(std::string_view value, DxfEncoding encoding);

/// A height, angle or direction, which no row lists: read as a coordinate is, but a blank value or one
/// beyond the range of a double keeps `otherwise`, so that it never stops a listing.
double ShapeValue(std::string_view value, double otherwise);

// Inline: every group of every entity passes here.

/// Stores a layer or location group; false for any other group.
inline bool StorePointGroup(int code, std::string_view value, DxfEncoding encoding, PointRecord& record) {
  switch (code) {
    case 8:
      record.layer = LayerName(value, encoding);
      return true;
    case 10:
      record.x = LeadingDecimal(value);
      return true;
    case 20:
      record.y = LeadingDecimal(value);
      return true;
    case 30:
      record.z = LeadingDecimal(value);
      return true;
    default:
      return false;
  }
}

/// Stores an extrusion group; false for any other group.
inline bool StoreExtrusionGroup(int code, std::string_view value, Vector3& extrusion) {
  switch (code) {
    case 210:
      extrusion.x = LeadingDecimal(value);
      return true;
    case 220:
      extrusion.y = LeadingDecimal(value);
      return true;
    case 230:
      extrusion.z = LeadingDecimal(value);
      return true;
    default:
      return false;
  }
}

/// Stores a colour group (62): a number from -255 to 256; any other value is taken for the layer's
/// colour (256). False for any other group.
inline bool StoreColourGroup(int code, std::string_view value, int& colour) {
  if (code != 62) return false;
  const int number = WholeValue(value);
  colour = number >= -255 && number <= 256 ? number : 256;
  return true;
}

/// Hands every group of the current entity to `take` up to the next code 0 pair; true when group 67
/// puts the entity in paper space.
template <typename Take>
bool ReadEntityGroups(PairReader& pairs, Take take) {
  bool paperSpace = false;
  bool embedded = false;
  while (true) {
    if (!pairs.Next()) pairs.FailPastEnd();
    const int code = pairs.code();
    if (code == 0) return paperSpace;
    if (embedded) continue;
    if (code == kPaperSpaceGroup) {
      paperSpace = WholeValue(pairs.value()) == 1;
    } else if (code == kEmbeddedObjectGroup) {
      embedded = true;
    } else {
      take(code, pairs.value());
    }
  }
}
