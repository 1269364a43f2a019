/*
 * Backs the tests with a message recorder, temporary folders, fixture access and small text
 * builders. A TempDir owns its folder from construction to destruction, so files written through
 * it are gone once it leaves scope.
 */
#include "tests/support/test_support.h"

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <sstream>

MessageAnswer RecordingMessages::ShowMessage(std::string_view title, std::string_view text, MessageIcon icon,
                                             MessageButtons buttons) {
  messages.push_back({std::string(title), std::string(text), icon, buttons});
  // The message is stored first, so the callback finds it as the last entry of `messages`.
  if (whenShown) whenShown();
  return buttons == MessageButtons::YesNo ? yesNoAnswer_ : MessageAnswer::Ok;
}

TempDir::TempDir() : TempDir(std::filesystem::temp_directory_path()) {}

TempDir::TempDir(const std::filesystem::path& parent) {
  std::string pattern = (parent / "corvane-test-XXXXXX").string();
  // mkdtemp overwrites the six X's in place, so it needs the string's own writable buffer.
  root_ = ::mkdtemp(pattern.data());
}

TempDir::~TempDir() {
  // Folders a test made read-only are opened up again first, so that all of it can be removed.
  std::error_code ignored;
  std::filesystem::permissions(root_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ignored);
  for (auto entry = std::filesystem::recursive_directory_iterator(root_, ignored);
       entry != std::filesystem::recursive_directory_iterator(); entry.increment(ignored)) {
    // Must happen before the iterator steps into the folder, which it cannot do while the folder
    // is closed to its owner. Links are left out because permissions() follows them and would
    // change a target elsewhere.
    if (entry->is_directory(ignored) && !entry->is_symlink(ignored)) {
      std::filesystem::permissions(entry->path(), std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                   ignored);
    }
  }
  std::filesystem::remove_all(root_, ignored);
}

std::string TempDir::write(std::string_view name, std::string_view bytes) const {
  const std::filesystem::path file = path(name);
  // The temporary stream closes at the end of this statement, so the file is complete when its
  // name is returned.
  std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return file.string();
}

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::filesystem::path TestData(std::string_view name) { return std::filesystem::path(CORVANE_TEST_DATA) / name; }

std::string CrLfLines(const std::vector<std::string_view>& lines) {
  std::string text;
  for (std::string_view line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

std::string AfterTheTables(std::string_view dxf) {
  const std::size_t tables = dxf.find("  2\r\nTABLES\r\n");
  if (tables == std::string_view::npos) return std::string(dxf);
  constexpr std::string_view kEnd = "  0\r\nENDSEC\r\n";
  // Searching from the TABLES name skips the ends of earlier sections; with no end after it, the
  // result is empty.
  const std::size_t end = dxf.find(kEnd, tables);
  return std::string(dxf.substr(end == std::string_view::npos ? dxf.size() : end + kEnd.size()));
}
