// The block library's reading on arbitrary bytes, and the blocks of a drawing that inserts a few names
// from it. Every input is read to its end or fails with a code that arbitrary input may lead to (6, 9,
// 62). Each block is defined once, after every block it inserts, its entities start with their (0, NAME)
// and its INSERTs name only blocks defined before it; the BLOCKS section is whole; the input is unchanged.
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "dxf/block_library.h"
#include "dxf/drawing_blocks.h"
#include "fuzz/fuzz_support.h"
#include "model/string_lines.h"
#include "model/text_encoding.h"
#include "model/text_input.h"

namespace {

/// The names a TXT of the fuzzed drawing inserts: a few a library may well define, in both cases.
const std::vector<std::string> kUsedNames = {"ARBOL", "pozo", "A", "B", "BASE", "base", ""};

/// Checks the order of the definitions: an INSERT in a block names a block defined before it.
void CheckDefinitions(const DrawingBlocks& blocks) {
  std::set<std::string> defined;
  for (const DrawingBlock& block : blocks.blocks) {
    const std::string upper = Windows1252UpperCase(block.name);
    if (!defined.insert(upper).second) FuzzFault("a block defined twice: " + block.name);
    if (!block.entities.empty() && !block.entities.starts_with("  0\r\n")) FuzzFault("groups of no entity");
    constexpr std::string_view kInsert = "  0\r\nINSERT\r\n  2\r\n";
    for (std::size_t at = block.entities.find(kInsert); at != std::string::npos;
         at = block.entities.find(kInsert, at + 1)) {
      const std::size_t name = at + kInsert.size();
      const std::string inserted = block.entities.substr(name, block.entities.find("\r\n", name) - name);
      if (!defined.contains(Windows1252UpperCase(inserted)) || Windows1252UpperCase(inserted) == upper) {
        FuzzFault("an INSERT of a block not defined before it: " + inserted);
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static MemoryFile file("SIMBOLOS.DXF");
  const std::string_view bytes = AsText(data, size);
  file.Assign(bytes);
  try {
    TextInput input(file.AsConversionFile().stream.value());
    const DrawingBlocks blocks = BlocksOfDrawing(kUsedNames, ReadBlockLibrary(input));
    CheckDefinitions(blocks);
    StringLines out;
    EntityLines lines(out);
    WriteBlocksSection(lines, blocks);
    lines.Flush();
    if (!out.text.empty() && !out.text.ends_with("ENDSEC\r\n")) FuzzFault("the BLOCKS section is not whole");
  } catch (const Failure& failure) {
    if (failure.code() != kOverflow && failure.code() != kSubscriptOutOfRange && failure.code() != kInputPastEnd) {
      FuzzFault("an unexpected failure: " + std::to_string(failure.code()));
    }
  }
  if (file.Bytes() != bytes) FuzzFault("reading changed the library");
  return 0;
}
