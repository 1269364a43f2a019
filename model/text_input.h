#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/conversion_file.h"

/// Bytes in memory to be read as a file is: a stretch of a larger one, read on its own.
struct BytesInMemory {
  std::string_view bytes;
};

/// Bytes of a file where they lie, mapped into memory: they take memory only as they are looked at, and
/// the mapping lasts as long as `bytes` is held.
struct MappedBytes {
  std::shared_ptr<const char[]> bytes;
  std::size_t size = 0;

  std::string_view view() const { return std::string_view(bytes.get(), size); }
};

/// A line too long to be copied cheaply, where it lies: the file's bytes from an offset on, mapped, and
/// where among them the first CR or LF looked for is (their size when none follows).
struct MappedLine {
  MappedBytes mapped;
  std::size_t stop = 0;
};

/// A text file read line by line. A line ends at CR LF, a lone CR or a lone LF; the last line
/// needs no terminator. Failures are thrown as `Failure`. What is not a regular file (a pipe, a
/// terminal, a device) is first read to its end into a file without a name, so that every input has
/// a size and can be read again.
class TextInput {
 public:
  explicit TextInput(const std::string& name);
  /// Reads what the stream still has to give.
  explicit TextInput(StreamDescriptor stream);
  /// Reads the bytes where they are, which outlast it, as the whole of a file. It has no lines before
  /// it to count (`LineNumber` gives 0) and cannot be rewound.
  explicit TextInput(BytesInMemory memory);
  TextInput(const TextInput&) = delete;
  TextInput& operator=(const TextInput&) = delete;
  ~TextInput();

  /// The next line, without its terminator; valid until the next `ReadLine`. At the end: 62.
  std::string_view ReadLine() {
    // Inline for the common case: the line ends among the known line ends of the current block,
    // with nothing of a CR left to skip, and the LF after its CR (if any) in the buffer too.
    if (!crBeforeBegin_ && (begin_ & ~(kBlock - 1)) == maskBlock_) {
      const std::uint64_t ahead = lineEnds_ & (~std::uint64_t{0} << (begin_ & (kBlock - 1)));
      const char* data = CurrentBytes();
      const std::size_t stop = maskBlock_ + static_cast<std::size_t>(std::countr_zero(ahead));
      if (ahead != 0 && (data[stop] == '\n' || (stop + 1 < end_ && data[stop + 1] == '\n'))) {
        const std::string_view line(data + begin_, stop - begin_);
        begin_ = stop + (data[stop] == '\n' ? 1 : 2);
        lineBuffer_ = current_;
        return line;
      }
    }
    return ReadLineFromAnyBuffer();
  }
  /// True once no byte remains after the line just read.
  bool AtEnd() { return (crBeforeBegin_ || begin_ == end_) && AtEndOfBuffers(); }
  /// Length of the file in bytes, taken when it was opened.
  std::int64_t Size() const { return size_; }
  /// The number of the line read last, counting the lines passed over; while a line is being read, and
  /// when reading it failed, the number of that line (past the end: one more than the file has).
  /// Counted from the file when asked, for a report; 0 when nothing was read or it cannot be counted.
  std::int64_t LineNumber() const;
  /// Goes back to where reading started, to read the file again from its first line.
  void Rewind();
  /// Where the line `ReadLine` gives next begins, counted from where reading started; for `ReadFrom`.
  std::int64_t Position() const { return bufferStart_ + static_cast<std::int64_t>(begin_) - start_; }
  /// Goes back (or on) to a place `Position` gave, to read again from the line that begins there.
  void ReadFrom(std::int64_t position);
  /// The bytes already read from the file from `position` (counted as for `Position`) to the end of what
  /// is in memory: those lines need no reading of their own. Empty when `position` lies outside it; valid
  /// until the next `ReadLine`.
  std::string_view BufferedFrom(std::int64_t position) const {
    const std::int64_t at = start_ + position - bufferStart_;
    if (at < 0 || at > static_cast<std::int64_t>(end_)) return {};
    return std::string_view(CurrentBytes() + at, end_ - static_cast<std::size_t>(at));
  }
  /// Copies up to `size` bytes of the file from `offset` bytes after where reading starts into `into`,
  /// leaving the reading of lines where it is; gives how many, 0 at or past the end. Several threads may
  /// call it at once, while no other member is called.
  std::size_t ReadBytesAt(std::int64_t offset, char* into, std::size_t size) const;
  /// The bytes of the file from `offset` (counted as for `ReadBytesAt`) to the end it had when opened,
  /// mapped into memory, for a line too long to be copied cheaply, and the first CR or LF among them at or
  /// after `searchFrom`; none when they cannot be mapped (no room for them, a file system that maps no
  /// files, bytes given in memory), to be read instead. A long line is looked over more than once (the
  /// look before a conversion, then the conversion): the last mapping is kept for the next call, and the
  /// stretches found to hold no line end are not searched again. Safe from any thread, as `ReadBytesAt`.
  std::optional<MappedLine> MapLine(std::int64_t offset, std::size_t searchFrom) const;
  void Close();

 private:
  void StartReading();
  bool Fill();
  void SkipLfAfterCr();
  std::size_t NextLineEnd();
  void ConsumeLineEnd(std::size_t stop);

  std::string_view ReadLineFromAnyBuffer();
  /// How many bytes the file holds from the end of the current buffer to its next CR or LF, or to its end.
  std::size_t BytesToNextLineEnd();
  std::optional<MappedBytes> MappingFrom(std::int64_t at) const;
  std::size_t FirstCrOrLfMapped(const MappedBytes& mapped, std::int64_t at, std::size_t searchFrom) const;
  bool AtEndOfBuffers();
  const char* CurrentBytes() const { return memory_ != nullptr ? memory_ : buffers_[current_].data(); }

  static constexpr std::size_t kBlock = 64;
  static constexpr std::size_t kNoBlock = ~std::size_t{0};

  int fd_ = -1;
  std::int64_t size_ = 0;
  std::int64_t start_ = 0;        // the offset reading starts at
  std::int64_t nextOffset_ = 0;   // the offset of the next byte to read
  std::int64_t bufferStart_ = 0;  // the offset of the first byte of the current buffer
  // Two buffers read in turn, so that refilling never overwrites the line last handed out.
  std::vector<char> buffers_[2];
  const char* memory_ = nullptr;  // the bytes of an input in memory, read where they are
  int current_ = 0;
  int lineBuffer_ = -1;  // the buffer holding the line last handed out, if it is in one
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  std::size_t maskBlock_ = kNoBlock;  // the 64-byte block of the current buffer that `lineEnds_` describes
  std::uint64_t lineEnds_ = 0;
  bool crBeforeBegin_ = false;  // the last line ended at a CR whose LF, if any, is not yet skipped
  bool exhausted_ = false;
  bool reading_ = false;  // a line is being read, in more than one piece
  std::string line_;

  // What `MapLine` keeps for the next call: its last mapping, from `mappedFrom_`, and for each stretch of
  // the file searched, where it begins and where its first CR or LF is.
  mutable std::mutex mappedMutex_;
  mutable std::shared_ptr<const char[]> mapped_;
  mutable std::int64_t mappedFrom_ = 0;
  mutable std::map<std::int64_t, std::int64_t> searchedStretches_;
};
