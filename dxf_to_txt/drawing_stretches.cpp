/*
 * Walks the drawing pair by pair in a growing buffer and cuts it where one entity ends and the
 * next begins. Next loops: ReadPair looks at the pair at scan_, ReadMore fetches bytes when that
 * pair is not whole yet, and Take moves place_ along and opens or closes stretches. CloseStretch
 * leaves a finished stretch in ready_, which Next hands out before it reads another pair, so a
 * stretch waiting there is not overwritten. Positions such as scan_ and openBegin_ count from the
 * buffer's start and move with it.
 */
#include "dxf_to_txt/drawing_stretches.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "dxf/drawing_reader.h"
#include "dxf/pair_reader.h"
#include "model/failure.h"
#include "model/fields.h"

namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kVersionVariable = "$ACADVER";
constexpr std::size_t kBlock = 64;

}  // namespace

StretchCutter::StretchCutter(TextInput& dxf, std::size_t stretchBytes, std::size_t pieceBytes,
                             std::size_t longestStretch)
    : dxf_(dxf), stretchBytes_(stretchBytes), pieceBytes_(pieceBytes), longestStretch_(longestStretch) {}

std::optional<DrawingStretch> StretchCutter::Next() {
  while (true) {
    if (ready_) {
      // Moving from an optional leaves it engaged, so without the reset the next call would return
      // an emptied stretch.
      std::optional<DrawingStretch> stretch = std::move(ready_);
      ready_.reset();
      return stretch;
    }
    if (finished_) return std::nullopt;
    Pair pair;
    switch (ReadPair(pair)) {
      case PairRead::Whole:
        // Only a whole pair moves scan_; after NeedMore the same pair is read again from its code
        // line.
        scan_ = pair.end;
        Take(pair);
        break;
      case PairRead::NeedMore:
        ReadMore();
        break;
      case PairRead::End:
        // The last stretch is closed here but returned on the next turn, as ready_ is tested
        // before finished_.
        CloseStretch(used_);
        finished_ = true;
        break;
    }
  }
}

std::uint64_t StretchCutter::LineEndsOfBlock(std::size_t block) const {
  const char* data = buffer_.get();
  // A full block can be loaded at once; the tail is taken byte by byte because the bytes from
  // used_ on are not filled yet.
  if (block + kBlock <= used_) return LineEndBitsOf64(data + block);
  std::uint64_t bits = 0;
  for (std::size_t at = block; at < used_; ++at) {
    if (data[at] == '\r' || data[at] == '\n') bits |= std::uint64_t{1} << (at - block);
  }
  return bits;
}

std::size_t StretchCutter::LineEndFrom(std::size_t from) {
  // As the file's own reading does: the line ends of 64 bytes at a time kept as bits, so that a short
  // line costs a count of trailing zeros.
  std::size_t block = from & ~(kBlock - 1);
  std::uint64_t ahead = 0;
  while (block < used_) {
    if (block != maskBlock_) {
      maskBlock_ = block;
      lineEnds_ = LineEndsOfBlock(block);
    }
    // Drops the line ends before `from`: for from = 70 the block is 64, and the shift by 6 clears
    // bits 0 to 5.
    ahead = from > block ? lineEnds_ & (~std::uint64_t{0} << (from - block)) : lineEnds_;
    if (ahead != 0) return block + static_cast<std::size_t>(std::countr_zero(ahead));
    block += kBlock;
  }
  return used_;
}

bool StretchCutter::WholeLineAt(std::size_t from, std::size_t& stop, std::size_t& next) {
  stop = LineEndFrom(from);
  if (stop == used_) {
    next = used_;
    return exhausted_;  // a last line needs no line end
  }
  const char* data = buffer_.get();
  if (data[stop] == '\n') {
    next = stop + 1;
    return true;
  }
  if (stop + 1 == used_) {
    next = used_;
    return exhausted_;  // whether an LF follows the CR is not known yet
  }
  next = data[stop + 1] == '\n' ? stop + 2 : stop + 1;
  return true;
}

StretchCutter::PairRead StretchCutter::ReadPair(Pair& pair) {
  if (scan_ == used_) return exhausted_ ? PairRead::End : PairRead::NeedMore;
  const char* data = buffer_.get();
  std::size_t codeStop = 0;
  std::size_t codeNext = 0;
  if (!WholeLineAt(scan_, codeStop, codeNext)) return PairRead::NeedMore;
  std::string_view codeLine(data + scan_, codeStop - scan_);
  // The mark is dropped only at file offset 0; left on, it would be part of the first group code.
  if (bufferOffset_ + static_cast<std::int64_t>(scan_) == 0 && codeLine.starts_with(kUtf8ByteOrderMark)) {
    codeLine.remove_prefix(kUtf8ByteOrderMark.size());
  }
  pair.code = GroupCodeOf(codeLine);
  pair.begin = scan_;
  pair.codeEnd = codeNext;
  if (codeNext == used_ && exhausted_) {
    // The code line is the file's last: a code 0 there ends the entity before it, any other fails.
    if (pair.code != 0) throw Failure(kInputPastEnd);
    pair.value = {};
    pair.end = codeNext;
    return PairRead::Whole;
  }
  std::size_t valueStop = 0;
  std::size_t valueNext = 0;
  if (!WholeLineAt(codeNext, valueStop, valueNext)) return PairRead::NeedMore;
  // The value is a view into the buffer, so it has to be used before ReadMore may replace that
  // buffer.
  pair.value = std::string_view(data + codeNext, valueStop - codeNext);
  pair.end = valueNext;
  return PairRead::Whole;
}

void StretchCutter::ReadMore() {
  if (used_ == capacity_) {
    // No room left: a new buffer, with what is still wanted of this one moved to its start. The
    // stretches already cut keep the old one.
    const std::size_t keep = open_ ? openBegin_ : scan_;
    const std::size_t wanted = used_ - keep;
    if (wanted >= longestStretch_) throw Failure(kOutOfMemory);
    // Twice the kept bytes leaves room to read even when they exceed a piece: with pieces of 1000
    // and 1500 kept, the new buffer holds 3000.
    const std::size_t capacity = std::max(pieceBytes_, 2 * wanted);
    std::shared_ptr<char[]> buffer(new char[capacity]);
    if (wanted > 0) std::memcpy(buffer.get(), buffer_.get() + keep, wanted);
    buffer_ = std::move(buffer);
    capacity_ = capacity;
    // Every position shifts down by `keep`, and bufferOffset_ rises by it, so the file offset of
    // scan_ stays the same.
    bufferOffset_ += static_cast<std::int64_t>(keep);
    used_ = wanted;
    scan_ -= keep;
    if (open_) openBegin_ -= keep;
  }
  // New bytes go in from used_ on, past the end of any stretch already cut from this buffer, so
  // those stretches do not change.
  const std::size_t count = dxf_.ReadBytesAt(nextOffset_, buffer_.get() + used_, capacity_ - used_);
  nextOffset_ += static_cast<std::int64_t>(count);
  used_ += count;
  if (count == 0) exhausted_ = true;
  // The cached bits may describe a block that has since gained bytes or moved. No block starts at
  // this value, so the next search computes them afresh.
  maskBlock_ = ~std::size_t{0};
}

void StretchCutter::Take(const Pair& pair) {
  switch (place_) {
    case Place::Between:
      TakeBetweenEntities(pair);
      return;
    case Place::InEntity:
      // An entity's groups run to the next code 0; the VERTEX or ATTRIB entities after a POLYLINE or
      // an INSERT belong to it.
      if (pair.code == 0 && (chainedName_.empty() || !NamesEntity(pair.value, chainedName_))) {
        place_ = Place::Between;
        TakeBetweenEntities(pair);
      }
      return;
    case Place::AfterSection: {
      if (pair.code != 2) {
        place_ = Place::Between;
        TakeBetweenEntities(pair);
        return;
      }
      const std::string_view name = TrimTrailingBlanks(pair.value);
      place_ = IsDefinitionSection(name) ? Place::InDefinitionSection : Place::Between;
      header_ = name == "HEADER";
      versionNext_ = false;
      return;
    }
    case Place::InDefinitionSection:
      TakeInDefinitionSection(pair);
      return;
    case Place::InBlock:
      if (pair.code == 0 && (NamesEntity(pair.value, "ENDBLK") || NamesEntity(pair.value, "EOF"))) {
        place_ = Place::Between;
        TakeBetweenEntities(pair);
      }
      return;
  }
}

void StretchCutter::TakeInDefinitionSection(const Pair& pair) {
  if (pair.code == 0 && (NamesEntity(pair.value, "ENDSEC") || NamesEntity(pair.value, "EOF"))) {
    place_ = Place::Between;
    TakeBetweenEntities(pair);
    return;
  }
  if (!header_) return;
  if (pair.code == 9) {
    versionNext_ = TrimBlanks(pair.value) == kVersionVariable;
  } else if (versionNext_ && pair.code == 1) {
    // The encoding changes only inside a section, and the (0, SECTION) pair closed any open
    // stretch, so one encoding holds for a whole stretch.
    encoding_ = EncodingOfVersion(pair.value);
    versionNext_ = false;
  }
}

void StretchCutter::TakeBetweenEntities(const Pair& pair) {
  if (pair.code != 0) return;  // a pair of no entity, passed over by the reading wherever it is
  const std::string_view name = TrimTrailingBlanks(pair.value);
  if (name == "EOF" || name == "SECTION" || name == "BLOCK") {
    // Ending at codeEnd keeps the "0" line and leaves the name out, so the stretch closes its last
    // entity without showing the section, block or EOF.
    CloseStretch(pair.codeEnd);
    if (name == "EOF") finished_ = true;
    place_ = name == "SECTION" ? Place::AfterSection : Place::InBlock;
    return;
  }
  // The size is tested only where an entity starts: with stretchBytes_ 100 and entities at 0, 90
  // and 130, the cut comes at 130. The "0" line there belongs to both stretches, ending one and
  // starting the other.
  if (open_ && pair.begin - openBegin_ >= stretchBytes_) CloseStretch(pair.codeEnd);
  if (!open_) {
    open_ = true;
    openBegin_ = pair.begin;
    openEncoding_ = encoding_;
  }
  place_ = Place::InEntity;
  chainedName_ = name == "POLYLINE" ? "VERTEX" : name == "INSERT" ? "ATTRIB" : "";
}

void StretchCutter::CloseStretch(std::size_t end) {
  // With nothing open, as when one section directly follows another, no empty stretch is made.
  if (!open_) return;
  open_ = false;
  ready_ = DrawingStretch{buffer_, openBegin_, end, openEncoding_};
}
