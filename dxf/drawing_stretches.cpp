#include "dxf/drawing_stretches.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <memory>
#include <new>

#include "dxf/pair_reader.h"
#include "model/failure.h"
#include "model/fields.h"
#include "model/line_ends.h"


namespace {

constexpr std::size_t kBlock = 64;

/// The line from `start` to the line end at `end`, without the CR of a CR LF.
std::string_view LineBefore(const char* data, std::size_t start, std::size_t end) {
  const std::size_t stop = data[end] == '\n' && end > start && data[end - 1] == '\r' ? end - 1 : end;
  return std::string_view(data + start, stop - start);
}

/// A buffer of `capacity` bytes for the stretches being cut; one that cannot be had fails as a stretch
/// too long to hold does, since the reading whole then tells where memory ran out.
std::shared_ptr<char[]> StretchBuffer(std::size_t capacity) {
  try {
    return std::shared_ptr<char[]>(new char[capacity]);
  } catch (const std::bad_alloc&) {
    throw Failure(kOutOfMemory);
  }
}

/// Bit i is the parity of the bits 0 to i of `bits`.
std::uint64_t PrefixParity(std::uint64_t bits) {
  for (int shift = 1; shift < 64; shift *= 2) bits ^= bits << shift;
  return bits;
}

}  // namespace

StretchCutter::StretchCutter(TextInput& dxf, const StretchPlan& plan, ReadBuffers* buffers)
    : dxf_(dxf),
      buffers_(buffers),
      stretchBytes_(plan.stretchBytes),
      readBytes_(plan.readBytes),
      longestStretch_(plan.longestStretch) {}

bool StretchCutter::EnterNear(std::int64_t from, std::int64_t until) {
  guessing_ = true;
  until_ = until;
  // A guess whose walk goes on for a chunk past its stop has most likely taken values for codes.
  giveUpAt_ = until + (until - from) + static_cast<std::int64_t>(readBytes_);
  // Read from the byte before `from`: the first line end from there is where the first line at or
  // past `from` starts.
  bufferOffset_ = nextOffset_ = from - 1;
  while (true) {
    StartLinesAt(0);
    std::size_t stop = 0;
    if (ReadLine(0, stop, scan_) == LineRead::Whole) break;
    if (!ReadMoreOrGiveUp()) return false;
  }
  bool found = false;
  while (FindEntry(found) == PairRead::NeedMore) {
    if (!ReadMoreOrGiveUp()) return false;
  }
  entry_ = FileOffset(scan_);
  return found;
}

void StretchCutter::Confirm(DxfEncoding encoding) {
  guessing_ = false;
  giveUpAt_ = std::numeric_limits<std::int64_t>::max();
  structure_.DecodeFrom(encoding);
  openEncoding_ = encoding;
}

void StretchCutter::StopAt(std::int64_t until) {
  until_ = until;
  stopped_ = false;
}

std::optional<DrawingStretch> StretchCutter::Next() {
  while (true) {
    if (ready_) {
      std::optional<DrawingStretch> stretch = std::move(ready_);
      ready_.reset();
      return stretch;
    }
    if (finished_ || stopped_) return std::nullopt;
    switch (CutWholePairs()) {
      case PairRead::Whole:
        break;
      case PairRead::NeedMore:
        ReadMoreOrGiveUp();
        break;
      case PairRead::End:
        if (FileOffset(used_) == 0) throw Failure(kInputPastEnd);  // the reading fails on an empty file
        CloseStretch(used_);
        finished_ = true;
        break;
    }
  }
}

std::uint64_t StretchCutter::LineEndsOfBlock(std::size_t block) const {
  // The byte that ends each line: an LF, or a CR that no LF follows; a CR on the buffer's last byte
  // counts, and its reader tells whether the file goes on after it.
  const char* data = buffer_.get();
  ByteClasses bits;
  if (block + kBlock <= used_) {
    bits = ByteClassesOf64(data + block);
  } else {
    for (std::size_t at = block; at < used_; ++at) {
      bits.lf |= std::uint64_t{data[at] == '\n'} << (at - block);
      bits.cr |= std::uint64_t{data[at] == '\r'} << (at - block);
    }
  }
  return LineEndsOf(bits, block + kBlock < used_ && data[block + kBlock] == '\n');
}

StretchCutter::LineRead StretchCutter::ReadLine(std::size_t start, std::size_t& stop, std::size_t& next) {
  // The ends of lines are taken in order from the bits of one block at a time, so that a short line
  // costs a count of trailing zeros.
  while (lineEnds_ == 0) {
    maskBlock_ += kBlock;
    if (maskBlock_ >= used_) {
      if (!exhausted_) return LineRead::NeedMore;
      stop = next = used_;  // a last line needs no line end
      return LineRead::Whole;
    }
    lineEnds_ = LineEndsOfBlock(maskBlock_);
  }
  const std::size_t end = maskBlock_ + static_cast<std::size_t>(std::countr_zero(lineEnds_));
  const char* data = buffer_.get();
  if (end + 1 == used_ && data[end] == '\r' && !exhausted_) return LineRead::NeedMore;  // an LF may follow
  lineEnds_ &= lineEnds_ - 1;
  next = end + 1;
  stop = data[end] == '\n' && end > start && data[end - 1] == '\r' ? end - 1 : end;
  return LineRead::Whole;
}

void StretchCutter::StartLinesAt(std::size_t start) {
  maskBlock_ = start & ~(kBlock - 1);
  lineEnds_ = LineEndsOfBlock(maskBlock_) & (~std::uint64_t{0} << (start - maskBlock_));
}

StretchCutter::PairRead StretchCutter::FindEntry(bool& found) {
  // Line by line: a code 0 and a name that may start an entity are rarely more than a few lines on.
  while (FileOffset(scan_) < until_) {
    StartLinesAt(scan_);
    const char* data = buffer_.get();
    std::size_t codeStop = 0;
    std::size_t codeNext = 0;
    if (ReadLine(scan_, codeStop, codeNext) == LineRead::NeedMore) return PairRead::NeedMore;
    if (codeNext == used_ && exhausted_) break;  // the file's last line starts no pair
    if (GroupCodeOf(std::string_view(data + scan_, codeStop - scan_)) == 0) {
      std::size_t valueStop = 0;
      std::size_t valueNext = 0;
      if (ReadLine(codeNext, valueStop, valueNext) == LineRead::NeedMore) return PairRead::NeedMore;
      if (MayStartEntity(std::string_view(data + codeNext, valueStop - codeNext))) {
        found = true;
        return PairRead::Whole;
      }
    }
    scan_ = codeNext;
  }
  return PairRead::Whole;
}

StretchCutter::PairRead StretchCutter::ReadPair(Pair& pair) {
  StartLinesAt(scan_);
  const char* data = buffer_.get();
  std::size_t codeStop = 0;
  std::size_t codeNext = 0;
  if (ReadLine(scan_, codeStop, codeNext) == LineRead::NeedMore) return PairRead::NeedMore;
  std::string_view codeLine(data + scan_, codeStop - scan_);
  if (FileOffset(scan_) == 0) codeLine = WithoutByteOrderMark(codeLine);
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
  if (ReadLine(codeNext, valueStop, valueNext) == LineRead::NeedMore) return PairRead::NeedMore;
  pair.value = std::string_view(data + codeNext, valueStop - codeNext);
  pair.end = valueNext;
  return PairRead::Whole;
}

StretchCutter::PairRead StretchCutter::CutEntityPairs() {
  // Whole blocks of 64 bytes at a time: the line ends are counted to tell code lines from value lines,
  // and only a 0 with a blank or a line end (or a block's edge) on both sides can make a code 0. Each
  // such code line is read as a pair.
  const char* data = buffer_.get();
  std::size_t block = scan_ & ~(kBlock - 1);
  std::uint64_t ahead = ~std::uint64_t{0} << (scan_ - block);
  bool valueLine = false;             // the line going on where `ahead` starts holds a value
  std::size_t codeLineStart = scan_;  // the start of the last code line passed
  while (block + kBlock < used_) {
    const ByteClasses classes = ByteClassesOf64(data + block);
    const std::uint64_t ends = LineEndsOf(classes, data[block + kBlock] == '\n');
    const std::uint64_t around = classes.lf | classes.cr | classes.blank;
    const std::uint64_t zeros =
        classes.zero & ((around >> 1) | (std::uint64_t{1} << (kBlock - 1))) & ((around << 1) | 1);
    std::uint64_t endsAhead = ends & ahead;
    std::uint64_t parity = PrefixParity(endsAhead);
    std::uint64_t codeZeros = zeros & ahead & ~(valueLine ? ~(parity << 1) : parity << 1);
    while (codeZeros != 0) {
      const std::uint64_t endsBefore = endsAhead & ((std::uint64_t{1} << std::countr_zero(codeZeros)) - 1);
      scan_ = endsBefore != 0 ? block + kBlock - static_cast<std::size_t>(std::countl_zero(endsBefore))
                              : codeLineStart;
      Pair pair;
      const std::uint64_t endsAfter = endsAhead & ((~std::uint64_t{0} << std::countr_zero(codeZeros)) << 1);
      if ((endsAfter & (endsAfter - 1)) != 0) {  // two line ends or more
        // The pair ends inside the block: its two line ends are the next two bits.
        const std::size_t codeEnd = block + static_cast<std::size_t>(std::countr_zero(endsAfter));
        const std::size_t valueEnd = block + static_cast<std::size_t>(std::countr_zero(endsAfter & (endsAfter - 1)));
        pair.begin = scan_;
        pair.codeEnd = codeEnd + 1;
        pair.end = valueEnd + 1;
        pair.code = GroupCodeOf(LineBefore(data, scan_, codeEnd));
        pair.value = LineBefore(data, pair.codeEnd, valueEnd);
      } else if (ReadPair(pair) == PairRead::NeedMore) {
        return PairRead::NeedMore;
      }
      if (StopsAt(pair)) return PairRead::Whole;
      scan_ = pair.end;
      if (pair.code == 0) {
        Follow(pair);
        if (!structure_.InEntity() || ready_ || finished_) return PairRead::Whole;
      }
      codeLineStart = scan_;
      valueLine = false;
      if (scan_ >= block + kBlock) break;
      ahead = ~std::uint64_t{0} << (scan_ - block);
      endsAhead = ends & ahead;
      parity = PrefixParity(endsAhead);
      codeZeros = zeros & ahead & ~(parity << 1);
    }
    if (scan_ >= block + kBlock) {
      block = scan_ & ~(kBlock - 1);
      ahead = ~std::uint64_t{0} << (scan_ - block);
      continue;
    }
    // The ends after which a code line starts: those that leave an even count behind them.
    if (const std::uint64_t codeEnds = endsAhead & (valueLine ? parity : ~parity)) {
      codeLineStart = block + kBlock - static_cast<std::size_t>(std::countl_zero(codeEnds));
    }
    valueLine ^= (parity >> (kBlock - 1)) != 0;  // an odd count of line ends ahead
    block += kBlock;
    ahead = ~std::uint64_t{0};
  }
  scan_ = codeLineStart;
  return PairRead::Whole;
}

StretchCutter::PairRead StretchCutter::CutWholePairs() {
  while (true) {
    if (structure_.InEntity()) {
      if (CutEntityPairs() == PairRead::NeedMore) return PairRead::NeedMore;
      if (ready_ || finished_ || stopped_) return PairRead::Whole;
    }
    if (scan_ == used_) return exhausted_ ? PairRead::End : PairRead::NeedMore;
    Pair pair;
    if (ReadPair(pair) == PairRead::NeedMore) return PairRead::NeedMore;
    if (StopsAt(pair)) return PairRead::Whole;
    scan_ = pair.end;
    Follow(pair);
    if (ready_ || finished_) return PairRead::Whole;
  }
}

bool StretchCutter::ReadMoreOrGiveUp() {
  // A guess inside a long line would otherwise read to its end, and so would the guess of every
  // chunk after it that the line crosses.
  if (FileOffset(used_) >= giveUpAt_) {
    gaveUp_ = finished_ = true;
    return false;
  }
  ReadMore();
  return true;
}

void StretchCutter::ReadMore() {
  if (used_ == capacity_) {
    // No room left: a new buffer, with what is still wanted of this one moved to its start. The
    // stretches already cut keep the old one.
    const std::size_t keep = open_ ? openBegin_ : scan_;
    const std::size_t wanted = used_ - keep;
    if (wanted >= longestStretch_) throw Failure(kOutOfMemory);
    // Room for the walk to its stop, read at once, and a piece past it for the pair it stops at.
    const auto toStop = static_cast<std::size_t>(
        std::clamp<std::int64_t>(until_ - FileOffset(keep), 0, static_cast<std::int64_t>(longestStretch_)));
    std::size_t capacity = std::max(2 * wanted, toStop + readBytes_);
    std::shared_ptr<char[]> buffer;
    if (buffers_ != nullptr && capacity <= buffers_->size()) {
      buffer = buffers_->Lend();
      capacity = buffers_->size();
    } else {
      buffer = StretchBuffer(capacity);
    }
    if (wanted > 0) std::memcpy(buffer.get(), buffer_.get() + keep, wanted);
    buffer_ = std::move(buffer);
    capacity_ = capacity;
    bufferOffset_ += static_cast<std::int64_t>(keep);
    used_ = wanted;
    scan_ -= keep;
    if (open_) openBegin_ -= keep;
  }
  const std::size_t count = dxf_.ReadBytesAt(nextOffset_, buffer_.get() + used_, capacity_ - used_);
  nextOffset_ += static_cast<std::int64_t>(count);
  used_ += count;
  if (count == 0) exhausted_ = true;
}

bool StretchCutter::StopsAt(const Pair& pair) {
  if (pair.code != 0 || FileOffset(pair.begin) < until_ || !MayStartEntity(pair.value)) return false;
  stopped_ = true;
  stop_ = FileOffset(pair.begin);
  stoppedBetween_ = structure_.AmongEntities();
  CloseStretch(pair.codeEnd);
  return true;
}

void StretchCutter::Follow(const Pair& pair) {
  switch (structure_.Follow(pair.code, pair.value)) {
    case DrawingStructure::Step::Nothing:
      return;
    case DrawingStructure::Step::EntityStarts:
      StartEntity(pair);
      return;
    case DrawingStructure::Step::PassingOver:
      if (guessing_) {
        // Where guesses go wrong: one in the blocks' section takes its blocks' entities for the
        // drawing's, one past a HEADER does not know the encoding it leaves. The cut from the start
        // goes through sections and blocks instead.
        gaveUp_ = finished_ = true;
        return;
      }
      CloseStretch(pair.codeEnd);
      return;
    case DrawingStructure::Step::DrawingEnds:
      CloseStretch(pair.codeEnd);
      finished_ = true;
      return;
  }
}

void StretchCutter::StartEntity(const Pair& pair) {
  if (open_ && pair.begin - openBegin_ >= stretchBytes_) CloseStretch(pair.codeEnd);
  if (!open_) {
    open_ = true;
    openBegin_ = pair.begin;
    openEncoding_ = structure_.encoding();
  }
}

void StretchCutter::CloseStretch(std::size_t end) {
  if (!open_) return;
  if (end - openBegin_ > longestStretch_) throw Failure(kOutOfMemory);
  open_ = false;
  ready_ = DrawingStretch{buffer_, openBegin_, end, openEncoding_};
}
