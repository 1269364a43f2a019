#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dxf/drawing_tables.h"
#include "model/text_input.h"

// A drawing of the user's own symbols, read for the blocks a TXT inserts: each block definition with its
// entities converted to Release 12 as our drawing writes them, names and texts in Windows-1252.

/// One entity of a library block, converted to Release 12.
struct LibraryEntity {
  /// For an INSERT: the block it inserts. Its (0, INSERT) and (2, name) groups are left to the writer
  /// of the blocks, which names the block as the drawing defines it.
  std::string insertedBlock;
  /// Its group lines, each ended by CR LF: from its (0, NAME) on, but for an INSERT, whose groups
  /// after its name they are. A POLYLINE's vertices and SEQEND are in them.
  std::string lines;
};

/// What one block definition of the library brings to the drawing.
struct LibraryDefinition {
  std::string name;                        ///< as the library spells it
  double baseX = 0, baseY = 0, baseZ = 0;  ///< its base point (10, 20, 30)
  std::vector<LibraryEntity> entities;     ///< in the library's order
  std::vector<std::string> layers;         ///< the layers its entities are on, in order of first use
  std::vector<std::string> linetypes;      ///< the linetypes they name, in order of first use, but
                                           ///< BYLAYER, BYBLOCK and CONTINUOUS
  std::vector<std::string> leftOutKinds;   ///< the kinds of entity not copied, in order of first meeting
  bool hasAttributes = false;              ///< an ATTDEF is among its entities
};

/// The block definitions and linetypes of a library drawing. Block and linetype names are found as CAD
/// programs find them, without regard to case; of two definitions of one name, the first counts.
class BlockLibrary {
 public:
  void AddBlock(LibraryDefinition block);
  void AddLinetype(Linetype linetype);

  /// The definition of the block `name`; none when the library defines no such block.
  const LibraryDefinition* FindBlock(std::string_view name) const;
  /// The library's LTYPE entry of `name`; none when its table has none.
  const Linetype* FindLinetype(std::string_view name) const;

 private:
  std::vector<LibraryDefinition> blocks_;
  std::vector<Linetype> linetypes_;
  std::unordered_map<std::string, std::size_t> blockByName_;     // by the name in capitals
  std::unordered_map<std::string, std::size_t> linetypeByName_;  // by the name in capitals
};

/// The LTYPE entry of a solid line named `name`: for a linetype that an entity names and the library's
/// table lacks.
Linetype SolidLinetype(std::string name);

/// Reads a library drawing of any version from Release 12 to 2018 from its first line: the HEADER's
/// $ACADVER and $DWGCODEPAGE say how its strings are decoded, the TABLES give its linetypes and the BLOCKS its block
/// definitions. A file that is not a DXF of text fails with 9 on its first line, one whose first pair
/// does not open a section fails with 9 there, and one cut inside an entity with 62.
BlockLibrary ReadBlockLibrary(TextInput& dxf);
