#pragma once

#include <cstdint>

#include "model/text_files.h"
#include "picture/drawing_sink.h"

/// Reads the model-space entities of a DXF from its first line to its end and tells `sink` what each
/// draws, in file order. `linesRead` counts the lines read, and is left at the count reached when a
/// failure is thrown. A file that ends inside an entity fails with 62.
void ReadDrawing(TextInput& dxf, DrawingSink& sink, std::int64_t& linesRead);
