#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>

#include "dxf/drawing_structure.h"
#include "dxf/dxf_text.h"
#include "model/ordered_work.h"
#include "model/read_buffers.h"
#include "model/text_input.h"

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

/// How a drawing is cut for listing by several threads, and by how many.
struct StretchPlan {
  std::size_t stretchBytes = std::size_t{1} << 18;
  std::size_t readBytes = std::size_t{1} << 16;       // read past a cut's stop at a time, at least
  std::size_t longestStretch = std::size_t{64} << 20;  // beyond it, the drawing is not cut
  std::size_t threads = ThreadsOfThisMachine(ThreadedJob::Listing);
  std::size_t chunkBytes = std::size_t{1} << 20;  // the file is cut from every multiple of it at once
  std::size_t cutters = ThreadsOfThisMachine(ThreadedJob::Cutting);
};

/// Cuts a drawing into stretches of about `stretchBytes` each (one entity may make a stretch longer),
/// following the walk of the drawing's reading pair by pair without reading any entity's values: the
/// sections and blocks the reading passes over are passed over here too, and a HEADER's $ACADVER gives
/// the encoding of the stretches after it. Reads the file through `TextInput::ReadBytesAt`, so that the
/// lines of `dxf` stay where they are, and several cutters may read it at once.
///
/// A cutter starts at the drawing's start, or at a guess (`EnterNear`): a pair somewhere in the file
/// taken to start an entity between entities, in the encoding of the drawing's start. A guess is right
/// when the cutter from the start stops there (`StopAt`) between entities; the guessing cutter then
/// cut exactly the stretches the other would have cut from there, once given its encoding (`Confirm`).
class StretchCutter {
 public:
  /// Reads into `buffers` where they are large enough, and into buffers of its own otherwise.
  StretchCutter(TextInput& dxf, const StretchPlan& plan, ReadBuffers* buffers = nullptr);

  /// Makes this cutter a guess: it starts at the first line at or past the file offset `from` (above
  /// 0) and before `until` that is a code 0 whose value may start an entity (`MayStartEntity`), and
  /// stops as `StopAt(until)`. False where no line there is one, or where finding it would read a
  /// chunk's length past `until`. A guess stops for good where it would leave the entities
  /// ((0, SECTION), (0, BLOCK)) or runs a chunk's length past `until`.
  bool EnterNear(std::int64_t from, std::int64_t until);
  /// Makes a guess whose start proved right the cutter of the drawing from there, its stretches in
  /// `encoding`, the encoding of the stretches before it.
  void Confirm(DxfEncoding encoding);

  /// Stops before the first pair of code 0 at or past the file offset `until` that may start an
  /// entity, wherever the walk is, closing the stretch before it; a stopped cutter goes on from there
  /// after a further `StopAt`.
  void StopAt(std::int64_t until);

  /// The next stretch in file order; none once stopped or once the drawing has ended (the end of the
  /// file or its (0, EOF) pair). Fails with 62 where the file is empty or ends inside a pair that the
  /// reading would fail on too, and with out of memory (7) where a stretch would be longer than
  /// `longestStretch` or its bytes cannot be held.
  std::optional<DrawingStretch> Next();

  bool stopped() const { return stopped_; }
  /// The file offset of the pair stopped at.
  std::int64_t stop() const { return stop_; }
  /// The reading takes the pair stopped at between entities (and not in a block or a section passed
  /// over, or after a section's start).
  bool StoppedBetweenEntities() const { return stoppedBetween_; }
  /// The file offset a guess started at.
  std::int64_t entry() const { return entry_; }
  /// A guess that stopped for good before its stop: its walk left the entities, or ran too far.
  bool GaveUp() const { return gaveUp_; }
  /// The encoding of the strings where the cutter is.
  DxfEncoding encoding() const { return structure_.encoding(); }

 private:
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
  /// In an entity: cuts at the pairs of code 0 that the buffer's whole blocks hold, up to one that ends a
  /// stretch or leaves the entities; then `scan_` is at the start of a pair where that stopped.
  PairRead CutEntityPairs();
  /// Cuts at the pairs the buffer holds whole, up to one that ends a stretch or the drawing.
  PairRead CutWholePairs();
  /// Looks for a guess's first pair from the line start `scan_` on.
  PairRead FindEntry(bool& found);
  /// The line that starts at `start`: where it stops and where the next one starts.
  LineRead ReadLine(std::size_t start, std::size_t& stop, std::size_t& next);
  /// Prepares `ReadLine` for the lines from `start` on.
  void StartLinesAt(std::size_t start);
  std::uint64_t LineEndsOfBlock(std::size_t block) const;
  /// Reads more, unless the cutter is a guess that has read as far as it may: it then gives up (false).
  bool ReadMoreOrGiveUp();
  void ReadMore();
  /// True, with the walk stopped, where `pair` is the pair to stop before.
  bool StopsAt(const Pair& pair);
  void Follow(const Pair& pair);
  void StartEntity(const Pair& pair);
  void CloseStretch(std::size_t end);
  std::int64_t FileOffset(std::size_t at) const { return bufferOffset_ + static_cast<std::int64_t>(at); }

  TextInput& dxf_;
  ReadBuffers* buffers_;
  std::size_t stretchBytes_;
  std::size_t readBytes_;
  std::size_t longestStretch_;

  std::shared_ptr<char[]> buffer_;
  std::size_t capacity_ = 0;
  std::size_t used_ = 0;
  std::size_t scan_ = 0;           // where the next pair starts
  std::int64_t bufferOffset_ = 0;  // the file offset of the buffer's first byte
  std::int64_t nextOffset_ = 0;    // the file offset of the next byte to read
  bool exhausted_ = false;
  std::size_t maskBlock_ = 0;   // the 64-byte block of the buffer whose line ends are being taken
  std::uint64_t lineEnds_ = 0;  // those not yet taken

  DrawingStructure structure_{DxfEncoding::Windows1252};

  bool open_ = false;  // a stretch has started and not yet ended
  std::size_t openBegin_ = 0;
  DxfEncoding openEncoding_ = DxfEncoding::Windows1252;
  std::optional<DrawingStretch> ready_;
  bool finished_ = false;

  std::int64_t until_ = std::numeric_limits<std::int64_t>::max();
  bool stopped_ = false;
  std::int64_t stop_ = 0;
  bool stoppedBetween_ = false;
  bool guessing_ = false;
  std::int64_t entry_ = 0;
  std::int64_t giveUpAt_ = std::numeric_limits<std::int64_t>::max();  // a guess that would read this far gives up
  bool gaveUp_ = false;
};

