#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/file_system.h"

/// A descriptor its owner keeps open, such as a standard stream; a text file made from it works on a
/// duplicate, so closing the file leaves the stream open.
struct StreamDescriptor {
  int descriptor;
};

/// Bytes in memory to be read as a file is: a stretch of a larger one, read on its own.
struct BytesInMemory {
  std::string_view bytes;
};

/// Where the DXF writer and the TXT row writers put their lines; each line gets CR LF.
class LineOutput {
 public:
  virtual void WriteLine(std::string_view line) = 0;
  /// Several lines at once, each already ended by CR LF; the same as writing them one by one.
  virtual void WriteLines(std::string_view lines);

 protected:
  ~LineOutput() = default;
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
  /// Copies up to `size` bytes of the file from `offset` bytes after where reading starts into `into`,
  /// leaving the reading of lines where it is; gives how many, 0 at or past the end. Several threads may
  /// call it at once, while no other member is called.
  std::size_t ReadBytesAt(std::int64_t offset, char* into, std::size_t size) const;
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
};

/// One of a conversion's two files as its caller gives it: a name, or a stream the caller has open.
struct ConversionFile {
  std::string name;                        ///< the file's name; for a stream, what the messages call it
  std::optional<StreamDescriptor> stream;  ///< read or written instead of a file of that name
};

/// A text file written line by line through a buffer. Every write, flush and close is checked, and
/// its failures are thrown as failures of the output.
class TextOutput final : public LineOutput {
 public:
  /// Truncate and Append write the named file in place. Replace leaves an existing file as it is until
  /// `Close`: the lines go to a new file in its folder, which takes the name on `Close` (a name that
  /// is a symbolic link keeps leading to it); a device or a FIFO is written directly.
  enum class Mode { Truncate, Append, Replace };

  TextOutput(const std::string& name, Mode mode);
  /// Writes to the stream where it stands, as Replace writes a device.
  explicit TextOutput(StreamDescriptor stream);
  /// Writes to the file's stream, or replaces the file of its name (Replace).
  explicit TextOutput(const ConversionFile& file);
  TextOutput(const TextOutput&) = delete;
  TextOutput& operator=(const TextOutput&) = delete;
  ~TextOutput();

  void WriteLine(std::string_view line) override;
  void WriteLines(std::string_view lines) override;
  /// True when the file is a new one that replaces (or becomes) the named file only when complete, so
  /// that what is written to it is seen by no one until then.
  bool ReplacesWhenComplete() const { return file_.way != Replacement::Way::InPlace; }
  /// Where the program's temporary files for this output go: the folder of a new file, on the same
  /// disk as the output; the system's temporary folder for a stream or a device.
  std::string FolderForTemporaries() const;
  /// Drops everything written so far, to write the file again from its start; only for an output that
  /// `ReplacesWhenComplete`, which no one has seen yet.
  void StartAgain();
  /// Writes what is buffered, closes the file (a replacing output is then sent to disk and takes its
  /// name) and gives its size as it is now: the length of a named regular file, the bytes written to a
  /// stream or anything else. A failure of any step is thrown.
  std::int64_t Close();
  /// Closes, reporting nothing, for a run that failed or stopped. A replacing output or a stream is
  /// abandoned: nothing more is written and its new file is removed. Truncate and Append keep what
  /// they can write.
  void CloseQuietly() noexcept;

 private:
  void Append(std::string_view bytes);
  void Flush();
  /// Has the system start writing to disk what was written since it last did, once that is a few
  /// megabytes, without waiting for it.
  void StartSendingToDisk();
  /// Sets room aside in a large file for `bytes` more, and more after them.
  void MakeRoomFor(std::int64_t bytes);
  /// Gives back what room was set aside past the end of the file, of `size` bytes.
  void GiveBackRoom(std::int64_t size);

  Replacement file_;
  bool abandonedOnFailure_ = false;
  bool stream_ = false;
  std::int64_t written_ = 0;
  bool settingRoomAside_ = true;  // until it fails, or the file is not one that began empty
  bool roomAsked_ = false;
  std::int64_t roomUpTo_ = 0;
  std::int64_t sentUpTo_ = 0;
  std::vector<char> buffer_;
  std::size_t used_ = 0;
};

/// The file with the blanks around its name removed: conversions use the names they are given so.
ConversionFile Trimmed(const ConversionFile& file);

/// The output file as a conversion writes it: `Trimmed`, and a stream when its name stands for a
/// descriptor the program has open (/dev/stdout, /dev/stderr, /dev/fd/N, /proc/self/fd/N), so that it is
/// written where that descriptor stands (appended to when it was opened to append) and never replaced.
ConversionFile OutputFile(const ConversionFile& file);

/// The files one conversion has open, and the names its messages give them; closing all of them is
/// one step of every way out.
struct OpenFiles {
  std::optional<TextInput> input;
  std::optional<TextOutput> output;
  std::string inputName;
  std::string outputName;

  /// Names and opens the conversion's input.
  void OpenInput(const ConversionFile& file);
  /// Names and opens the conversion's output, as a replacing output.
  void OpenOutput(const ConversionFile& file);
  /// Completes the output and closes every open file; gives the output's size as `TextOutput::Close`
  /// gives it (0 without one). A failure to complete the output is thrown after both are closed.
  std::int64_t CloseAll();
  /// Closes every open file and ignores any failure; a replacing output is abandoned.
  void CloseAllQuietly() noexcept;
};
