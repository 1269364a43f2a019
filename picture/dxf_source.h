#pragma once

#include "model/text_input.h"
#include "picture/drawing_sink.h"

/// Reads a DXF from its first line with the listing's own drawing reader and tells `sink` what each
/// model-space entity it lists draws, in file order, with the layer table, the blocks' entities and the
/// header's point style; a binary DXF, which is not listed, draws nothing.
/// An empty file and a file that ends inside an entity fail with 62; the input's line number is then
/// the line the failure met.
void ReadDrawingToSink(TextInput& dxf, DrawingSink& sink);
