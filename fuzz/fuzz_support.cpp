/*
 * Runs a conversion on files held in memory and aborts the process as soon as the run breaks one
 * of its promises. RunConversion fills the input, empties the output, records the messages the
 * conversion shows, then compares messages, outcome, file sizes, input bytes and the temporary
 * folder with one another. A fault goes through FuzzFault, which does not return, so a later check
 * may rely on what an earlier one established. The FuzzFiles constructor changes the whole
 * process: its file size limit, its SIGXFSZ handling and its TMPDIR.
 */
#include "fuzz/fuzz_support.h"

#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "messages/titles.h"

namespace {

/// The code of an error report text, "ERROR  62: ...", or -1 when the text has no such start.
int ReportedCode(std::string_view text) {
  constexpr std::string_view kStart = "ERROR ";
  if (!text.starts_with(kStart)) return -1;
  // For "ERROR  62:" the prefix takes the first blank and this search the second; the loop then
  // makes 6 and 62. With nothing but blanks left the position is npos, the loop does not run and
  // the result is -1.
  std::size_t pos = text.find_first_not_of(' ', kStart.size());
  int code = 0;
  bool digits = false;
  for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
    code = code * 10 + (text[pos] - '0');
    digits = true;
  }
  return digits && pos < text.size() && text[pos] == ':' ? code : -1;
}

std::string_view OutcomeName(ConversionOutcome outcome) {
  switch (outcome) {
    case ConversionOutcome::Completed:
      return "Completed";
    case ConversionOutcome::Refused:
      return "Refused";
    case ConversionOutcome::Stopped:
      return "Stopped";
    case ConversionOutcome::Failed:
      return "Failed";
  }
  return "?";
}

void CheckErrorReport(const RecordedMessage& report) {
  const int code = ReportedCode(report.text);
  // A report that could not be parsed gives -1, which matches none of these codes and so faults
  // too.
  for (FailureCode allowed : {kOverflow, kSubscriptOutOfRange, kTypeMismatch, kDiskFull, kInputPastEnd}) {
    if (code == allowed) return;
  }
  FuzzFault("unexpected error report: " + report.text);
}

void CheckSingleEnd(const RecordingMessages& messages, ConversionOutcome outcome, std::string_view errorTitle) {
  const RecordedMessage* end = nullptr;
  for (const RecordedMessage& message : messages.messages) {
    // Overwrite questions may come any number of times; what remains must be exactly one closing
    // message.
    if (message.title == kOverwriteTitle && message.buttons == MessageButtons::YesNo) continue;
    if (end) FuzzFault("a second closing message: " + message.title + " after " + end->title);
    end = &message;
  }
  if (!end) FuzzFault("the run ended without any message, outcome " + std::string(OutcomeName(outcome)));
  if (messages.busy) FuzzFault("the busy cursor was left on");

  // No branch expects Refused, so a run with that outcome faults whatever it showed.
  ConversionOutcome expectedOutcome;
  MessageIcon expectedIcon = MessageIcon::Stop;
  if (end->title == kSummaryTitle) {
    expectedOutcome = ConversionOutcome::Completed;
    expectedIcon = MessageIcon::Information;
  } else if (end->title == kStopTitle) {
    expectedOutcome = ConversionOutcome::Stopped;
  } else if (end->title == errorTitle) {
    expectedOutcome = ConversionOutcome::Failed;
    CheckErrorReport(*end);
  } else {
    FuzzFault("a closing message of an unknown kind: " + end->title + "\n" + end->text);
  }
  if (outcome != expectedOutcome) {
    FuzzFault("message " + end->title + " but outcome " + std::string(OutcomeName(outcome)));
  }
  if (end->icon != expectedIcon || end->buttons != MessageButtons::Ok)
    FuzzFault("wrong icon or buttons: " + end->title);
}

/// The summary's first two lines give the sizes of the TXT and the DXF file as they are at the end.
void CheckSummarySizes(const RecordingMessages& messages, std::int64_t txtSize, std::int64_t dxfSize) {
  // Needs at least one message, which CheckSingleEnd has made sure of.
  const std::string& summary = messages.messages.back().text;
  for (const auto& [kind, size] : {std::pair{"TXT", txtSize}, std::pair{"DXF", dxfSize}}) {
    const std::string line = std::string("El fichero ") + kind + " tiene  " + std::to_string(size) + " bytes";
    if (summary.find(line) == std::string::npos) FuzzFault("the summary does not say: " + line + "\n" + summary);
  }
}

/// A run leaves no temporary file behind, whatever its outcome.
void CheckNothingLeft(const std::filesystem::path& folder) {
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    FuzzFault("the run left " + entry.path().filename().string());
  }
}

/// Puts temporary files in memory and limits every file written; past the limit a write fails with
/// EFBIG instead of the process being killed.
bool LimitFileWrites(std::int64_t maxFileBytes) {
  // With an error code, a missing /dev/shm reads as false instead of throwing.
  std::error_code ignored;
  if (std::filesystem::is_directory("/dev/shm", ignored)) ::setenv("TMPDIR", "/dev/shm", 1);
  // The default action of SIGXFSZ ends the process; ignored, the write returns an error the
  // conversion can report.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = static_cast<rlim_t>(maxFileBytes);
  // A soft limit above the hard one would make setrlimit fail.
  if (limit.rlim_max != RLIM_INFINITY && limit.rlim_cur > limit.rlim_max) limit.rlim_cur = limit.rlim_max;
  return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

}  // namespace

void FuzzFault(std::string_view what) {
  std::fprintf(stderr, "FUZZ FAULT: %.*s\n", static_cast<int>(what.size()), what.data());
  // The abort is what makes libFuzzer record the input as a crash.
  std::abort();
}

MemoryFile::MemoryFile(std::string name)
    : name_(std::move(name)), descriptor_(::memfd_create(name_.c_str(), MFD_CLOEXEC)) {
  if (descriptor_ < 0) FuzzFault("no file in memory could be made");
}

MemoryFile::~MemoryFile() { ::close(descriptor_); }

void MemoryFile::Assign(std::string_view bytes) {
  // Truncating first keeps no tail of longer earlier contents: 40 bytes after 100 leave 40. pwrite
  // does not move the file offset, so lseek is needed to put it back at the start.
  if (::ftruncate(descriptor_, 0) != 0 ||
      ::pwrite(descriptor_, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size()) ||
      ::lseek(descriptor_, 0, SEEK_SET) != 0) {
    FuzzFault("a file in memory could not be written");
  }
}

std::string MemoryFile::Bytes() const {
  std::string bytes(static_cast<std::size_t>(Size()), '\0');
  // pread leaves the file offset where it is, so looking at the contents does not disturb a
  // reader.
  if (::pread(descriptor_, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) {
    FuzzFault("a file in memory could not be read");
  }
  return bytes;
}

std::int64_t MemoryFile::Size() const {
  struct stat info {};
  if (::fstat(descriptor_, &info) != 0) FuzzFault("a file in memory could not be measured");
  return info.st_size;
}

// TMPDIR finally points to this object's own folder, the one CheckNothingLeft searches after each
// run.
FuzzFiles::FuzzFiles(std::string inputName, std::string outputName)
    : limited_(LimitFileWrites(kMaxFileBytes)), input_(std::move(inputName)), output_(std::move(outputName)) {
  if (!limited_) FuzzFault("the size of written files could not be limited");
  ::setenv("TMPDIR", temporary_.path("").c_str(), 1);
}

ConversionOutcome FuzzFiles::RunConversion(std::string_view inputBytes, std::string_view errorTitle,
                                           const Conversion& convert) {
  input_.Assign(inputBytes);
  output_.Assign("");

  // Yes lets a run that asks about overwriting go on.
  RecordingMessages messages(MessageAnswer::Yes);
  const ConversionOutcome outcome = convert(input_.AsConversionFile(), output_.AsConversionFile(), messages);
  CheckSingleEnd(messages, outcome, errorTitle);
  if (outcome == ConversionOutcome::Completed) {
    // The input's name decides which size belongs to which kind: "ENTRADA.DXF" makes the output
    // the TXT.
    const bool inputIsTxt = input_.AsConversionFile().name.ends_with(".TXT");
    const std::int64_t inputSize = static_cast<std::int64_t>(inputBytes.size());
    CheckSummarySizes(messages, inputIsTxt ? inputSize : output_.Size(), inputIsTxt ? output_.Size() : inputSize);
  } else if (output_.Size() != 0 && output_.Size() < kOutputBufferBytes) {
    FuzzFault("a run that did not complete wrote " + std::to_string(output_.Size()) + " bytes");
  }
  if (input_.Bytes() != inputBytes) FuzzFault("the conversion changed its input");
  CheckNothingLeft(temporary_.path(""));
  return outcome;
}
