#pragma once

#include <cstddef>
#include <string_view>

#include "model/fields.h"
#include "model/records.h"
#include "txt_to_dxf/section_run.h"
#include "txt_to_dxf/txt_characters.h"

/// The field of a block row that names its block: the first in "[BLOQUE1]", the second in "[BLOQUE2]".
std::size_t BlockNameField(SectionKind kind);

/// Cuts a "[BLOQUE1]" row into its block name, set in `insert` as the drawing holds it, and its checked
/// coordinates; a row that fails does so here. `fields` has room for the fields a row may have.
void ReadBloque1Row(std::string_view line, TxtCharacters characters, FieldArray& fields, InsertRecord& insert);

/// The entries of the fields of a "[BLOQUE1]" row: four read, two more allowed and ignored.
inline constexpr std::size_t kBloque1FieldEntries = 6;

/// Reads a "[BLOQUE1]" section: a block reference at the coordinates of every row.
void ReadBloque1Section(SectionRun& run);

/// Reads a "[BLOQUE2]" section: a block reference at an earlier point for every row.
/// Stop when a number names no earlier point.
ReaderResult ReadBloque2Section(SectionRun& run);
