#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "messages/message_boxes.h"
#include "model/fields.h"
#include "model/open_files.h"
#include "model/ordered_work.h"
#include "model/records.h"
#include "model/settings.h"
#include "txt_to_dxf/point_codes.h"
#include "txt_to_dxf/terrain_drawing.h"
#include "txt_to_dxf/txt_characters.h"
#include "txt_to_dxf/txt_rows.h"

/// What a section reader tells the driver: go on, or end the run (the reader has told the user why).
enum class ReaderResult { Continue, Stop };

/// The rows of a point or block section are handed to other threads in batches of a quarter megabyte
/// of the file.
inline constexpr std::size_t kRowBatchBytes = std::size_t{1} << 18;

/// The working state of one TXT to DXF run, handed to every section reader.
struct SectionRun {
  SectionRun(Settings& runSettings, MessageBoxes& runMessages) : settings(runSettings), messages(runMessages) {}

  Settings& settings;
  MessageBoxes& messages;
  OpenFiles files;
  // The entities of the sections read so far that other threads still format and write; after the
  // files, so that it is finished before they are closed.
  OrderedWork work;
  PointList points;
  CodeEffects codes;  // found by the look over the TXT, before any row is read
  SurfaceGathering surface{settings.terrain};
  SectionCounters counters{};
  TxtCharacters characters = TxtCharacters::Windows1252;
  ReadBuffers rowBuffers{kRowBatchBytes};  // the batches of point and block rows are read into them

  TextInput& input() { return *files.input; }
  TextOutput& output() { return *files.output; }
};

/// Keeps a point of the survey: in the point list, and for the surface.
void KeepPoint(SectionRun& run, const PointRecord& point);

/// The kind of section a TXT line opens by its first characters, if any.
std::optional<SectionKind> SectionOpenedBy(std::string_view line);

/// True for the sections whose header is followed by a layer line: all but "[PUNTO1]".
bool HasLayerLine(SectionKind kind);

/// True for the line sections, which a line that is "[FIN]" without its trailing blanks ends.
bool IsLineSection(SectionKind kind);

/// True for a line of a line section that, without its trailing blanks, is "[FIN]".
inline bool EndsLineSection(std::string_view line) { return TrimTrailingTxtBlanks(line) == "[FIN]"; }

/// The layer line after a section header, taken whole without its trailing blanks, as the drawing
/// uses it: as the name of the layer and as the text of the labels that show it.
struct SectionLayer {
  SectionLayer(std::string_view line, TxtCharacters characters);

  std::string name;
  std::string text;
};

/// Hands every row of a section to `row`, up to the line that `endsSection` recognises (consumed, not
/// handed) or to the end of the input; Stop as soon as `row` gives Stop. Blank rows are passed over.
template <typename EndsSection, typename Row>
ReaderResult ForEachRow(SectionRun& run, EndsSection endsSection, Row row) {
  while (true) {
    const std::string_view line = run.input().ReadLine();
    if (endsSection(line)) return ReaderResult::Continue;
    if (!IsBlankTxtRow(line) && row(line) == ReaderResult::Stop) return ReaderResult::Stop;
    if (run.input().AtEnd()) return ReaderResult::Continue;
  }
}

/// Tells the user that `number` (as read) names no earlier point, closes every file and gives Stop.
ReaderResult StopAtMissingPoint(SectionRun& run, std::string_view number);
