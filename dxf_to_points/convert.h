#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dxf_to_points/label_pairing.h"
#include "messages/message_boxes.h"
#include "model/conversion_file.h"
#include "model/outcome.h"
#include "model/settings.h"

/// What the points conversion takes as points and where it looks for their labels. Layer names are
/// as a person types them, in UTF-8; trailing blanks do not count.
struct PointsOptions {
  PairingOptions labels;
  std::vector<std::string> blockLayers;  // INSERTs on these layers are points too
};

/// The points of a drawing back as a survey: every POINT of the DXF (and every INSERT on a layer of
/// `options.blockLayers`) becomes a row of the TXT, numbered and given its elevation by the texts
/// that label it (`PairLabels`); a point without a number is numbered "SN1", "SN2" and so on. Tells
/// the user the outcome through `messages`. The names are used without the blanks around them. An
/// existing TXT file is replaced only when the conversion completes.
ConversionOutcome ConvertDxfToPoints(std::string_view dxfName, std::string_view txtName, const PointsOptions& options,
                                     const Settings& settings, MessageBoxes& messages);

/// The same conversion, either file of which may be a stream.
ConversionOutcome ConvertDxfToPoints(const ConversionFile& dxf, const ConversionFile& txt, const PointsOptions& options,
                                     const Settings& settings, MessageBoxes& messages);
