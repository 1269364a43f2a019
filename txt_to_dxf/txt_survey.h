#pragma once

#include <string>
#include <vector>

#include "model/ordered_work.h"
#include "model/text_input.h"
#include "txt_to_dxf/txt_characters.h"

/// What one look over a TXT file tells before anything is written: the character set it is read in and
/// the names of the blocks its rows insert, in order of first use, as the drawing writes them.
struct TxtSurvey {
  TxtCharacters characters = TxtCharacters::Windows1252;
  std::vector<std::string> blockNames;
};

/// Looks the TXT input over once from where it stands, section by section as the conversion reads it, converting
/// nothing. A file the conversion would stop or fail on is looked over as far as it goes: the conversion tells why.
/// Stretches of the rows are looked over by `work`, which is finished when this returns.
TxtSurvey SurveyTxt(TextInput& txt, OrderedWork& work);
