/*
 * Checks what BlocksOfDrawing picks from a block library for a list of block names. Block and
 * LibraryDrawing write a small DXF as text, ReadLibrary parses it from memory, and BlocksOfDrawing
 * returns the definitions, nested ones before those that insert them, with the layers and
 * linetypes they use, the placeholders for names the library lacks and the inserts it left out.
 * The order of these lists matters, so the tests compare whole vectors. The last test checks how
 * WriteBlocksSection writes an empty result.
 */
#include "dxf/drawing_blocks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dxf/block_library.h"
#include "model/string_lines.h"
#include "model/text_input.h"
#include "tests/support/test_support.h"

namespace {

/// A library drawing of Release 12 whose BLOCKS hold `blocks` (each from its (0, BLOCK) to its ENDBLK)
/// and whose LTYPE table holds `linetypes`.
std::string LibraryDrawing(const std::vector<std::string>& blocks, const std::vector<std::string>& linetypes = {}) {
  // The LTYPE table is left open here, so that the linetypes appended next fall inside it before
  // ENDTAB closes it.
  std::string drawing = CrLfLines({"  0", "SECTION", "  2", "HEADER", "  9", "$ACADVER", "  1", "AC1009", "  0",
                                   "ENDSEC", "  0", "SECTION", "  2", "TABLES", "  0", "TABLE", "  2", "LTYPE"});
  for (const std::string& linetype : linetypes) drawing += linetype;
  drawing += CrLfLines({"  0", "ENDTAB", "  0", "ENDSEC", "  0", "SECTION", "  2", "BLOCKS"});
  for (const std::string& block : blocks) drawing += block;
  return drawing + CrLfLines({"  0", "ENDSEC", "  0", "EOF"});
}

/// A block named `name` holding a LINE on `layer` with `linetype` (none when empty) and INSERTs of `inserted`.
std::string Block(const std::string& name, const std::vector<std::string>& inserted, const std::string& layer = "0",
                  const std::string& linetype = "") {
  // The layer pair stands last because a pair belongs to the entity opened before it: a linetype
  // added next must still fall on the LINE, before the first INSERT opens another entity.
  std::string block =
      CrLfLines({"  0", "BLOCK", "  2", name, " 10", "0", " 20", "0", " 30", "0", "  0", "LINE", "  8", layer});
  if (!linetype.empty()) block += CrLfLines({"  6", linetype});
  for (const std::string& other : inserted) block += CrLfLines({"  0", "INSERT", "  8", "0", "  2", other});
  return block + CrLfLines({"  0", "ENDBLK"});
}

BlockLibrary ReadLibrary(const std::string& drawing) {
  TextInput input(BytesInMemory{drawing});
  return ReadBlockLibrary(input);
}

std::vector<std::string> NamesOf(const DrawingBlocks& blocks) {
  std::vector<std::string> names;
  for (const DrawingBlock& block : blocks.blocks) names.push_back(block.name);
  return names;
}

std::vector<std::string> LinetypeNamesOf(const DrawingBlocks& blocks) {
  std::vector<std::string> names;
  for (const Linetype& linetype : blocks.linetypes) names.push_back(linetype.name);
  return names;
}

TEST(DrawingBlocks, NamesMatchWithoutRegardToCaseAndTheFirstSpellingNamesTheDefinition) {
  // The literals are split after \xF1 and \xD1 because a hex escape takes in every hex digit that
  // follows: the "a" of "al" would join it and give a value too large for a char.
  const BlockLibrary library = ReadLibrary(LibraryDrawing({Block("Se\xF1"
                                                                 "al",
                                                                 {}),
                                                           Block("BASE", {"se\xF1"
                                                                          "al",
                                                                          "SE\xD1"
                                                                          "AL"}),
                                                           Block("SE\xD1"
                                                                 "AL",
                                                                 {"BASE"})}));
  // Three names ask for two definitions: BASE and base are one block, and its insert has already
  // brought in the block that the third name asks for.
  const DrawingBlocks blocks = BlocksOfDrawing(std::vector<std::string>{"BASE", "base",
                                                                        "SE\xD1"
                                                                        "AL"},
                                               library);

  // The first definition of a name counts: SEÑAL's own, which would insert BASE, never is.
  EXPECT_EQ(NamesOf(blocks), (std::vector<std::string>{"se\xF1"
                                                       "al",
                                                       "BASE"}));
  EXPECT_TRUE(blocks.placeholders.empty());
  // Both inserts of the nested block name it as the drawing defines it.
  const std::string& base = blocks.blocks[1].entities;
  EXPECT_EQ(base.find("  2\r\nSE\xD1"
                      "AL\r\n"),
            std::string::npos);
  // The first and the last match differ only if there are at least two; with one match, or none at
  // all, both searches give the same position and the check fails.
  EXPECT_NE(base.find("  0\r\nINSERT\r\n  2\r\nse\xF1"
                      "al\r\n"),
            base.rfind("  0\r\nINSERT\r\n  2\r\nse\xF1"
                       "al\r\n"));
}

// The walk goes from A into B, and from B into C and back to A, which is still being defined. That
// last insert is dropped, which leaves the order C, B, A.
TEST(DrawingBlocks, ABlockThatWouldHoldItselfLosesThatInsertAndIsNamed) {
  const BlockLibrary library = ReadLibrary(LibraryDrawing({Block("A", {"B"}), Block("B", {"C", "A"}), Block("C", {})}));
  const DrawingBlocks blocks = BlocksOfDrawing(std::vector<std::string>{"A"}, library);

  EXPECT_EQ(NamesOf(blocks), (std::vector<std::string>{"C", "B", "A"}));
  EXPECT_EQ(blocks.blocks[1].entities.find("  2\r\nA\r\n"), std::string::npos);
  ASSERT_EQ(blocks.leftOut.size(), 1u);
  EXPECT_EQ(blocks.leftOut[0].block, "B");
  EXPECT_EQ(blocks.leftOut[0].kinds, std::vector<std::string>{"INSERT de A"});
}

/// The name of the block at `level` of a nesting.
std::string Nested(int level) {
  std::string name = "N";
  name += std::to_string(level);
  return name;
}

TEST(DrawingBlocks, AnInsertOfNoBlockIsLeftOutAndNamed) {
  // The library is a temporary that ends with this statement, so the result may not refer to
  // anything inside it.
  const DrawingBlocks blocks =
      BlocksOfDrawing(std::vector<std::string>{"A"}, ReadLibrary(LibraryDrawing({Block("A", {""})})));

  ASSERT_EQ(blocks.blocks.size(), 1u);
  EXPECT_EQ(blocks.blocks[0].entities.find("INSERT"), std::string::npos);
  // Only the insert goes. The LINE before it stays, and the entities start there, without the
  // BLOCK pair of the definition.
  EXPECT_TRUE(blocks.blocks[0].entities.starts_with("  0\r\nLINE\r\n"));
  ASSERT_EQ(blocks.leftOut.size(), 1u);
  EXPECT_EQ(blocks.leftOut[0].kinds, std::vector<std::string>{"INSERT"});
}

TEST(DrawingBlocks, ANestingAsDeepAsTheLibraryIsDefinedInnermostFirst) {
  // Deeper than a walk that called itself for each level could go on a thread's stack.
  constexpr int kDepth = 100000;
  std::vector<std::string> chain;
  for (int level = 0; level < kDepth; ++level) {
    chain.push_back(Block(Nested(level), {Nested(level + 1)}));
  }
  // The last block of the chain, N99999, inserts N100000, which the library lacks. That one is
  // defined as a placeholder, hence one block more than kDepth, and comes first as the innermost.
  const DrawingBlocks blocks = BlocksOfDrawing(std::vector<std::string>{"N0"}, ReadLibrary(LibraryDrawing(chain)));

  ASSERT_EQ(blocks.blocks.size(), std::size_t{kDepth + 1});
  EXPECT_EQ(blocks.blocks.front().name, Nested(kDepth));
  EXPECT_EQ(blocks.placeholders, std::vector<std::string>{Nested(kDepth)});
  EXPECT_EQ(blocks.blocks.back().name, "N0");
}

TEST(DrawingBlocks, TablesGetTheLayersInOrderOfFirstUseAndTheLinetypesTheyLack) {
  // Group 73 counts the two elements in the groups 49, a dash of 0.5 and a gap of 0.25, and group
  // 40 is their total length, 0.75.
  const std::string dashed = CrLfLines({"  0", "LTYPE", "  2", "DASHED", " 70", "0", "  3", "__ __", " 72", "65", " 73",
                                        "2", " 40", "0.75", " 49", "0.5", " 49", "-0.25"});
  const BlockLibrary library =
      ReadLibrary(LibraryDrawing({Block("A", {}, "AGUA", "dashed"), Block("B", {"A"}, "0", "BYLAYER"),
                                  Block("C", {}, "LUZ", "PUNTOS"), Block("D", {}, "AGUA", "Continuous")},
                                 {dashed}));
  // C gives LUZ; B first brings in A with AGUA and then adds its own 0; FALTA adds no layer and D
  // repeats AGUA. PUNTOS is not in the table and gets an empty pattern, dashed takes the table's
  // spelling, and BYLAYER and Continuous are not listed.
  const DrawingBlocks blocks = BlocksOfDrawing(std::vector<std::string>{"C", "B", "FALTA", "D"}, library);

  EXPECT_EQ(blocks.layers, (std::vector<std::string>{"LUZ", "AGUA", "0"}));
  EXPECT_EQ(LinetypeNamesOf(blocks), (std::vector<std::string>{"PUNTOS", "DASHED"}));
  EXPECT_EQ(blocks.linetypes[0].pattern, std::vector<double>{});
  EXPECT_EQ(blocks.linetypes[1].description, "__ __");
  EXPECT_EQ(blocks.linetypes[1].pattern, (std::vector<double>{0.5, -0.25}));
  EXPECT_EQ(blocks.placeholders, std::vector<std::string>{"FALTA"});
}

TEST(DrawingBlocks, TheNamesAndTextsOfALibraryInACodePageAreWrittenInWindows1252) {
  // A Cyrillic layer and text, and a "ñ" that Windows-1252 has, in the library's code page 1251.
  const BlockLibrary library = ReadLibrary(
      CrLfLines({"  0", "SECTION",   "  2", "HEADER", "  9", "$ACADVER", "  1", "AC1015",        "  9", "$DWGCODEPAGE",
                 "  3", "ANSI_1251", "  0", "ENDSEC", "  0", "SECTION",  "  2", "BLOCKS",        "  0", "BLOCK",
                 "  2", "A",         "  0", "TEXT",   "  8", "\xC6\xC5", "  1", "\xC6 \\U+00F1", "  0", "ENDBLK",
                 "  0", "ENDSEC",    "  0", "EOF"}));
  const DrawingBlocks blocks = BlocksOfDrawing(std::vector<std::string>{"A"}, library);

  ASSERT_EQ(blocks.blocks.size(), 1u);
  // In a name each character that Windows-1252 lacks becomes one underscore, so two Cyrillic
  // letters give two. In a text it becomes an escape, while an escape that Windows-1252 can hold
  // is decoded to its byte, here F1.
  EXPECT_EQ(blocks.blocks[0].entities, CrLfLines({"  0", "TEXT", "  8", "__", "  1", "\\U+0416 \xF1"}));
  EXPECT_EQ(blocks.layers, std::vector<std::string>{"__"});
}

TEST(DrawingBlocks, TheBlocksSectionIsLeftOutWithoutBlocks) {
  StringLines out;
  EntityLines lines(out);
  WriteBlocksSection(lines, BlocksOfDrawing(std::vector<std::string>{}, BlockLibrary()));
  lines.Flush();
  EXPECT_EQ(out.text, "");
}

}  // namespace
