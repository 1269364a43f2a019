#include "dxf_to_txt/entity_readers.h"

#include <string_view>

#include "dxf_to_txt/txt_writer.h"
#include "model/fields.h"

namespace {

/// The group codes the readers take; every other code is skipped with its value.
enum class Group { End, Layer, X, Y, Z, EndX, EndY, EndZ, Text, Other };

/// Two characters as one number, for switching on a two-digit code.
constexpr int CodePair(char first, char second) { return first * 256 + second; }

/// Codes are compared as text once the blanks around them are gone, so "010" is not 10. Switched on
/// by length and characters: every second line of an entity passes here.
Group GroupOf(std::string_view codeLine) {
  const std::string_view code = TrimBlanks(codeLine);
  if (code.size() == 1) {
    switch (code[0]) {
      case '0': return Group::End;
      case '8': return Group::Layer;
      case '1': return Group::Text;
      default: return Group::Other;
    }
  }
  if (code.size() != 2) return Group::Other;
  switch (CodePair(code[0], code[1])) {
    case CodePair('1', '0'): return Group::X;
    case CodePair('2', '0'): return Group::Y;
    case CodePair('3', '0'): return Group::Z;
    case CodePair('1', '1'): return Group::EndX;
    case CodePair('2', '1'): return Group::EndY;
    case CodePair('3', '1'): return Group::EndZ;
    default: return Group::Other;
  }
}

/// Reads pairs up to the code "0", handing each group and its value line to `store`. Only group
/// code lines end the entity: a value line "0" is a value like any other.
template <typename Store>
void ReadPairs(TextInput& dxf, Store store) {
  while (true) {
    const Group group = GroupOf(dxf.ReadLine());
    if (group == Group::End) return;
    store(group, dxf.ReadLine());
  }
}

/// Stores a layer or start-point group; false for any other group.
bool StorePointGroup(Group group, std::string_view value, PointRecord& record) {
  switch (group) {
    case Group::Layer:
      record.layer = TrimTrailingBlanks(value);
      return true;
    case Group::X:
      record.x = ParseDecimal(value);
      return true;
    case Group::Y:
      record.y = ParseDecimal(value);
      return true;
    case Group::Z:
      record.z = ParseDecimal(value);
      return true;
    default:
      return false;
  }
}

}  // namespace

bool NamesEntity(std::string_view line, std::string_view name) {
  // The same as comparing the line without its trailing blanks, tested from the front: every line
  // of every pass comes here.
  return line.starts_with(name) && line.find_first_not_of(' ', name.size()) == std::string_view::npos;
}

void ReadPointEntity(TextInput& dxf, PointRecord& record) {
  ReadPairs(dxf, [&](Group group, std::string_view value) { StorePointGroup(group, value, record); });
}

void ReadVertexEntity(TextInput& dxf, PointRecord& record) { ReadPointEntity(dxf, record); }

void ReadTextEntity(TextInput& dxf, PointRecord& record, std::string& text) {
  ReadPairs(dxf, [&](Group group, std::string_view value) {
    if (group == Group::Text) text = TrimTrailingBlanks(value);
    StorePointGroup(group, value, record);
  });
}

void ReadLineEntity(TextInput& dxf, LineOutput& txt) {
  PointRecord start;
  PointRecord end;
  ReadPairs(dxf, [&](Group group, std::string_view value) {
    switch (group) {
      case Group::Layer:
        start.layer = TrimTrailingBlanks(value);
        end.layer = start.layer;
        break;
      case Group::EndX:
        end.x = ParseDecimal(value);
        break;
      case Group::EndY:
        end.y = ParseDecimal(value);
        break;
      case Group::EndZ:
        end.z = ParseDecimal(value);
        break;
      default:
        StorePointGroup(group, value, start);
    }
  });
  WriteTxtPointRow(txt, start);
  WriteTxtPointRow(txt, end);
  txt.WriteLine("");
}

void ReadPolylineEntity(TextInput& dxf, LineOutput& txt) {
  PointRecord vertex;
  bool ended = false;
  while (!ended) {
    const std::string_view line = dxf.ReadLine();
    ended = NamesEntity(line, "SEQEND");
    if (NamesEntity(line, "VERTEX")) {
      ReadVertexEntity(dxf, vertex);
      WriteTxtPointRow(txt, vertex);
    }
    ended = ended || dxf.AtEnd();
  }
  txt.WriteLine("");
}
