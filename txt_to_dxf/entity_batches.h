#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/ordered_work.h"
#include "model/string_lines.h"
#include "model/text_files.h"

/// Writes to `out`, after everything handed to `work` before it, the text that `make` gives on another
/// thread (or, with `here`, on the thread that awaits its turn).
template <typename Make>
void HandText(OrderedWork& work, TextOutput& out, Make make, bool here = false) {
  work.Hand(
      std::move(make), [&out](const std::string& text) { out.WriteLines(text); }, here);
}

/// A section's entities formatted by other threads and written in the order of its rows: the records
/// read here are gathered in batches, and the entities of each batch are formatted on a thread of its
/// own and written after everything handed to the work before them.
template <typename Record>
class EntityBatches {
 public:
  /// Writes the entities of one record; it runs on other threads, so it reads nothing that changes
  /// before the work is finished.
  using Format = std::function<void(LineOutput&, const Record&)>;

  EntityBatches(OrderedWork& work, TextOutput& out, Format format)
      : work_(work), out_(out), format_(std::move(format)) {}

  void Add(const Record& record) {
    batch_.push_back(record);
    if (batch_.size() == kBatchRecords) Hand(false);
  }
  /// Hands the records gathered since the last batch; their entities are formatted when their turn is
  /// awaited, so that a small section starts no thread.
  void HandRest() { Hand(true); }

 private:
  // About a megabyte of entities for most records.
  static constexpr std::size_t kBatchRecords = 4096;

  void Hand(bool here) {
    if (batch_.empty()) return;
    auto records = std::make_shared<const std::vector<Record>>(std::move(batch_));
    batch_ = {};
    HandText(
        work_, out_,
        [records = std::move(records), format = format_]() mutable {
          const auto held = std::move(records);  // let go of on this thread, not the one that awaits it
          StringLines lines;
          for (const Record& record : *held) format(lines, record);
          return std::move(lines.text);
        },
        here);
  }

  OrderedWork& work_;
  TextOutput& out_;
  Format format_;
  std::vector<Record> batch_;
};
