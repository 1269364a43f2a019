#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "messages/message_boxes.h"
#include "model/conversion_file.h"
#include "model/string_lines.h"

/// One message box as the core asked for it.
struct RecordedMessage {
  std::string title;
  std::string text;
  MessageIcon icon;
  MessageButtons buttons;
};

/// Records every message and answers the overwrite question with a preset answer; `whenShown`, when
/// set, runs as each message appears, for tests that look at the state of the run at that moment.
class RecordingMessages final : public MessageBoxes {
 public:
  explicit RecordingMessages(MessageAnswer yesNoAnswer = MessageAnswer::Yes) : yesNoAnswer_(yesNoAnswer) {}

  MessageAnswer ShowMessage(std::string_view title, std::string_view text, MessageIcon icon,
                            MessageButtons buttons) override;
  void ShowBusyCursor() override {
    ++busyCount;
    busy = true;
  }
  void ShowNormalCursor() override { busy = false; }

  std::vector<RecordedMessage> messages;
  std::function<void()> whenShown;
  int busyCount = 0;
  bool busy = false;

 private:
  MessageAnswer yesNoAnswer_;
};

/// A fresh folder of its own for one test, removed afterwards; made in the system's temporary folder
/// unless another parent is given.
class TempDir {
 public:
  TempDir();
  explicit TempDir(const std::filesystem::path& parent);
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  std::filesystem::path path(std::string_view name) const { return root_ / name; }
  /// Writes `bytes` to a file of the folder and gives its full name.
  std::string write(std::string_view name, std::string_view bytes) const;

 private:
  std::filesystem::path root_;
};

/// The whole content of a file, as bytes; empty when it cannot be read.
std::string ReadBytes(const std::filesystem::path& path);

/// A fixture of tests/data.
std::filesystem::path TestData(std::string_view name);

/// A drawing of this program from the end of its TABLES section on: its blocks, entities and end, for
/// tests about those. The whole drawing when it has no TABLES.
std::string AfterTheTables(std::string_view dxf);

/// Lines joined with CR LF after each, as the program writes them.
std::string CrLfLines(const std::vector<std::string_view>& lines);

/// A repeatable stream of pseudo-random 53-bit numbers, for tests that compare against a reference
/// on many generated values.
class RandomBits {
 public:
  explicit RandomBits(std::uint64_t seed) : state_(seed) {}
  std::uint64_t operator()() {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return state_ >> 11;
  }

 private:
  std::uint64_t state_;
};
