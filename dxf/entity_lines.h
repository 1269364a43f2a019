#pragma once

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>

#include "model/failure.h"
#include "model/text_output.h"

/// The lines of one entity, or of one table entry, gathered and handed to the output in one piece: the one
/// way group lines are written.
class EntityLines {
 public:
  explicit EntityLines(LineOutput& out) : out_(out) {}

  void Line(std::string_view line) {
    if (used_ + line.size() + 2 > buffer_.size()) {
      Flush();
      if (line.size() + 2 > buffer_.size()) {
        out_.WriteLine(line);
        return;
      }
    }
    if (!line.empty()) std::memcpy(buffer_.data() + used_, line.data(), line.size());
    used_ += line.size();
    buffer_[used_++] = '\r';
    buffer_[used_++] = '\n';
  }

  /// Lines already ended by CR LF, after those gathered so far.
  void Lines(std::string_view lines) {
    Flush();
    if (!lines.empty()) out_.WriteLines(lines);
  }

  void Flush() {
    if (used_ > 0) out_.WriteLines(std::string_view(buffer_.data(), used_));
    used_ = 0;
  }

 private:
  LineOutput& out_;
  std::array<char, 512> buffer_;
  std::size_t used_ = 0;
};

/// One group: its code line, then its value line.
inline void Pair(EntityLines& out, std::string_view code, std::string_view value) {
  out.Line(code);
  out.Line(value);
}

/// A whole number right-aligned in `width` places, as Release 12 writes its codes and whole values.
inline std::string RightAligned(int value, std::size_t width) {
  std::array<char, 16> digits;
  const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
  const auto length = static_cast<std::size_t>(end - digits.data());
  std::string text(length < width ? width - length : 0, ' ');
  text.append(digits.data(), length);
  return text;
}

/// The code line of a group: "  8", " 10", "210".
inline std::string GroupCodeText(int code) { return RightAligned(code, 3); }

/// The value line of a whole number: "     0", "   256".
inline std::string WholeValueText(int value) { return RightAligned(value, 6); }

/// A value past the range of a double (a label or grid line beyond it) would write "inf": overflow (6).
inline double Finite(double value) {
  if (!std::isfinite(value)) throw Failure(kOverflow);
  return value;
}
