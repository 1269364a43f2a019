#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <string>
#include <vector>

#include "picture/scene.h"
#include "picture/view.h"

/// Which layers are shown, by layer number: nonzero for shown.
using ShownLayers = std::vector<char>;

/// Every layer of the scene shown.
ShownLayers AllLayersShown(const Scene& scene);

/// Every layer shown but those the drawing's layer table turns off, as a CAD program opens it.
ShownLayers LayersShownAtStart(const Scene& scene);

/// The picture's own colour of each layer: chosen by its name among the others' names, so the same in
/// every run for the same layers, and different for up to twenty layers.
std::vector<QColor> LayerColours(const std::vector<std::string>& layers);

/// The colour of each layer of the scene: that of the drawing's layer table, and the picture's own
/// (`LayerColours` among the layers the table lacks) for the others.
std::vector<QColor> SceneLayerColours(const Scene& scene);

/// The colour behind the drawing.
QColor PictureBackground();

/// Texts smaller than this many pixels are not drawn: they could not be read, and a large drawing
/// holds many of them.
inline constexpr double kSmallestTextPixels = 4;

/// Paints the scene as `view` sees it over the whole of `image`, whose size is the view's: every
/// shown item in its colour on the background. A point is the mark the drawing's header gives it (a
/// cross of constant size where it gives none), written straight into the pixels of a 32-bit image
/// (the fast way) and drawn with the painter otherwise.
void RenderScene(QImage& image, const Scene& scene, const View& view, const ShownLayers& shown);

/// The same picture through any painter, for a device of the view's size without pixels of its own (SVG).
void PaintScene(QPainter& painter, const Scene& scene, const View& view, const ShownLayers& shown);
