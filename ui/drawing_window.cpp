/*
 * Loads a DXF into a scene and shows it in a window of its own, with a layer list beside the
 * picture and a position label below. The window owns the scene and the view draws from it by
 * reference. Ticks in the list go to the view as layer numbers, and the view's pointer signals
 * come back as text for the label. ShowDrawingWindow is the way in: it creates the window only
 * when loading gave a scene.
 */
#include "ui/drawing_window.h"

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QScreen>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <algorithm>
#include <numeric>
#include <optional>
#include <string>

#include "model/fields.h"
#include "model/number_format.h"
#include "picture/load_scene.h"
#include "picture/painting.h"
#include "ui/drawing_view.h"

namespace {

QIcon LayerSwatch(const QColor& colour) {
  QPixmap swatch(12, 12);
  swatch.fill(colour);
  return QIcon(swatch);
}

}  // namespace

DrawingWindow::DrawingWindow(Scene scene, const QString& fileName, QWidget* parent)
    : QMainWindow(parent), scene_(std::move(scene)) {
  setObjectName("frmDibujo");
  setWindowFlag(Qt::Window);
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("Dibujo - " + fileName);

  auto* split = new QSplitter(this);
  layers_ = new QListWidget(split);
  layers_->setObjectName("lstCapas");
  // The view gets the member scene_, not the parameter, which has been moved from and ends with
  // the constructor.
  view_ = new DrawingView(scene_, split);
  view_->setObjectName("picDibujo");
  // Extra width goes to the picture (index 1) when the window grows; the layer list holds its
  // width.
  split->setStretchFactor(1, 1);
  split->setSizes({180, 720});
  setCentralWidget(split);
  PlaceLayerList();

  position_ = new QLabel(this);
  position_->setObjectName("lblPosicion");
  statusBar()->addWidget(position_);
  connect(view_, &DrawingView::pointerMoved, this, &DrawingWindow::ShowPosition);
  connect(view_, &DrawingView::pointerLeft, position_, &QLabel::clear);

  auto* home = new QShortcut(QKeySequence(Qt::Key_Home), this);
  connect(home, &QShortcut::activated, view_, &DrawingView::Fit);
  for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
    connect(new QShortcut(keys, this), &QShortcut::activated, this, &QWidget::close);
  }
  PlaceOnScreen();
  view_->setFocus();
}

void DrawingWindow::PlaceOnScreen() {
  // With a parent, the window opens on the parent's screen, which need not be the primary one.
  const QScreen* screen = parentWidget() != nullptr ? parentWidget()->screen() : QGuiApplication::primaryScreen();
  const QRect available = screen->availableGeometry();
  // The frame the window system adds is not known before the window is shown: a tenth of the room is left to it.
  const QSize room = available.size() * 0.9;
  // Each side takes the smaller of the wish and the room: on an available 1024 by 700 the room is
  // 922 by 630, so the window becomes 900 by 630.
  setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, QSize(900, 650).boundedTo(room), available));
}

void DrawingWindow::PlaceLayerList() {
  // Layer numbers are sorted by name and the scene's own order stays as it is, since the view
  // knows layers by number. Layers "PUNTOS", "0", "COTAS" give the order 1, 2, 0.
  std::vector<LayerNumber> order(scene_.layers.size());
  std::iota(order.begin(), order.end(), LayerNumber{0});
  std::sort(order.begin(), order.end(),
            [this](LayerNumber a, LayerNumber b) { return scene_.layers[a] < scene_.layers[b]; });
  const std::vector<QColor> colours = SceneLayerColours(scene_);
  // The view starts from the same function, so the first ticks agree with the first picture.
  const ShownLayers shown = LayersShownAtStart(scene_);
  for (const LayerNumber layer : order) {
    auto* item =
        new QListWidgetItem(LayerSwatch(colours[layer]), QString::fromStdString(scene_.layers[layer]), layers_);
    item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setCheckState(shown[layer] ? Qt::Checked : Qt::Unchecked);
    // The row no longer tells the layer after sorting; the number kept here does, and the handler
    // below reads it back.
    item->setData(Qt::UserRole, layer);
  }
  // Connected only after the list is filled, because setting flags, ticks and data on an item also
  // emits itemChanged.
  connect(layers_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    view_->ShowLayer(item->data(Qt::UserRole).toUInt(), item->checkState() == Qt::Checked);
  });
}

void DrawingWindow::ShowPosition(WorldPoint at) {
  position_->setText(QString::fromStdString("X: " + FormatFixed3(at.x) + "   Y: " + FormatFixed3(at.y)));
}

void ShowDrawingWindow(QWidget* parent, std::string_view dxfName, const Settings& settings, MessageBoxes& messages) {
  std::optional<Scene> scene = LoadScene({std::string(dxfName), std::nullopt}, settings, messages);
  // No window is made without a scene; LoadScene was handed `messages` for its reports.
  if (!scene) return;
  const QString shownName =
      QFileInfo(QFile::decodeName(QByteArray::fromStdString(std::string(TrimBlanks(dxfName))))).fileName();
  // Nobody keeps this pointer: the window deletes itself when closed, or goes with its parent if
  // that is destroyed first.
  auto* window = new DrawingWindow(std::move(*scene), shownName, parent);
  window->show();
  window->raise();
  window->activateWindow();
}
