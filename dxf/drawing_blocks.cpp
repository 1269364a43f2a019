#include "dxf/drawing_blocks.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

#include "dxf/entity_groups.h"
#include "model/fields.h"
#include "model/number_format.h"
#include "model/string_lines.h"
#include "model/text_encoding.h"

namespace {

constexpr std::string_view kPlaceholderLayer = "0";

/// The placeholder's entities: the circle and the two lines of its "+", each as long as the circle is wide.
std::string PlaceholderEntities() {
  StringLines lines;
  EntityLines out(lines);
  const auto common = [&out](std::string_view kind) {
    Pair(out, "  0", kind);
    Pair(out, "  8", kPlaceholderLayer);
    Pair(out, " 62", WholeValueText(0));  // BYBLOCK
  };
  const auto point = [&out](std::string_view x, std::string_view y, std::string_view z, double xValue, double yValue) {
    Pair(out, x, Fixed3Text(xValue).view());
    Pair(out, y, Fixed3Text(yValue).view());
    Pair(out, z, "0.000");
  };
  constexpr double kRadius = 0.5;
  common("CIRCLE");
  point(" 10", " 20", " 30", 0, 0);
  Pair(out, " 40", FormatGeneral(kRadius));
  common("LINE");
  point(" 10", " 20", " 30", -kRadius, 0);
  point(" 11", " 21", " 31", kRadius, 0);
  common("LINE");
  point(" 10", " 20", " 30", 0, -kRadius);
  point(" 11", " 21", " 31", 0, kRadius);
  out.Flush();
  return std::move(lines.text);
}

/// Grows `reach` by the coordinates of a block's entities, from its base point: each group 10 to 38 on
/// its axis, and a circle's or an arc's radius (40) about its centre.
void AddReach(const DrawingBlock& block, DrawingBox& reach) {
  std::string_view lines = block.entities;
  std::string_view kind;
  double x = 0, y = 0, z = 0;
  while (!lines.empty()) {
    const std::size_t codeEnd = lines.find("\r\n");
    const std::size_t valueEnd = lines.find("\r\n", codeEnd + 2);
    if (codeEnd == std::string_view::npos || valueEnd == std::string_view::npos) return;
    const int code = WholeValue(lines.substr(0, codeEnd));
    const std::string_view value = lines.substr(codeEnd + 2, valueEnd - codeEnd - 2);
    lines.remove_prefix(valueEnd + 2);
    if (code == 0) kind = value;
    if (code >= 10 && code <= 38 && code % 10 <= 8) {
      const double coordinate = LeadingDecimal(value);
      switch (code / 10) {
        case 1:
          x = coordinate - block.baseX;
          break;
        case 2:
          y = coordinate - block.baseY;
          break;
        default:
          z = coordinate - block.baseZ;
          reach.Add(x, y, z);
          break;
      }
    } else if (code == 40 && (kind == "CIRCLE" || kind == "ARC")) {
      const double radius = std::abs(LeadingDecimal(value));
      reach.Add(x - radius, y - radius, z);
      reach.Add(x + radius, y + radius, z);
    }
  }
}

/// The one block definition written, from (0, BLOCK) to the groups of its ENDBLK.
void WriteBlock(EntityLines& out, const DrawingBlock& block) {
  constexpr int kHasAttributes = 2;  // of the flags 70 of a BLOCK
  Pair(out, "  0", "BLOCK");
  Pair(out, "  8", "0");
  Pair(out, "  2", block.name);
  Pair(out, " 70", WholeValueText(block.hasAttributes ? kHasAttributes : 0));
  Pair(out, " 10", Fixed3Text(block.baseX).view());
  Pair(out, " 20", Fixed3Text(block.baseY).view());
  Pair(out, " 30", Fixed3Text(block.baseZ).view());
  Pair(out, "  3", block.name);
  out.Lines(block.entities);
  Pair(out, "  0", "ENDBLK");
  Pair(out, "  8", "0");
}

/// The walk over the blocks to define, deepest first, without recursion: a library's nesting may be as
/// deep as it has blocks.
class BlockWalk {
 public:
  explicit BlockWalk(const BlockLibrary& library) : library_(library) {}

  void Define(const std::string& root) {
    if (known_.contains(Windows1252UpperCase(root))) return;
    Start(root);
    while (!open_.empty()) Continue();
  }

  DrawingBlocks Release() { return std::move(blocks_); }

 private:
  /// A block whose definition is being gathered: its entities before `next` are in `entities`.
  struct Open {
    std::string name;
    const LibraryDefinition* library;
    std::size_t next = 0;
    std::string entities;
    std::vector<std::string> leftOut;
  };
  /// A name met: the name the drawing defines it by, and whether its definition is complete.
  struct Known {
    std::string name;
    bool complete = false;
  };

  void Start(const std::string& name) {
    Known& known = known_[Windows1252UpperCase(name)];
    known.name = name;
    const LibraryDefinition* definition = library_.FindBlock(name);
    if (definition == nullptr) {
      blocks_.blocks.push_back({name, 0, 0, 0, false, PlaceholderEntities()});
      blocks_.placeholders.push_back(name);
      NoteLayer(kPlaceholderLayer);
      known.complete = true;
      return;
    }
    open_.push_back({name, definition, 0, {}, definition->leftOutKinds});
  }

  /// Takes the next entity of the innermost open block, or completes it.
  void Continue() {
    Open& block = open_.back();
    if (block.next == block.library->entities.size()) return Complete();
    const LibraryEntity& entity = block.library->entities[block.next];
    if (entity.insertedBlock.empty()) {
      block.entities += entity.lines;
      ++block.next;
      return;
    }
    const auto known = known_.find(Windows1252UpperCase(entity.insertedBlock));
    if (known == known_.end()) return Start(entity.insertedBlock);  // defined first, then inserted
    ++block.next;
    if (!known->second.complete) {  // the block would hold itself
      const std::string cut = "INSERT de " + entity.insertedBlock;
      if (std::find(block.leftOut.begin(), block.leftOut.end(), cut) == block.leftOut.end())
        block.leftOut.push_back(cut);
      return;
    }
    StringLines lines;
    EntityLines out(lines);
    Pair(out, "  0", "INSERT");
    Pair(out, "  2", known->second.name);
    out.Flush();
    block.entities += lines.text;
    block.entities += entity.lines;
  }

  void Complete() {
    Open block = std::move(open_.back());
    open_.pop_back();
    const LibraryDefinition& library = *block.library;
    for (const std::string& layer : library.layers) NoteLayer(layer);
    for (const std::string& linetype : library.linetypes) NoteLinetype(linetype);
    if (!block.leftOut.empty()) blocks_.leftOut.push_back({block.name, std::move(block.leftOut)});
    known_[Windows1252UpperCase(block.name)].complete = true;
    blocks_.blocks.push_back({std::move(block.name), library.baseX, library.baseY, library.baseZ, library.hasAttributes,
                              std::move(block.entities)});
  }

  void NoteLayer(std::string_view layer) {
    std::vector<std::string>& layers = blocks_.layers;
    if (std::find(layers.begin(), layers.end(), layer) == layers.end()) layers.emplace_back(layer);
  }

  void NoteLinetype(const std::string& name) {
    std::vector<Linetype>& linetypes = blocks_.linetypes;
    const std::string upper = Windows1252UpperCase(name);
    const bool noted = std::any_of(linetypes.begin(), linetypes.end(), [&](const Linetype& known) {
      return Windows1252UpperCase(known.name) == upper;
    });
    if (noted) return;
    const Linetype* definition = library_.FindLinetype(name);
    linetypes.push_back(definition != nullptr ? *definition : SolidLinetype(name));
  }

  const BlockLibrary& library_;
  std::unordered_map<std::string, Known> known_;  // by the name in capitals
  std::vector<Open> open_;                        // the innermost last
  DrawingBlocks blocks_;
};

}  // namespace

DrawingBlocks BlocksOfDrawing(std::span<const std::string> usedNames, const BlockLibrary& library) {
  BlockWalk walk(library);
  for (const std::string& name : usedNames) walk.Define(std::string(TrimTrailingBlanks(name)));
  DrawingBlocks blocks = walk.Release();
  for (const DrawingBlock& block : blocks.blocks) AddReach(block, blocks.reach);
  return blocks;
}

void WriteBlocksSection(EntityLines& out, const DrawingBlocks& blocks) {
  if (blocks.blocks.empty()) return;
  Pair(out, "  0", "SECTION");
  Pair(out, "  2", "BLOCKS");
  for (const DrawingBlock& block : blocks.blocks) WriteBlock(out, block);
  Pair(out, "  0", "ENDSEC");
}
