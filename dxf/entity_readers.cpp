#include "dxf/entity_readers.h"

#include "model/fields.h"

namespace {

/// Stores a layer or start-point group; false for any other group.
bool StorePointGroup(int code, std::string_view value, PointRecord& record) {
  switch (code) {
    case 8:
      record.layer = TrimTrailingBlanks(value);
      return true;
    case 10:
      record.x = ParseDecimal(value);
      return true;
    case 20:
      record.y = ParseDecimal(value);
      return true;
    case 30:
      record.z = ParseDecimal(value);
      return true;
    default:
      return false;
  }
}

}  // namespace

void ReadPointEntity(TextInput& dxf, PointRecord& record) {
  ReadPairsToCodeZero(dxf, [&](int code, std::string_view value) { StorePointGroup(code, value, record); });
}

void ReadVertexEntity(TextInput& dxf, PointRecord& record) { ReadPointEntity(dxf, record); }

void ReadTextEntity(TextInput& dxf, PointRecord& record, std::string& text) {
  ReadPairsToCodeZero(dxf, [&](int code, std::string_view value) {
    if (code == 1) text = TrimTrailingBlanks(value);
    StorePointGroup(code, value, record);
  });
}

LineRecord ReadLineEntity(TextInput& dxf) {
  LineRecord line;
  ReadPairsToCodeZero(dxf, [&](int code, std::string_view value) {
    switch (code) {
      case 8:
        line.start.layer = TrimTrailingBlanks(value);
        line.end.layer = line.start.layer;
        break;
      case 11:
        line.end.x = ParseDecimal(value);
        break;
      case 21:
        line.end.y = ParseDecimal(value);
        break;
      case 31:
        line.end.z = ParseDecimal(value);
        break;
      default:
        StorePointGroup(code, value, line.start);
    }
  });
  return line;
}
