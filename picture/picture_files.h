#pragma once

#include <QByteArray>
#include <optional>
#include <string_view>

#include "messages/message_boxes.h"
#include "model/conversion_file.h"
#include "model/settings.h"
#include "picture/scene.h"

enum class PictureFormat { Png, Svg };

/// The format a picture file's name asks for by its ending (".png" or ".svg", in any case); none for another.
std::optional<PictureFormat> PictureFormatOf(std::string_view name);

/// The widths a picture may have, in pixels.
inline constexpr int kNarrowestPicture = 16;
inline constexpr int kWidestPicture = 10000;

/// The height of a picture `width` pixels wide that fits the drawing's proportions, between a
/// quarter and four times the width and never above `kWidestPicture`; three quarters of it for a
/// drawing without width or height.
int PictureHeight(const WorldBounds& bounds, int width);

/// The picture of the whole scene, all layers shown, `width` pixels wide, as the bytes of a file.
QByteArray PictureBytes(const Scene& scene, PictureFormat format, int width);

/// Writes the picture to `file` as a conversion writes its output (`OutputFile`): a named file is
/// replaced once the picture is whole, a stream is written where it stands. A failure leaves a named
/// file as it was, is reported under "Ver dibujo", naming the file, and gives false.
bool WritePicture(const Scene& scene, const ConversionFile& file, PictureFormat format, int width,
                  const Settings& settings, MessageBoxes& messages);
