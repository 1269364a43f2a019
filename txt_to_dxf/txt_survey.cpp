#include "txt_to_dxf/txt_survey.h"

#include <array>
#include <functional>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "model/fields.h"
#include "model/ordered_work.h"
#include "model/text_encoding.h"
#include "model/text_files.h"
#include "txt_to_dxf/block_sections.h"
#include "txt_to_dxf/section_run.h"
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
    if (first_) line = WithoutByteOrderMark(line);
    first_ = false;
    characters_.See(line);
    return line;
  }

  TextInput& input() { return input_; }
  TxtCharactersSeen& characters() { return characters_; }

 private:
  TextInput& input_;
  TxtCharactersSeen characters_;
  bool first_ = true;
};

bool IsBlockSection(SectionKind kind) { return kind == Bloque1Section || kind == Bloque2Section; }

/// What a batch of rows holds for the survey: its character set and the block names it uses.
struct RowsSeen {
  TxtCharactersSeen characters;
  FirstUses blocks;
};

/// Looks over the rows of the section of `kind` that start where `lines` stand, by batches of the
/// file's bytes on other threads, and goes on past the line that ends them. The bytes of whole lines
/// tell the character set as the lines do: no line end is part of a character.
void SurveyRows(SurveyedLines& lines, SectionKind kind, FirstUses& blocks, RowBuffers& buffers) {
  // A few megabytes at a time: a section's rows are mostly looked over at the speed of memory.
  constexpr std::size_t kSurveyBatchBytes = std::size_t{1} << 18;
  TextInput& input = lines.input();
  const SectionEnd endsSection = IsLineSection(kind) ? SectionEnd{EndsLineSection} : SectionEnd{EndsPointOrBlockSection};
  const bool blockSection = IsBlockSection(kind);
  const std::size_t nameField = BlockNameField(kind);
  std::int64_t position = StartOfRows(input);
  bool first = true;
  OrderedWork work;
  for (bool endsRows = false; !endsRows;) {
    RowBatch batch = GatherRows(input, position, endsSection, kSurveyBatchBytes, buffers);
    endsRows = batch.endsRows;
    position = batch.afterRows;
    work.Hand(
        [batch = std::move(batch), blockSection, nameField]() mutable {
          const RowBatch rows = std::move(batch);  // let go of here, for its buffer to be read into again
          RowsSeen seen;
          seen.characters.See(rows.rows());
          if (blockSection) {
            ForEachLineOf(rows.rows(), [&](std::string_view row) {
              if (!IsBlankTxtRow(row)) seen.blocks.See(NthField(row, nameField));
            });
          }
          return seen;
        },
        [&lines, &blocks](const RowsSeen& seen) {
          lines.characters().Add(seen.characters);
          for (const std::string& name : seen.blocks.names()) blocks.See(name);
        },
        endsRows && first);
    first = false;
  }
  work.Finish();
  input.ReadFrom(position);
  lines.Next();  // the line that ends the rows, if any
}

}  // namespace

TxtSurvey SurveyTxt(TextInput& txt, RowBuffers& buffers) {
  SurveyedLines lines(txt);
  FirstUses blocks;
  while (const std::optional<std::string_view> line = lines.Next()) {
    const std::optional<SectionKind> kind = SectionOpenedBy(*line);
    if (!kind) continue;
    if (HasLayerLine(*kind) && !lines.Next()) break;
    if (txt.AtEnd()) break;
    SurveyRows(lines, *kind, blocks, buffers);
  }

  TxtSurvey survey;
  survey.characters = lines.characters().Characters();
  // Two names of a UTF-8 file can become one in Windows-1252 ("_" for what it lacks): defined once.
  FirstUses written;
  std::string blockName;
  for (const std::string& used : blocks.names()) {
    AssignDxfName(blockName, used, survey.characters);
    written.See(TrimTrailingBlanks(blockName));
  }
  survey.blockNames = written.names();
  return survey;
}
