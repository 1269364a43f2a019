#pragma once

#include <string>
#include <vector>

#include "dxf/drawing_blocks.h"
#include "dxf/drawing_tables.h"
#include "model/settings.h"
#include "txt_to_dxf/grid.h"
#include "txt_to_dxf/txt_survey.h"

/// The layer table of a drawing whose entities use `layers`, in order of first use: the program's own
/// layers in their colours (PUNTOS 7, NUMEROS 3, COTAS 4, CODIGOS 6, CUADRO 8) and the sections' layers in the
/// colours 1, 2, 3, 4, 5, 6, 30, 40, 140, 200, 210, 220 in turn, from the first again after the last.
DrawingTables TablesOfLayers(const std::vector<std::string>& layers);

/// What a drawing opens with: its HEADER and its TABLES.
struct DrawingOpening {
  DrawingHeader header;
  DrawingTables tables;
};

/// The opening of the drawing of a surveyed TXT: its box and layers, with those of the grid when it is
/// drawn (`grid` is the planned one, if asked for) and of the blocks it defines, the blocks' linetypes,
/// and the text height of the settings.
DrawingOpening OpeningOf(const TxtSurvey& survey, const GridPlan* grid, const DrawingBlocks& blocks,
                         const Settings& settings);
