#pragma once

#include <span>
#include <string>
#include <vector>

#include "dxf/block_library.h"
#include "dxf/drawing_box.h"
#include "dxf/entity_lines.h"

/// The kinds of entity that one library block loses in the drawing, in order of first meeting.
struct LeftOutOfBlock {
  std::string block;
  std::vector<std::string> kinds;
};

/// One block as the drawing defines it.
struct DrawingBlock {
  std::string name;
  double baseX = 0, baseY = 0, baseZ = 0;
  bool hasAttributes = false;
  std::string entities;  ///< its entities' group lines, each ended by CR LF
};

/// The blocks a drawing defines, and what its tables need for them.
struct DrawingBlocks {
  std::vector<DrawingBlock> blocks;  ///< in the order they are defined
  /// The layers the blocks' entities are on, in order of first use; for the LAYER table.
  std::vector<std::string> layers;
  /// The linetypes the blocks' entities name, for the LTYPE table: the library's, or a solid line where
  /// the library's table has none.
  std::vector<Linetype> linetypes;
  std::vector<std::string> placeholders;  ///< the blocks drawn as the placeholder, in the order defined
  std::vector<LeftOutOfBlock> leftOut;    ///< the library blocks that lose entities, in the order defined
  /// How far the blocks reach from their base points: every coordinate of their entities, the extent of
  /// their circles and arcs; an insert of a block lies within its insertion point and this box about it.
  DrawingBox reach;
};

/// The blocks of a drawing whose TXT inserts `usedNames` (in order of first use): each of them and each
/// block they insert in turn, once (names compared without regard to case, as CAD programs compare them;
/// the first spelling names the definition), a block inserted inside another defined before it. A block
/// the library defines is copied; any other is the placeholder: a circle of radius 0.5 about the base
/// point with a "+" of two lines through it, on layer 0 in the colour BYBLOCK, so that the insert's
/// layer colours it. An INSERT that would make a block hold itself is left out of it.
DrawingBlocks BlocksOfDrawing(std::span<const std::string> usedNames, const BlockLibrary& library);

/// The BLOCKS section with the definition of every block; nothing when there is none.
void WriteBlocksSection(EntityLines& out, const DrawingBlocks& blocks);
