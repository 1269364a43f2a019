#include "picture/load_scene.h"

#include <new>

#include "model/failure.h"
#include "model/text_input.h"
#include "picture/dxf_source.h"
#include "picture/view_report.h"

namespace {

TextInput OpenedDrawing(const ConversionFile& dxf) {
  if (dxf.stream) return TextInput(*dxf.stream);
  return TextInput(dxf.name);
}

/// Where a reading of a drawing stopped: the line and what is known of the drawing's size.
struct ReadingStop {
  std::int64_t line = 0;
  InputSize input = InputSize::Unknown;
};

/// The scene of the drawing; when a failure is thrown, `stop` tells where it was met, and is left as it
/// was when the file could not be opened.
Scene ReadSceneOf(const ConversionFile& file, ReadingStop& stop) {
  TextInput dxf = OpenedDrawing(file);
  SceneBuilder builder;
  try {
    ReadDrawingToSink(dxf, builder);
  } catch (...) {
    // Counted only here: the count reads the file again up to where reading stopped.
    stop = {dxf.LineNumber(), dxf.Size() == 0 ? InputSize::Empty : InputSize::NotEmpty};
    throw;
  }
  dxf.Close();
  return builder.Finish();
}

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

Scene ReadScene(const std::string& name, std::int64_t& lineNumber) {
  return ReadScene(ConversionFile{name, std::nullopt}, lineNumber);
}

Scene ReadScene(const ConversionFile& file, std::int64_t& lineNumber) {
  ReadingStop stop;
  try {
    return ReadSceneOf(file, stop);
  } catch (...) {
    lineNumber = stop.line;
    throw;
  }
}

std::optional<Scene> LoadScene(const ConversionFile& dxf, const Settings& settings, MessageBoxes& messages) {
  messages.ShowBusyCursor();
  ReadingStop stop;
  std::optional<Failure> failure;
  try {
    Scene scene = ReadSceneOf(Trimmed(dxf), stop);
    messages.ShowNormalCursor();
    return scene;
  } catch (const Failure& thrown) {
    failure = thrown;
  } catch (const std::bad_alloc&) {
    failure = Failure(kOutOfMemory);
  }
  messages.ShowNormalCursor();
  ReportViewFailure(*failure, dxf.name, FailureLine(*failure, stop.line), stop.input, settings, messages);
  return std::nullopt;
}
