#pragma once

#include <QColor>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

/// The colour an item is drawn in: a number of the colour index (1 to 255), or `kLayerColour` for the
/// colour of the item's layer in the picture.
using ColourNumber = std::uint16_t;
inline constexpr ColourNumber kLayerColour = 256;
/// What an entity of model space with the colour of its block (BYBLOCK) is drawn in, as in CAD.
inline constexpr ColourNumber kForegroundColour = 7;

/// The layer table's colours by layer name (group 62, negative for a layer that is off).
using LayerTable = std::unordered_map<std::string, int>;

/// What a block reference passes on to the entities of its block: the colour of those with the
/// block's colour (BYBLOCK), and that of those with the colour of layer "0" or of a layer the table
/// does not define, which take the reference's layer.
struct InheritedColours {
  ColourNumber byBlock = kLayerColour;
  ColourNumber byLayer = kLayerColour;
};

/// The colour a model-space entity of group 62 `own` is drawn in.
ColourNumber ModelSpaceColour(int own);

/// The colour an entity of a block, of group 62 `own` on `layer`, is drawn in where a reference that
/// passes on `inherited` draws it; a layer of the table gives its own colour.
ColourNumber BlockItemColour(int own, std::string_view layer, const LayerTable& table,
                             const InheritedColours& inherited);

/// The colours a model-space block reference of group 62 `own` passes on to its block.
InheritedColours ModelSpaceInsertColours(int own);

/// The colours a block reference of group 62 `own` on `layer`, inside a block whose reference passes on
/// `outer`, passes on to its own block.
InheritedColours PassedOnColours(int own, std::string_view layer, const LayerTable& table,
                                 const InheritedColours& outer);

/// The colour number a layer of the table is drawn in: its colour without the sign that turns it off;
/// 7 for a number outside the index.
ColourNumber LayerTableColour(int colour);

/// The colour of a number of the index, its standard RGB value, but 7 (white on a dark screen) drawn
/// black on the picture's light background.
QColor IndexColour(ColourNumber number);
