#pragma once

#include <cstddef>

#include "model/records.h"
#include "txt_to_dxf/section_run.h"

/// The field of a block row that names its block: the first in "[BLOQUE1]", the second in "[BLOQUE2]".
std::size_t BlockNameField(SectionKind kind);

/// Reads a "[BLOQUE1]" section: a block reference at the coordinates of every row.
void ReadBloque1Section(SectionRun& run);

/// Reads a "[BLOQUE2]" section: a block reference at an earlier point for every row.
/// Stop when a number names no earlier point.
ReaderResult ReadBloque2Section(SectionRun& run);
