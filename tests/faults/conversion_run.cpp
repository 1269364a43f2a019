/*
 * Each run starts a conversion with a fresh message recorder and returns that recorder together
 * with the outcome, so a test can check both. The three run functions differ in the converter they
 * call, and titles() and textOf() read what the recorder kept.
 */
#include "tests/faults/conversion_run.h"

#include "dxf_to_points/convert.h"
#include "dxf_to_txt/convert.h"
#include "model/option_choices.h"
#include "txt_to_dxf/convert.h"

std::vector<std::string> ConversionRun::titles() const {
  std::vector<std::string> titles;
  for (const RecordedMessage& message : messages.messages) titles.push_back(message.title);
  return titles;
}

std::string ConversionRun::textOf(std::string_view title) const {
  for (const RecordedMessage& message : messages.messages) {
    // The first message with the title wins; a later one with the same title is passed over.
    if (message.title == title) return message.text;
  }
  return {};
}

ConversionRun RunTxtToDxf(const std::string& txt, const std::string& dxf, Settings settings) {
  ConversionRun run;
  // This converter takes the output path first. Both are strings, so swapping them would still
  // compile.
  run.outcome = ConvertTxtToDxf(dxf, txt, settings, run.messages);
  return run;
}

ConversionRun RunDxfToTxt(const std::string& dxf, const std::string& txt, Settings settings) {
  ConversionRun run;
  run.outcome = ConvertDxfToTxt(dxf, txt, settings, run.messages);
  return run;
}

ConversionRun RunDxfToPoints(const std::string& dxf, const std::string& txt, Settings settings) {
  ConversionRun run;
  run.outcome = ConvertDxfToPoints(dxf, txt, PointsOptions{}, settings, run.messages);
  return run;
}

Settings WithoutLabels() {
  OptionChoices choices;
  choices.punto1Elevations = choices.punto1Numbers = false;
  choices.punto2.elevations = choices.punto2.identifiers = false;
  choices.linea.elevations = choices.linea.identifiers = false;
  return SettingsWithChoices(choices);
}
