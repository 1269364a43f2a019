#pragma once

#include <string>
#include <vector>

#include "model/outcome.h"
#include "model/settings.h"
#include "tests/support/test_support.h"

/// What one conversion run ended in and every message it showed (the overwrite question answered Yes).
struct ConversionRun {
  ConversionOutcome outcome = ConversionOutcome::Completed;
  RecordingMessages messages{MessageAnswer::Yes};

  /// The titles of the messages, in the order shown.
  std::vector<std::string> titles() const;
  /// The text of the message with this title; empty when there is none.
  std::string textOf(std::string_view title) const;
};

ConversionRun RunTxtToDxf(const std::string& txt, const std::string& dxf, Settings settings = StartUpSettings());
ConversionRun RunDxfToTxt(const std::string& dxf, const std::string& txt, Settings settings = StartUpSettings());
ConversionRun RunDxfToPoints(const std::string& dxf, const std::string& txt, Settings settings = StartUpSettings());

/// Start-up settings with every point and line label off.
Settings WithoutLabels();

inline constexpr std::string_view kSummaryTitle = "TRANSFORMACIÓN FINALIZADA";
