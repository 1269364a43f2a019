#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "dxf/dxf_text.h"
#include "model/text_files.h"

/// A stretch of a drawing that can be read on its own as if it were a whole drawing, with the same
/// entities coming out: it starts on a (0, NAME) pair that the reading of the whole drawing meets
/// between entities, outside any section it passes over; it holds entities and the pairs between them,
/// never the start of a section or a block nor (0, EOF); and it ends with the code line of the next
/// pair met between entities, which ends its last entity as the end of a file would, or with the file.
struct DrawingStretch {
  std::shared_ptr<const char[]> buffer;  // shared with the stretches cut from the same reading
  std::size_t begin = 0;
  std::size_t end = 0;
  DxfEncoding encoding = DxfEncoding::Windows1252;  // the strings' encoding where the stretch starts

  std::string_view bytes() const { return std::string_view(buffer.get() + begin, end - begin); }
};

/// Cuts a drawing into stretches of about `stretchBytes` each (one entity may make a stretch longer),
/// following the walk of the drawing's reading pair by pair without reading any entity's values: the
/// sections and blocks the reading passes over are passed over here too, and a HEADER's $ACADVER gives
/// the encoding of the stretches after it. Reads the file in pieces of `pieceBytes` through
/// `TextInput::ReadBytesAt`, so that the lines of `dxf` stay where they are.
class StretchCutter {
 public:
  StretchCutter(TextInput& dxf, std::size_t stretchBytes, std::size_t pieceBytes, std::size_t longestStretch);

  /// The next stretch in file order; none once the drawing has ended (the end of the file or its (0, EOF)
  /// pair). Fails with 62 where the file ends inside a pair that the reading would fail on too, and with
  /// out of memory (7) where a stretch would be longer than `longestStretch`.
  std::optional<DrawingStretch> Next();

 private:
  /// Where the reading's walk is: between entities, in one, after (0, SECTION), or passing over.
  enum class Place { Between, InEntity, AfterSection, InDefinitionSection, InBlock };

  struct Pair {
    int code = 0;
    std::string_view value;
    std::size_t begin = 0;    // where its code line starts
    std::size_t codeEnd = 0;  // where its value line starts
    std::size_t end = 0;      // where the next pair starts
  };

  enum class PairRead { Whole, NeedMore, End };
  enum class LineRead { Whole, NeedMore };

  /// Reads the pair that starts at `scan_`.
  PairRead ReadPair(Pair& pair);
  /// In an entity: takes the pairs of code 0 that the buffer's whole blocks hold, up to one that ends a
  /// stretch or leaves the entities; then `scan_` is at the start of a pair where that stopped.
  PairRead TakeEntityPairs();
  /// Takes the pairs the buffer holds whole, up to one that ends a stretch or the drawing.
  PairRead TakeWholePairs();
  /// The line that starts at `start`: where it stops and where the next one starts.
  LineRead ReadLine(std::size_t start, std::size_t& stop, std::size_t& next);
  std::uint64_t LineEndsOfBlock(std::size_t block) const;
  void ReadMore();
  void Take(const Pair& pair);
  void TakeBetweenEntities(const Pair& pair);
  void TakeInDefinitionSection(const Pair& pair);
  void CloseStretch(std::size_t end);

  TextInput& dxf_;
  std::size_t stretchBytes_;
  std::size_t pieceBytes_;
  std::size_t longestStretch_;

  std::shared_ptr<char[]> buffer_;
  std::size_t capacity_ = 0;
  std::size_t used_ = 0;
  std::size_t scan_ = 0;             // where the next pair starts
  std::int64_t bufferOffset_ = 0;    // the file offset of the buffer's first byte
  std::int64_t nextOffset_ = 0;      // the file offset of the next byte to read
  bool exhausted_ = false;
  std::size_t maskBlock_ = 0;  // the 64-byte block of the buffer whose line ends are being taken
  std::uint64_t lineEnds_ = 0;  // those not yet taken

  Place place_ = Place::Between;
  std::string_view chainedName_;  // VERTEX after a POLYLINE, ATTRIB after an INSERT
  bool header_ = false;
  bool versionNext_ = false;
  DxfEncoding encoding_ = DxfEncoding::Windows1252;

  bool open_ = false;  // a stretch has started and not yet ended
  std::size_t openBegin_ = 0;
  DxfEncoding openEncoding_ = DxfEncoding::Windows1252;
  std::optional<DrawingStretch> ready_;
  bool finished_ = false;
};
