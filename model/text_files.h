#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
/// needs no terminator. Failures are thrown as `Failure`.
class TextInput {
 public:
  explicit TextInput(const std::string& name);
  TextInput(const TextInput&) = delete;
  TextInput& operator=(const TextInput&) = delete;
  ~TextInput();

  /// The next line, without its terminator; valid until the next `ReadLine`. At the end: 62.
  std::string_view ReadLine() {
    // Inline for the common case: the line ends among the known line ends of the current block,
    // with nothing of a CR left to skip, and the LF after its CR (if any) in the buffer too.
    if (!crBeforeBegin_ && (begin_ & ~(kBlock - 1)) == maskBlock_) {
      const std::uint64_t ahead = lineEnds_ & (~std::uint64_t{0} << (begin_ & (kBlock - 1)));
      const char* data = buffers_[current_].data();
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
  void Close();

 private:
  bool Fill();
  void SkipLfAfterCr();
  std::size_t NextLineEnd();
  void ConsumeLineEnd(std::size_t stop);

  std::string_view ReadLineFromAnyBuffer();
  bool AtEndOfBuffers();

  static constexpr std::size_t kBlock = 64;
  static constexpr std::size_t kNoBlock = ~std::size_t{0};

  int fd_ = -1;
  std::int64_t size_ = 0;
  // Two buffers read in turn, so that refilling never overwrites the line last handed out.
  std::vector<char> buffers_[2];
  int current_ = 0;
  int lineBuffer_ = -1;  // the buffer holding the line last handed out, if it is in one
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  std::size_t maskBlock_ = kNoBlock;  // the 64-byte block of the current buffer that `lineEnds_` describes
  std::uint64_t lineEnds_ = 0;
  bool crBeforeBegin_ = false;  // the last line ended at a CR whose LF, if any, is not yet skipped
  bool exhausted_ = false;
  std::string line_;
};

/// A text file written line by line through a buffer. Every write, flush and close is checked.
class TextOutput final : public LineOutput {
 public:
  enum class Mode { Truncate, Append };

  TextOutput(const std::string& name, Mode mode);
  TextOutput(const TextOutput&) = delete;
  TextOutput& operator=(const TextOutput&) = delete;
  ~TextOutput();

  void WriteLine(std::string_view line) override;
  void WriteLines(std::string_view lines) override;
  /// Appends the bytes of the file `name`, as they stand, after what was written so far.
  void AppendFile(const std::string& name);
  /// Writes what is buffered and closes the file; a failure of either is thrown.
  void Close();
  /// Writes what it can of the buffer and closes, reporting nothing: for a run that is already failing.
  void CloseQuietly() noexcept;

 private:
  void Append(std::string_view bytes);
  void Flush();
  void CopyFrom(int input);

  int fd_ = -1;
  std::vector<char> buffer_;
  std::size_t used_ = 0;
};

/// The files one conversion has open; closing all of them is one step of every way out.
struct OpenFiles {
  std::optional<TextInput> input;
  std::optional<TextOutput> output;

  /// Closes every open file; a failure to complete the output is thrown after both are closed.
  void CloseAll();
  /// Closes every open file, keeping what was written, and ignores any failure.
  void CloseAllQuietly() noexcept;
};
