#include "dxf_to_txt/entity_readers.h"

#include <string_view>

#include "dxf_to_txt/txt_writer.h"
#include "model/fields.h"

namespace {

/// The group codes the readers take; every other code is skipped with its value.
enum class Group { End, Layer, X, Y, Z, EndX, EndY, EndZ, Text, Other };

/// Codes are compared as text once the blanks around them are gone, so "010" is not 10.
Group GroupOf(std::string_view codeLine) {
  const std::string_view code = TrimBlanks(codeLine);
  if (code == "0") return Group::End;
  if (code == "8") return Group::Layer;
  if (code == "10") return Group::X;
  if (code == "20") return Group::Y;
  if (code == "30") return Group::Z;
  if (code == "11") return Group::EndX;
  if (code == "21") return Group::EndY;
  if (code == "31") return Group::EndZ;
  if (code == "1") return Group::Text;
  return Group::Other;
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
