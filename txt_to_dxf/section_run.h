#pragma once

#include <string_view>

#include "messages/message_boxes.h"
#include "model/records.h"
#include "model/settings.h"
#include "model/text_files.h"

/// What a section reader tells the driver: go on, or end the run (the reader has told the user why).
enum class ReaderResult { Continue, Stop };

/// The working state of one TXT to DXF run, handed to every section reader.
struct SectionRun {
  SectionRun(Settings& runSettings, MessageBoxes& runMessages) : settings(runSettings), messages(runMessages) {}

  Settings& settings;
  MessageBoxes& messages;
  OpenFiles files;
  PointList points;
  SectionCounters counters{};

  TextInput& input() { return *files.input; }
  TextOutput& output() { return *files.output; }
};

/// True for a line of a point or block section whose first five characters are "[FIN]".
bool EndsPointOrBlockSection(std::string_view line);

/// True for a line of a line section that, without its trailing blanks, is "[FIN]".
bool EndsLineSection(std::string_view line);

/// Hands every row of a section to `row`, up to the line that `endsSection` recognises (consumed, not
/// handed) or to the end of the input; Stop as soon as `row` gives Stop.
template <typename EndsSection, typename Row>
ReaderResult ForEachRow(SectionRun& run, EndsSection endsSection, Row row) {
  while (true) {
    const std::string_view line = run.input().ReadLine();
    if (endsSection(line)) return ReaderResult::Continue;
    if (row(line) == ReaderResult::Stop) return ReaderResult::Stop;
    if (run.input().AtEnd()) return ReaderResult::Continue;
  }
}

/// Tells the user that `number` names no earlier point, closes every file and gives Stop.
ReaderResult StopAtMissingPoint(SectionRun& run, std::string_view number);
