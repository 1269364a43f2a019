/*
 * Draws a scene as PNG or SVG in memory, then hands the finished bytes to the text output. The
 * caller gives the width, the drawing's bounds give the height, and the view made from both sets
 * the size of the image or SVG page. PNG goes through `RenderScene`, SVG through `PaintScene`,
 * both with the layers shown at start. Failures travel as exceptions up to `WritePicture`, which
 * reports them.
 */
#include "picture/picture_files.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <new>
#include <string>

#include "model/failure.h"
#include "model/fields.h"
#include "model/text_output.h"
#include "picture/painting.h"
#include "picture/view.h"
#include "picture/view_report.h"

namespace {

// Only `name` is lowered, so `ending` must already be in lower case; the length check keeps the
// iterator arithmetic inside the name.
bool EndsWithCaseless(std::string_view name, std::string_view ending) {
  if (name.size() < ending.size()) return false;
  return std::equal(ending.begin(), ending.end(), name.end() - ending.size(),
                    [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

QByteArray PngBytes(const Scene& scene, const View& view) {
  QImage image(static_cast<int>(view.width), static_cast<int>(view.height), QImage::Format_ARGB32_Premultiplied);
  // QImage signals a failed allocation by being null, not by throwing.
  if (image.isNull()) throw Failure(kOutOfMemory);
  RenderScene(image, scene, view, LayersShownAtStart(scene));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  // The picture is opaque: kept as RGB, the file needs no alpha channel.
  if (!image.convertToFormat(QImage::Format_RGB32).save(&buffer, "PNG")) throw Failure(kOutOfMemory);
  return bytes;
}

QByteArray SvgBytes(const Scene& scene, const View& view) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  svg.setSize(QSize(static_cast<int>(view.width), static_cast<int>(view.height)));
  svg.setViewBox(QRectF(0, 0, view.width, view.height));
  QPainter painter(&svg);
  PaintScene(painter, scene, view, LayersShownAtStart(scene));
  // The generator completes the document when painting ends, so this must come before the bytes
  // are returned.
  painter.end();
  return bytes;
}

}  // namespace

std::optional<PictureFormat> PictureFormatOf(std::string_view name) {
  name = TrimBlanks(name);
  if (EndsWithCaseless(name, ".png")) return PictureFormat::Png;
  if (EndsWithCaseless(name, ".svg")) return PictureFormat::Svg;
  return std::nullopt;
}

int PictureHeight(const WorldBounds& bounds, int width) {
  if (!(bounds.width() > 0 && bounds.height() > 0)) return std::max(1, width * 3 / 4);
  const double proportional = std::round(width * bounds.height() / bounds.width());
  // At width 800, a drawing 100 by 10 gives 80, raised to 200; one 10 by 100 gives 8000, cut to
  // 3200. Width must be at least 1, or the lower limit would exceed the upper.
  return static_cast<int>(
      std::clamp(proportional, std::max(1.0, width / 4.0), std::min<double>(4.0 * width, kWidestPicture)));
}

QByteArray PictureBytes(const Scene& scene, PictureFormat format, int width) {
  const View view = FittedView(scene.bounds, width, PictureHeight(scene.bounds, width));
  return format == PictureFormat::Png ? PngBytes(scene, view) : SvgBytes(scene, view);
}

bool WritePicture(const Scene& scene, const ConversionFile& file, PictureFormat format, int width,
                  const Settings& settings, MessageBoxes& messages) {
  try {
    // Drawing finishes before the output is opened, so a failure here never reaches the file.
    const QByteArray bytes = PictureBytes(scene, format, width);
    // The text output writes the bytes as they are, with every write and the close checked; a picture
    // already there is replaced only by a whole one.
    TextOutput out(OutputFile(file));
    out.WriteLines(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    out.Close();
    return true;
  } catch (const Failure& failure) {
    ReportViewFailure(failure, file.name, std::nullopt, InputSize::Unknown, settings, messages);
  } catch (const std::bad_alloc&) {
    ReportViewFailure(Failure(kOutOfMemory), file.name, std::nullopt, InputSize::Unknown, settings, messages);
  }
  return false;
}
