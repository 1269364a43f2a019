#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/conversion_file.h"
#include "model/file_system.h"

/// Where the DXF writer and the TXT row writers put their lines; each line gets CR LF.
class LineOutput {
 public:
  virtual void WriteLine(std::string_view line) = 0;
  /// Several lines at once, each already ended by CR LF; the same as writing them one by one.
  virtual void WriteLines(std::string_view lines);

 protected:
  ~LineOutput() = default;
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
