#pragma once

#include <optional>
#include <string>
#include <vector>

#include "dxf/drawing_box.h"
#include "model/ordered_work.h"
#include "model/settings.h"
#include "model/text_input.h"
#include "txt_to_dxf/code_table.h"
#include "txt_to_dxf/point_codes.h"
#include "txt_to_dxf/point_sections.h"
#include "txt_to_dxf/txt_characters.h"

/// What one look over a TXT file tells before anything is written: the character set it is read in, the
/// names of the blocks its rows insert and the layers its entities use, each in order of first use as
/// the drawing writes them, where its entities lie, and what the codes of its points make of them; and,
/// when no line opens a section, where its rows of points begin.
struct TxtSurvey {
  TxtCharacters characters = TxtCharacters::Windows1252;
  std::vector<std::string> blockNames;
  std::vector<std::string> layers;
  DrawingBox drawn;     // every coordinate the sections write, each label counted as the box of a text
  DrawingBox framed;    // the points and the "[BLOQUE1]" insertion points, which the grid frames
  DrawingBox inserted;  // the insertion points of the blocks, those of the codes' blocks among them
  CodeEffects codes;
  std::optional<PlainPointFile> plain;  // for a file in which no line opens a section
};

/// Looks the TXT input over once from where it stands, section by section as the conversion reads it with
/// `settings` and the table of codes, converting nothing. A file the conversion would stop or fail on is
/// looked over as far as it goes, and the rows it would refuse are left out: the conversion tells why.
/// Stretches of the rows are looked over by `work`, which is finished when this returns.
TxtSurvey SurveyTxt(TextInput& txt, OrderedWork& work, const Settings& settings, const CodeTable& table);
