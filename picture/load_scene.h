#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "messages/message_boxes.h"
#include "model/conversion_file.h"
#include "model/settings.h"
#include "picture/scene.h"

/// The scene of the DXF named `name`; when a failure is thrown, `lineNumber` is left at the line it
/// met, and unchanged when the file could not be opened.
Scene ReadScene(const std::string& name, std::int64_t& lineNumber);

/// The same for a DXF that is a named file or a stream (read to its end).
Scene ReadScene(const ConversionFile& dxf, std::int64_t& lineNumber);

/// The scene of the DXF `dxf` (a name without the blanks around it, or a stream), read under the busy
/// cursor. A failure, running out of memory included, is reported under "Ver dibujo", naming the file as
/// `dxf` names it, and gives none.
std::optional<Scene> LoadScene(const ConversionFile& dxf, const Settings& settings, MessageBoxes& messages);
