#include "fuzz/fuzz_support.h"

#include <sys/resource.h>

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
  for (FailureCode allowed : {kOverflow, kSubscriptOutOfRange, kDiskFull, kInputPastEnd}) {
    if (code == allowed) return;
  }
  FuzzFault("unexpected error report: " + report.text);
}

void CheckSingleEnd(const RecordingMessages& messages, ConversionOutcome outcome, std::string_view errorTitle) {
  const RecordedMessage* end = nullptr;
  for (const RecordedMessage& message : messages.messages) {
    if (message.title == kOverwriteTitle && message.buttons == MessageButtons::YesNo) continue;
    if (end) FuzzFault("a second closing message: " + message.title + " after " + end->title);
    end = &message;
  }
  if (!end) FuzzFault("the run ended without any message, outcome " + std::string(OutcomeName(outcome)));
  if (messages.busy) FuzzFault("the busy cursor was left on");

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

/// The summary's first two lines give the sizes of the TXT and the DXF file as they are on disk.
void CheckSummarySizes(const RecordingMessages& messages, const std::string& txt, const std::string& dxf) {
  const std::string& summary = messages.messages.back().text;
  for (const auto& [kind, name] : {std::pair{"TXT", txt}, std::pair{"DXF", dxf}}) {
    std::error_code ignored;
    const std::string line = std::string("El fichero ") + kind + " tiene  " +
                             std::to_string(std::filesystem::file_size(name, ignored)) + " bytes";
    if (summary.find(line) == std::string::npos) FuzzFault("the summary does not say: " + line + "\n" + summary);
  }
}

/// Puts temporary files in memory and limits every file written; past the limit a write fails with
/// EFBIG instead of the process being killed.
bool LimitFileWrites(std::int64_t maxFileBytes) {
  std::error_code ignored;
  if (std::filesystem::is_directory("/dev/shm", ignored)) ::setenv("TMPDIR", "/dev/shm", 1);
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit limit{};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = static_cast<rlim_t>(maxFileBytes);
  if (limit.rlim_max != RLIM_INFINITY && limit.rlim_cur > limit.rlim_max) limit.rlim_cur = limit.rlim_max;
  return ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

}  // namespace

void FuzzFault(std::string_view what) {
  std::fprintf(stderr, "FUZZ FAULT: %.*s\n", static_cast<int>(what.size()), what.data());
  std::abort();
}

FuzzFiles::FuzzFiles(std::string_view inputName, std::string_view outputName)
    : limited_(LimitFileWrites(kMaxFileBytes)),
      input_(dir_.path(inputName).string()),
      output_(dir_.path(outputName).string()) {
  if (!limited_) FuzzFault("the size of written files could not be limited");
}

void FuzzFiles::RunConversion(std::string_view inputBytes, std::string_view errorTitle,
                              const std::function<ConversionOutcome(MessageBoxes&)>& convert) const {
  std::error_code ignored;
  std::filesystem::remove(output_, ignored);
  dir_.write(std::filesystem::path(input_).filename().string(), inputBytes);
  if (ReadBytes(input_) != inputBytes) FuzzFault("the fuzz input could not be written");

  RecordingMessages messages(MessageAnswer::Yes);
  const ConversionOutcome outcome = convert(messages);
  CheckSingleEnd(messages, outcome, errorTitle);
  if (outcome == ConversionOutcome::Completed) {
    const bool inputIsTxt = std::filesystem::path(input_).extension() == ".TXT";
    CheckSummarySizes(messages, inputIsTxt ? input_ : output_, inputIsTxt ? output_ : input_);
  }
  if (ReadBytes(input_) != inputBytes) FuzzFault("the conversion changed its input file");
  const std::filesystem::path inputFile = std::filesystem::path(input_).filename();
  const std::filesystem::path outputFile = std::filesystem::path(output_).filename();
  for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(dir_.path("."))) {
    const std::filesystem::path file = entry.path().filename();
    if (file != inputFile && file != outputFile) FuzzFault("the conversion left a file behind: " + file.string());
  }
}
