#pragma once

#include <string>
#include <string_view>

#include "model/records.h"
#include "model/text_output.h"

/// Which side of a field `PadField` fills with blanks.
enum PadAlignment : int {
  AlignRight = 1,  ///< blanks in front of the text
  AlignLeft = 2,   ///< blanks after the text
};

/// The text without its trailing blanks, filled with blanks up to `width`; never cut.
std::string PadField(std::string_view text, int width, PadAlignment mode);

/// The sections of a listing, in the order they are written.
enum class ListedSection { Points, Texts, Lines, Polylines, Blocks };

/// The name line and the column header line of a section.
void WriteTxtSectionHeader(LineOutput& out, ListedSection section);

/// One row of X, Y, Z and layer from the record. Where two fields would touch (a value of 12
/// characters or more), one blank stands between them.
void WriteTxtPointRow(LineOutput& out, const PointRecord& record);

/// One row of X, Y, Z, layer and text (a block row has the block name as its text); a layer of 15
/// characters or more is followed by one blank before the text.
void WriteTxtTextRow(LineOutput& out, const PointRecord& record, std::string_view text);
