#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "messages/message_boxes.h"
#include "model/settings.h"
#include "picture/scene.h"

/// The scene of the DXF named `name`; when a failure is thrown, `lineNumber` is left at the line it
/// met, and unchanged when the file could not be opened.
Scene ReadScene(const std::string& name, std::int64_t& lineNumber);

/// The scene of the DXF named `dxfName` (the blanks around it removed), read under the busy cursor.
/// A failure, running out of memory included, is reported under "Ver dibujo" and gives none.
std::optional<Scene> LoadScene(std::string_view dxfName, const Settings& settings, MessageBoxes& messages);
