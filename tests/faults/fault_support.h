#pragma once

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "messages/error_report.h"
#include "model/failure.h"
#include "model/settings.h"
#include "tests/faults/conversion_run.h"
#include "tests/faults/scratch_mount.h"
#include "tests/support/test_support.h"

inline constexpr std::string_view kOverwriteTitle = "OPERACIÓN PELIGROSA";
inline constexpr std::string_view kStopTitle = "IMPOSIBLE CONTINUAR";
inline constexpr std::size_t kSmallDiskBytes = 64 * 1024;

using Convert = ConversionRun (*)(const std::string& input, const std::string& output, Settings settings);

/// One direction of conversion, seen from its input and its output.
struct Direction {
  std::string name;
  std::string errorTitle;
  std::string inputName;
  std::string outputName;
  std::string smallInputFixture;  // converts without error
  std::string (*largeInput)();    // its output is far above kSmallDiskBytes
  Convert convert;
};

extern const Direction kTxtToDxf;
extern const Direction kDxfToTxt;
extern const Direction kDxfToPoints;

/// Test cases print as their names.
template <typename Case>
requires requires(const Case& c) { c.name; }
void PrintTo(const Case& testCase, std::ostream* out) { *out << testCase.name; }

ConversionRun RunConversion(const Direction& direction, const std::string& input, const std::string& output,
                            Settings settings = StartUpSettings());

/// What an error report's explanation depends on: the file the failure concerns and what the input held.
struct Explained {
  FailedFile file = FailedFile::Input;
  InputSize input = InputSize::NotEmpty;
};

/// The text of an error report for `code`, explained as `explained` says, whose last line is `place`
/// ("Fichero: ...").
std::string ReportText(FailureCode code, std::string_view place, Explained explained = {});

/// "Fichero: NAME" and, when `line` is above 0, ", línea LINE".
std::string Place(std::string_view name, int line = 0);

/// The run failed with `code` in its own error report, explained as `explained` says, shown last, after
/// exactly `titlesBefore`, the report ending with `place`.
void ExpectReported(const ConversionRun& run, const Direction& direction, FailureCode code, std::string_view place,
                    std::vector<std::string> titlesBefore = {}, Explained explained = {});
/// The run failed with `failure` in its own error report, shown last after no other, ending with `place`.
void ExpectReported(const ConversionRun& run, const Direction& direction, const Failure& failure,
                    std::string_view place);

/// Every entry below `root` with its size (a link with where it leads), to tell that a run left nothing behind.
std::vector<std::string> Tree(const std::filesystem::path& root);

/// What a file held before a run that must not change it.
inline constexpr std::string_view kPreviousContent = "contenido anterior\r\n";

/// Fixture state of one test: its folder and, when it needs one, a mount inside it.
struct Scene {
  TempDir dir;
  std::unique_ptr<ScratchMount> mount;  // unmounted before the folder is removed

  std::string WriteInput(const Direction& direction) const;
  /// The output of `direction` in `folder`, made to exist with `kPreviousContent`.
  std::string WriteExistingOutput(const Direction& direction, const std::filesystem::path& folder) const;
  /// A tmpfs of kSmallDiskBytes on a folder of the scene; null when this machine cannot mount one.
  ScratchMount* SmallDisk(std::string_view folder);
};
