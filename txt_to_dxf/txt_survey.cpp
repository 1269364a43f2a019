#include "txt_to_dxf/txt_survey.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "model/failure.h"
#include "model/fast_path.h"
#include "model/fields.h"
#include "model/ordered_work.h"
#include "model/point_list.h"
#include "model/text_encoding.h"
#include "model/text_input.h"
#include "txt_to_dxf/block_sections.h"
#include "txt_to_dxf/labels.h"
#include "txt_to_dxf/point_sections.h"
#include "txt_to_dxf/section_run.h"
#include "txt_to_dxf/survey_geometry.h"
#include "txt_to_dxf/txt_rows.h"

namespace {

struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
};

/// Names in the order they first come, each once.
class FirstUses {
 public:
  void See(std::string_view name) {
    // Block rows mostly repeat one of a few names: those are found without hashing.
    for (const std::size_t recent : recent_) {
      if (recent < names_.size() && names_[recent] == name) return;
    }
    const auto known = indexOf_.find(name);
    std::size_t index = names_.size();
    if (known != indexOf_.end()) {
      index = known->second;
    } else {
      names_.emplace_back(name);
      indexOf_.emplace(name, index);
    }
    recent_[next_] = index;
    next_ = (next_ + 1) % recent_.size();
  }

  const std::vector<std::string>& names() const { return names_; }

 private:
  static constexpr std::size_t kNone = ~std::size_t{0};

  std::vector<std::string> names_;
  std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> indexOf_;
  std::array<std::size_t, 4> recent_ = {kNone, kNone, kNone, kNone};
  std::size_t next_ = 0;
};

/// The lines of the TXT file in turn, the byte order mark before the first one left out, each seen
/// for the character set.
class SurveyedLines {
 public:
  explicit SurveyedLines(TextInput& input) : input_(input) {}

  std::optional<std::string_view> Next() {
    if (input_.AtEnd()) return std::nullopt;
    std::string_view line = input_.ReadLine();
    if (first_) {
      const std::string_view withoutMark = WithoutByteOrderMark(line);
      byteOrderMarkSize_ = static_cast<std::int64_t>(line.size() - withoutMark.size());
      line = withoutMark;
    }
    first_ = false;
    characters_.See(line);
    return line;
  }

  TextInput& input() { return input_; }
  TxtCharactersSeen& characters() { return characters_; }
  /// The bytes of the byte order mark at the start of the file, if it has one.
  std::int64_t byteOrderMarkSize() const { return byteOrderMarkSize_; }

 private:
  TextInput& input_;
  TxtCharactersSeen characters_;
  bool first_ = true;
  std::int64_t byteOrderMarkSize_ = 0;
};

// The stretches of a section's rows grow from a small one to a quarter of a megabyte, read into memory
// that stays in the processor's cache; the small ones are looked over on the thread that reads the file,
// so that a section of a few rows costs what they hold and starts no thread.
constexpr std::int64_t kFirstStretchBytes = 256;
constexpr std::int64_t kStretchBytes = std::int64_t{1} << 18;
constexpr std::size_t kLookedOverHereBelow = std::size_t{1} << 15;

bool IsBlockSection(SectionKind kind) { return kind == Bloque1Section || kind == Bloque2Section; }

/// What the rows of a section that begin in a stretch of the file hold for the survey: their character
/// set, the block names they use and what they draw, and, if the section's rows end in the stretch, where.
struct StretchSeen {
  TxtCharactersSeen characters;
  FirstUses blocks;
  std::vector<RowsMeasured> measured;  // piece by piece, in order
  std::optional<std::int64_t> rowsEnd;
};

/// How far the lines of the stretches handed in so far reach. No line begins between the end of those
/// stretches and there: the stretches within a long line, that a stretch before them followed to its end,
/// are passed over.
class LinesReach {
 public:
  explicit LinesReach(std::int64_t rowsStart) : reach_(rowsStart) {}

  /// Takes in the lines begun in a stretch.
  void See(const LinesBegun& lines) {
    if (lines.bytes().empty()) return;
    const std::int64_t found = lines.position + static_cast<std::int64_t>(lines.bytes().size());
    std::int64_t known = reach_.load();
    while (found > known && !reach_.compare_exchange_weak(known, found)) {
    }
  }

  /// Where the next stretch, which would begin at `begin`, begins.
  std::int64_t NextBegin(std::int64_t begin) const { return std::max(begin, reach_.load()); }

 private:
  std::atomic<std::int64_t> reach_;
};

/// Where a section's rows end, and how many of them draw.
struct RowsFound {
  std::int64_t end = 0;
  std::int64_t drawingRows = 0;
};

/// What the rows of the sections look over so far add up to, in the file's order.
struct GeometrySeen {
  explicit GeometrySeen(const Settings& settings) { points.keepsCodes = settings.codes.lineaLabels; }

  SurveyedBoxes boxes;
  PointList points;  // kept only for the labels of "[LINEA2]" vertices and the blocks of "[BLOQUE2]"

  void Add(const RowsMeasured& measured, CodesSeen& codes) {
    boxes.Add(measured.boxes);
    codes.Add(measured.codes);
    for (const PointRecord& point : measured.points) {
      if (points.points < kMaxListEntries) AppendPoint(point, points);  // a full list fails the conversion
    }
  }
};

/// What the look found of one section, for the layers and blocks its entities use: all as read, the
/// character set not yet known.
struct SectionSeen {
  SectionKind kind;
  std::string layerLine;
  std::int64_t drawingRows = 0;
  FirstUses blocks;  // the blocks its rows name
  CodesSeen codes;   // the codes of its points, when codes are asked for
};

/// The sections the look found, in the file's order. A section of the same kind and layer as an earlier
/// one, whose blocks and codes came before, adds nothing to the layers and blocks in order of first use:
/// it is folded into that one, so that a survey of many small sections keeps what is new in them rather
/// than every section.
class SectionsSeen {
 public:
  SectionSeen& Start(SectionKind kind, std::string layerLine) {
    return sections_.emplace_back(SectionSeen{kind, std::move(layerLine), 0, {}, {}});
  }
  void Keep(SectionSeen section) { sections_.push_back(std::move(section)); }

  /// Folds the section started last into an earlier one, when it can.
  void Finish() {
    SectionSeen& last = sections_.back();
    bool newBlock = false;
    for (const std::string& name : last.blocks.names()) newBlock |= blockNames_.insert(name).second;
    const bool draws = last.drawingRows != 0 || last.kind == Linea2Section;
    std::string key = std::to_string(static_cast<int>(last.kind)) + (draws ? "+" : "-");
    key += TrimTrailingTxtBlanks(last.layerLine);
    const auto [earlier, first] = byKey_.try_emplace(std::move(key), sections_.size() - 1);
    if (first || newBlock) return;
    SectionSeen& into = sections_[earlier->second];
    if (!into.codes.HasEvery(last.codes)) return;
    into.codes.Add(last.codes);
    sections_.pop_back();
  }

  const std::vector<SectionSeen>& sections() const { return sections_; }

 private:
  std::vector<SectionSeen> sections_;
  std::unordered_map<std::string, std::size_t> byKey_;
  std::unordered_set<std::string> blockNames_;
};

/// A layer or block name of the TXT as the drawing writes it.
std::string NameAsWritten(std::string_view bytes, TxtCharacters characters) {
  std::string name;
  AssignDxfName(name, bytes, characters);
  return std::string(TrimTrailingBlanks(name));
}

/// The codes of a point section, as the drawing writes them, each once: those its points have, or the
/// one empty code when they were not looked over.
std::vector<std::string> CodesAsWritten(const SectionSeen& section, TxtCharacters characters) {
  std::vector<std::string> codes;
  for (const CodesSeen::Code& seen : section.codes.codes()) AssignDxfText(codes.emplace_back(), seen.bytes, characters);
  if (codes.empty()) codes.emplace_back();
  return codes;
}

/// Keeps the effect of every code the points of the sections have, and adds the points of those that
/// insert a block to the inserted box.
CodeEffects EffectsOfCodes(const std::vector<SectionSeen>& sections, TxtCharacters characters,
                           const CodeSettings& settings, const CodeTable& table, DrawingBox& inserted) {
  CodeEffects effects;
  std::string code;
  for (const SectionSeen& section : sections) {
    for (const CodesSeen::Code& seen : section.codes.codes()) {
      AssignDxfText(code, seen.bytes, characters);
      if (effects.Find(code) == nullptr) effects.Add(code, EffectOfCode(seen.bytes, characters, settings, table));
      if (!CodedBlock(effects.Find(code)).empty()) inserted.Add(seen.points);
    }
  }
  return effects;
}

/// Takes in the layers a section's entities use, in the order they are written, and the blocks its rows
/// and its points' codes insert: those of its rows, and that of a "[LINEA2]" section's polyline, which is
/// written even without rows. A point section's points go on their codes' layers, or on its own.
void SeeSectionEntities(const SectionSeen& section, TxtCharacters characters, const CodeEffects& effects,
                        const Settings& settings, FirstUses& layers, FirstUses& blocks) {
  for (const std::string& name : section.blocks.names()) blocks.See(NameAsWritten(name, characters));
  if (section.drawingRows == 0 && section.kind != Linea2Section) return;
  const std::string sectionLayer = NameAsWritten(TrimTrailingTxtBlanks(section.layerLine), characters);
  if (section.kind != Punto1Section && section.kind != Punto2Section) {
    layers.See(sectionLayer);
    return;
  }
  const std::string_view own = section.kind == Punto1Section ? kPunto1PointLayer : std::string_view(sectionLayer);
  PointRecord point;
  for (std::string& code : CodesAsWritten(section, characters)) {
    point.code = std::move(code);
    const CodeEffect* effect = effects.Find(point.code);
    layers.See(CodedPointLayer(effect, own));
    if (const std::string_view block = CodedBlock(effect); !block.empty()) blocks.See(block);
    if (section.kind == Punto1Section) {
      ForEachPunto1Label(point, settings,
                         [&](std::string_view layer, double, double, std::string_view) { layers.See(layer); });
    }
  }
}

/// What a look over rows looks for: the line that ends them, the field of their block names if they have
/// one, and how they are measured, and what they add to; none: they are not measured.
struct RowsSought {
  SectionEnd endsRows;
  std::optional<std::size_t> nameField;
  const SectionMeasure* measure = nullptr;
  GeometrySeen* geometry = nullptr;
  CodesSeen* codes = nullptr;
};

/// What the look over the rows of a section of `kind`, measured by `measure` into `section` and
/// `geometry`, looks for.
RowsSought SectionRowsSought(SectionKind kind, const SectionMeasure& measure, GeometrySeen& geometry,
                             SectionSeen& section) {
  return {IsLineSection(kind) ? SectionEnd{EndsLineSection} : SectionEnd{EndsPointOrBlockSection},
          IsBlockSection(kind) ? std::optional<std::size_t>(BlockNameField(kind)) : std::nullopt, &measure, &geometry,
          &section.codes};
}

/// Where the whole lines of `rows` from `at` that fill about `size` bytes end: past the line end of the
/// line that goes on at `at + size`.
std::size_t EndOfLinesAbout(std::string_view rows, std::size_t at, std::size_t size) {
  if (size >= rows.size() - at) return rows.size();
  const std::size_t whole = WholeLinesLength(rows.data() + at, size);
  if (whole > 0) return at + whole;
  return AfterLineEnd(rows.data(), FirstCrOrLf(rows.data(), at + size - 1, rows.size()), rows.size());
}

/// Looks over whole rows, whose end is known to lie at `rowsEnd` when it lies among them: their
/// characters and block names, and what they draw, measured piece by piece while `measuring()` says so.
template <typename Measuring>
StretchSeen SurveyRowsOf(std::string_view rows, std::optional<std::size_t> rowsEnd, const RowsSought& sought,
                         Measuring measuring) {
  // Pieces that stay in the processor's cache, so that a stretch past the end of the rows stops soon.
  constexpr std::size_t kMeasuredPieceBytes = std::size_t{1} << 14;
  StretchSeen seen;
  if (rowsEnd) rows = rows.substr(0, *rowsEnd);
  seen.characters.See(rows);
  if (sought.nameField) {
    ForEachLineOf(rows, [&](std::string_view row) {
      if (!IsBlankTxtRow(row)) seen.blocks.See(NthField(row, *sought.nameField));
    });
  }
  if (sought.measure == nullptr) return seen;
  for (std::size_t at = 0; at < rows.size() && measuring();) {
    const std::size_t next = EndOfLinesAbout(rows, at, kMeasuredPieceBytes);
    seen.measured.push_back(sought.measure->Measure(rows.substr(at, next - at)));
    at = next;
  }
  return seen;
}

/// Adds what a stretch measured to what the look measured so far.
void AddMeasured(const StretchSeen& seen, const RowsSought& sought, RowsFound& found) {
  if (sought.geometry == nullptr) return;
  for (const RowsMeasured& measured : seen.measured) {
    sought.geometry->Add(measured, *sought.codes);
    found.drawingRows += measured.drawingRows;
  }
}

/// True for a line that opens a section.
bool OpensSection(std::string_view line) { return SectionOpenedBy(line).has_value(); }

/// Lowers `end` to `found` if that comes first.
void LowerTo(std::atomic<std::int64_t>& end, std::int64_t found) {
  std::int64_t known = end.load();
  while (found < known && !end.compare_exchange_weak(known, found)) {
  }
}

/// Looks over the rows that begin in a stretch of the file, up to the line that ends them, lowering
/// `endFound` to it. They are measured until a stretch before them is found to end the rows: the
/// stretches past the end that were handed in before it was found cost little more than their reading.
StretchSeen SurveyStretch(TextInput& input, std::int64_t rowsStart, std::int64_t begin, std::int64_t end,
                          const RowsSought& sought, LinesReach& reach, std::atomic<std::int64_t>& endFound) {
  const LinesBegun lines = LinesBeginningIn(input, rowsStart, begin, end);
  reach.See(lines);
  const std::optional<std::size_t> rowsEnd = FindSectionEnd(lines, sought.endsRows);
  if (rowsEnd) LowerTo(endFound, lines.position + static_cast<std::int64_t>(*rowsEnd));
  StretchSeen seen = SurveyRowsOf(lines.bytes(), rowsEnd, sought, [&] { return begin < endFound.load(); });
  if (rowsEnd) seen.rowsEnd = lines.position + static_cast<std::int64_t>(*rowsEnd);
  return seen;
}

/// The rows of a small section from `rowsStart` to the line that ends them, when the input already holds
/// them in memory: such a section costs what its rows hold, with no reading and no thread of its own.
std::optional<std::string_view> BufferedRows(const TextInput& input, std::int64_t rowsStart, SectionEnd endsSection) {
  const std::string_view buffered = input.BufferedFrom(rowsStart).substr(0, kLookedOverHereBelow);
  const std::string_view whole = buffered.substr(0, WholeLinesLength(buffered.data(), buffered.size()));
  const std::optional<std::size_t> rowsEnd = FindSectionEnd(whole, endsSection);
  if (!rowsEnd) return std::nullopt;
  return whole.substr(0, *rowsEnd);
}

/// Hands `work` the stretches of the rows from `rowsStart` while `goesOn(begin)`, growing from a small one
/// to a quarter of a megabyte: `make(begin, end, stretch)` makes each (numbered from 0), all but the first
/// few on other threads, and `take` takes what each made, in order. The stretch that reaches `last` is
/// made where it is taken, as the small ones are. With `reach`, the stretches within a long line that a
/// stretch before them followed to its end are passed over. Waits for every stretch.
template <typename GoesOn, typename Make, typename Take>
void HandStretches(OrderedWork& work, std::int64_t rowsStart, std::int64_t last, LinesReach* reach, GoesOn goesOn,
                   Make make, Take take) {
  const auto next = [reach](std::int64_t begin) { return reach != nullptr ? reach->NextBegin(begin) : begin; };
  try {
    std::int64_t size = kFirstStretchBytes;
    std::size_t stretch = 0;
    for (std::int64_t begin = next(rowsStart); goesOn(begin);
         begin = next(begin + size), size = std::min(2 * size, kStretchBytes), ++stretch) {
      const std::int64_t end = begin + size;
      work.Hand([&make, begin, end, stretch] { return make(begin, end, stretch); }, take,
                static_cast<std::size_t>(size) < kLookedOverHereBelow || end >= last ? MadeOn::TakingThread
                                                                                     : MadeOn::AnyThread);
    }
    work.Finish();
  } catch (...) {
    work.FinishQuietly();  // no piece outlives what it adds to
    throw;
  }
}

/// Looks over the rows that start where `lines` stand, as `sought` tells, and goes on past the line that
/// ends them. Stretches of the file are looked over, all but the first few by other threads,
/// each reading its own, and taken in order up to the stretch that holds the end of the rows; what the
/// threads looked over past it is left, as the lines there are read again here. The bytes of whole
/// lines tell the character set as the lines do: no line end is part of a character. The rows are
/// measured as they are looked over. Gives where the rows end, at the line that ends them or at the end
/// of the file, and how many of them draw.
RowsFound SurveyRows(SurveyedLines& lines, const RowsSought& sought, FirstUses& blocks, OrderedWork& work) {
  TextInput& input = lines.input();
  const std::int64_t rowsStart = StartOfRows(input);
  RowsFound found{input.Size(), 0};
  const auto takeIn = [&](const StretchSeen& seen) {
    lines.characters().Add(seen.characters);
    for (const std::string& name : seen.blocks.names()) blocks.See(name);
    AddMeasured(seen, sought, found);
  };
  if (const std::optional<std::string_view> rows = BufferedRows(input, rowsStart, sought.endsRows)) {
    found.end = rowsStart + static_cast<std::int64_t>(rows->size());
    takeIn(SurveyRowsOf(*rows, std::nullopt, sought, [] { return true; }));
    input.ReadFrom(found.end);
    lines.Next();  // the line that ends the rows
    return found;
  }
  std::atomic<bool> ended = false;
  // The first line found to end the rows, in any stretch: no stretch after it is read.
  std::atomic<std::int64_t> endFound = input.Size();
  LinesReach reach(rowsStart);
  HandStretches(
      work, rowsStart, input.Size(), &reach, [&](std::int64_t begin) { return begin < endFound && !ended; },
      [&input, &endFound, &sought, &reach, rowsStart](std::int64_t begin, std::int64_t end, std::size_t) {
        if (begin >= endFound) return StretchSeen{};  // past the end of the rows
        return SurveyStretch(input, rowsStart, begin, end, sought, reach, endFound);
      },
      [&](const StretchSeen& seen) {
        if (ended) return;
        takeIn(seen);
        if (seen.rowsEnd) {
          found.end = *seen.rowsEnd;
          ended = true;
        }
      });
  input.ReadFrom(found.end);
  lines.Next();  // the line that ends the rows, if any
  return found;
}

/// Looks over the lines from where `lines` stand to the first that opens a section, which is read next;
/// to the end of the file when none does. They are comments, or the rows of a file without sections.
/// Should reading them fail, or memory for a long one run out, they are left to be read line by line,
/// which meets the failure on its own line.
void SurveyToFirstHeader(SurveyedLines& lines, OrderedWork& work) {
  TextInput& input = lines.input();
  std::int64_t firstHeader = input.Position();
  FirstUses noBlocks;
  try {
    firstHeader = SurveyRows(lines, {OpensSection, std::nullopt}, noBlocks, work).end;
  } catch (const Failure&) {
    CountFastPathGivenUp();
  } catch (const std::bad_alloc&) {
    CountFastPathGivenUp();
  }
  input.ReadFrom(firstHeader);
}

/// Hands `make(rows, stretch)` the whole lines of the rows from `rowsStart` to `rowsEnd`, stretch by
/// stretch (numbered from 0), all but the first few on other threads, and `take` what each made, in
/// order. Made only once the end of the rows is known, no row past the section's is cut in vain. With
/// `reach`, the stretches within a long line are passed over; without, every stretch is made, so that
/// two runs over the same rows number their stretches alike.
template <typename Make, typename Take>
void ForEachStretchOfRows(TextInput& input, std::int64_t rowsStart, std::int64_t rowsEnd, OrderedWork& work,
                          LinesReach* reach, const Make& make, const Take& take) {
  HandStretches(
      work, rowsStart, rowsEnd, reach, [rowsEnd](std::int64_t begin) { return begin < rowsEnd; },
      [&input, &make, reach, rowsStart, rowsEnd](std::int64_t begin, std::int64_t end, std::size_t stretch) {
        const LinesBegun lines = LinesBeginningIn(input, rowsStart, begin, std::min(end, rowsEnd));
        if (reach) reach->See(lines);
        const auto rows = static_cast<std::size_t>(std::max<std::int64_t>(rowsEnd - lines.position, 0));
        return make(lines.bytes().substr(0, rows), stretch);
      },
      take);
}

/// Measures the rows from `rowsStart` to the end of the file: stretches of them are measured by other
/// threads, all but the first few, and added up in order. `rowsBefore` gives, for rows that need their
/// place, the rows before each stretch; empty, every stretch is measured as if its rows came first.
/// Gives the number of rows that write entities.
std::int64_t MeasureRowsToTheEnd(TextInput& input, std::int64_t rowsStart, const SectionMeasure& measure,
                                 OrderedWork& work, GeometrySeen& geometry, CodesSeen& codes,
                                 const std::vector<std::int64_t>& rowsBefore) {
  std::int64_t drawingRows = 0;
  LinesReach reach(rowsStart);
  ForEachStretchOfRows(
      input, rowsStart, input.Size(), work, rowsBefore.empty() ? &reach : nullptr,
      [&measure, &rowsBefore](std::string_view rows, std::size_t stretch) {
        return measure.Measure(rows, rowsBefore.empty() ? 0 : rowsBefore[stretch]);
      },
      [&](const RowsMeasured& measured) {
        geometry.Add(measured, codes);
        drawingRows += measured.drawingRows;
      });
  return drawingRows;
}

/// The rows before each stretch of `ForEachStretchOfRows` from `rowsStart` to the end of the file, every
/// stretch made.
std::vector<std::int64_t> RowsBeforeStretches(TextInput& input, std::int64_t rowsStart, OrderedWork& work) {
  std::vector<std::int64_t> before;
  std::int64_t rows = 0;
  ForEachStretchOfRows(
      input, rowsStart, input.Size(), work, nullptr,
      [](std::string_view lines, std::size_t) { return NonBlankRows(lines); },
      [&](std::int64_t counted) {
        before.push_back(rows);
        rows += counted;
      });
  return before;
}

/// Looks over the rows of a TXT without sections as those of a "[PUNTO1]" section. Points numbered by
/// their place need it only for their number labels, which are measured: the rows are then counted first.
SectionSeen SurveyPlainRows(TextInput& input, const PlainPointFile& plain, const Settings& settings, OrderedWork& work,
                            GeometrySeen& geometry) {
  const SectionMeasure measure(plain.columns, settings, geometry.points);
  const bool placesMeasured = !plain.columns.number && settings.isOn(Punto1NumberLabels);
  const std::vector<std::int64_t> rowsBefore =
      placesMeasured ? RowsBeforeStretches(input, plain.rowsStart, work) : std::vector<std::int64_t>{};
  SectionSeen section{Punto1Section, "", 0, {}, {}};
  section.drawingRows = MeasureRowsToTheEnd(input, plain.rowsStart, measure, work, geometry, section.codes, rowsBefore);
  return section;
}

}  // namespace

TxtSurvey SurveyTxt(TextInput& txt, OrderedWork& work, const Settings& settings, const CodeTable& table) {
  SurveyedLines lines(txt);
  GeometrySeen geometry(settings);
  SectionsSeen sections;
  bool sectioned = false;
  PlainPointFile plain{ColumnsOf(settings.pointColumns)};
  bool firstRowSeen = false;
  while (const std::optional<std::string_view> line = lines.Next()) {
    const std::optional<SectionKind> kind = SectionOpenedBy(*line);
    if (!kind) {
      // Before any section: should no line open one, the first row may hold the titles of the columns,
      // and the rest are points.
      if (!sectioned && !firstRowSeen && !IsBlankTxtRow(*line)) {
        firstRowSeen = true;
        plain.titled = IsColumnTitleRow(*line, plain.columns);
        if (plain.titled) plain.rowsStart = StartOfRows(txt);
        if (!txt.AtEnd()) SurveyToFirstHeader(lines, work);
      }
      continue;
    }
    sectioned = true;
    std::string layerLine;
    if (HasLayerLine(*kind)) {
      const std::optional<std::string_view> layer = lines.Next();
      if (!layer) break;
      layerLine = *layer;
    }
    if (txt.AtEnd()) break;
    const SectionMeasure measure(*kind, layerLine, settings, geometry.points);
    SectionSeen& section = sections.Start(*kind, std::move(layerLine));
    section.drawingRows =
        SurveyRows(lines, SectionRowsSought(*kind, measure, geometry, section), section.blocks, work).drawingRows;
    sections.Finish();
  }

  TxtSurvey survey;
  if (!sectioned) {
    if (!plain.titled) plain.rowsStart = lines.byteOrderMarkSize();
    sections.Keep(SurveyPlainRows(txt, plain, settings, work, geometry));
    survey.plain = plain;
  }
  survey.characters = lines.characters().Characters();
  survey.inserted = geometry.boxes.inserted;
  survey.codes = EffectsOfCodes(sections.sections(), survey.characters, settings.codes, table, survey.inserted);
  FirstUses layers;
  FirstUses blocks;
  for (const SectionSeen& section : sections.sections()) {
    SeeSectionEntities(section, survey.characters, survey.codes, settings, layers, blocks);
  }
  survey.blockNames = blocks.names();
  survey.layers = layers.names();
  survey.drawn = geometry.boxes.Drawn(survey.characters);
  survey.framed = geometry.boxes.framed;
  return survey;
}
