#pragma once

#include "txt_to_dxf/section_run.h"

/// Reads a "[BLOQUE1]" section: a block reference at the coordinates of every row.
void ReadBloque1Section(SectionRun& run);

/// Reads a "[BLOQUE2]" section: a block reference at an earlier point for every row.
/// Stop when a number names no earlier point.
ReaderResult ReadBloque2Section(SectionRun& run);
