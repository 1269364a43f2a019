#include "picture/load_scene.h"

#include <new>

#include "model/failure.h"
#include "model/fields.h"
#include "model/text_files.h"
#include "picture/dxf_source.h"
#include "picture/view_report.h"

Scene ReadScene(const std::string& name, std::int64_t& lineNumber) {
  TextInput dxf(name);
  SceneBuilder builder;
  try {
    ReadDrawingToSink(dxf, builder);
  } catch (...) {
    // Counted only here: the count reads the file again up to where reading stopped.
    lineNumber = dxf.LineNumber();
    throw;
  }
  dxf.Close();
  return builder.Finish();
}

namespace {

/// The line a failure met in the drawing's content is told with: the one being read, or for a read past
/// the end, the one that is missing. A failure to open or read the file itself has none.
std::optional<std::int64_t> FailureLine(const Failure& failure, std::int64_t lineNumber) {
  if (lineNumber == 0) return std::nullopt;
  switch (failure.code()) {
    case kInputPastEnd:
    case kOverflow:
    case kOutOfMemory:
    case kSubscriptOutOfRange:
      return lineNumber;
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<Scene> LoadScene(std::string_view dxfName, const Settings& settings, MessageBoxes& messages) {
  messages.ShowBusyCursor();
  std::int64_t lineNumber = 0;
  std::optional<Failure> failure;
  try {
    Scene scene = ReadScene(std::string(TrimBlanks(dxfName)), lineNumber);
    messages.ShowNormalCursor();
    return scene;
  } catch (const Failure& thrown) {
    failure = thrown;
  } catch (const std::bad_alloc&) {
    failure = Failure(kOutOfMemory);
  }
  messages.ShowNormalCursor();
  ReportViewFailure(*failure, dxfName, FailureLine(*failure, lineNumber), settings, messages);
  return std::nullopt;
}
