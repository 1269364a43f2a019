#pragma once

#include <array>
#include <cmath>
#include <cstring>
#include <string_view>

#include "model/failure.h"
#include "model/text_output.h"

/// The lines of one entity, or of one table entry, gathered and handed to the output in one piece.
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

  void Flush() {
    if (used_ > 0) out_.WriteLines(std::string_view(buffer_.data(), used_));
    used_ = 0;
  }

 private:
  LineOutput& out_;
  std::array<char, 512> buffer_;
  std::size_t used_ = 0;
};

/// One group code line and its value line.
inline void Pair(EntityLines& out, std::string_view code, std::string_view value) {
  out.Line(code);
  out.Line(value);
}

/// A value past the range of a double (a label or grid line beyond it) would write "inf": overflow (6).
inline double Finite(double value) {
  if (!std::isfinite(value)) throw Failure(kOverflow);
  return value;
}
