/*
 * Turns typing, browsing, dropped files, recent entries and command-line names into the texts of
 * two boxes, which each conversion reads when its button is pressed. A name that is browsed,
 * dropped or given on the command line goes through ReceiveName, which may also fill the other
 * box; kept and recent pairs are written into both boxes directly. Changes of a box's text are
 * stored at once by KeepNames, and a completed conversion also enters the recent list. The
 * constructor depends on its order: the boxes must exist before the tab order is set and the kept
 * names are put in them.
 */
#include "ui/main_window.h"

#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <QUrl>
#include <algorithm>
#include <array>
#include <optional>

#include "dxf_to_points/convert.h"
#include "dxf_to_txt/convert.h"
#include "model/open_files.h"
#include "txt_to_dxf/convert.h"
#include "ui/about_box.h"
#include "ui/drawing_window.h"
#include "ui/options_dialog.h"
#include "ui/window_parts.h"

namespace {

const char* const kCaption = "Corvane - por el equipo de Corvane";

const char* const kHelpTitle = "AYUDA DE Corvane";
/// The help message, with the guide's folder in place of %1.
const char* const kHelpText =
    "El programa Corvane se suministra con un fichero llamado GUIA.TXT donde se explican los formatos y códigos a "
    "emplear. Si la instalación ha sido realizada satisfactoriamente, este fichero estará en la carpeta %1; se "
    "puede abrir con cualquier editor de textos. También se incluyen, en la misma carpeta, dos ficheros ejemplo "
    "MUESTRA1.TXT y MUESTRA2.TXT para la transformación TXT->DXF.";

/// The client area at the narrowest the window can be.
QSize NarrowestClient() { return TwipsRect(0, 0, 6615, 2715).size(); }

// The two indices below count into this list, so reordering the entries means changing them too.
const QStringList kFileTypes = {"Textos ASCII (*.txt)", "Dibujos CAD (*.dxf)", "Todos los archivos (*.*)"};
constexpr int kTxtType = 0;
constexpr int kDxfType = 1;

/// `name` with `extension` in place of its own, or added where the file name has none; in capitals
/// when the extension replaced was in capitals.
QString WithExtension(const QString& name, const QString& extension) {
  const qsizetype dot = name.lastIndexOf('.');
  // A dot counts as the start of an extension only after the last slash: "/obra.v2/plano" becomes
  // "/obra.v2/plano.txt". With neither dot nor slash both searches give -1, and the extension is
  // added as well.
  if (dot <= name.lastIndexOf('/')) return name + "." + extension;
  const QString own = name.mid(dot + 1);
  // The second comparison rules out extensions without letters, which equal their own capitals:
  // "PLANO.DXF" gives "PLANO.TXT", but "plano.001" and "plano.Dxf" give "plano.txt".
  const bool capitals = own == own.toUpper() && own != own.toLower();
  return name.left(dot + 1) + (capitals ? extension.toUpper() : extension);
}

// Trimming matters because an unused box holds a single space rather than nothing.
bool IsBlank(const QLineEdit* box) { return box->text().trimmed().isEmpty(); }

/// Where the name row of the layout starts, from the top of the client area.
int RowTop(int element) { return element == 0 ? 360 : 720; }

/// A recent pair as its menu entry shows it: its place in the list, then the two full names.
QString RecentEntryText(int place, const FilePair& pair) {
  // A single & in an action's text marks its shortcut letter and is not shown, so those in file
  // names are doubled.
  const auto shown = [](QString name) { return name.replace('&', "&&"); };
  // Both names go in through one arg call, which replaces them in a single pass; with chained
  // calls a "%3" inside the first name would be taken for the place of the second.
  return QStringLiteral("&%1 %2 | %3").arg(place).arg(shown(pair.dxf), shown(pair.txt));
}

/// The local files among the dragged items, in order.
QStringList LocalFiles(const QMimeData* data) {
  QStringList files;
  for (const QUrl& url : data->urls()) {
    if (url.isLocalFile()) files << url.toLocalFile();
  }
  return files;
}

/// Takes a drag of local files as a copy, so that the source never takes it for a move and deletes
/// the files; other drags are left alone.
bool AcceptFileDrag(QDropEvent* event) {
  if (LocalFiles(event->mimeData()).isEmpty() || !(event->possibleActions() & Qt::CopyAction)) return false;
  // accept() keeps the action set here, whereas acceptProposedAction() would put back the one the
  // source proposed.
  event->setDropAction(Qt::CopyAction);
  event->accept();
  return true;
}

}  // namespace

MainWindow::MainWindow(Settings& settings, MessageBoxes& messages, OpenFileChooser& chooser, KeptSettings& kept,
                       const QString& guideFolder, QWidget* parent)
    : QMainWindow(parent),
      settings_(settings),
      messages_(messages),
      chooser_(chooser),
      kept_(kept),
      guideFolder_(guideFolder) {
  setObjectName("frmCorvane");
  setWindowTitle(kCaption);
  setWindowIcon(QIcon(":/images/icono.png"));
  setFont(WindowFont());
  kept_.RestoreOptions(settings_);
  PlaceMenuBar();
  client_ = new PictureBackground(":/images/fondo_principal.png", this);
  // Minimum and maximum height are the same, so the client can grow in width alone.
  client_->setMinimumSize(NarrowestClient());
  client_->setMaximumHeight(NarrowestClient().height());
  // The name rows are placed by hand, not by a layout, so the window has to watch the client's
  // resizes to lay them out again.
  client_->installEventFilter(this);
  setCentralWidget(client_);
  PlaceControls();
  SetTabOrder();
  RestoreKeptNames();
  setAcceptDrops(true);
  // Only as wide as the menu and the client need at first, and never taller or shorter than that.
  layout()->activate();
  // The next two calls read the minimum set here, so the three have to stay in this order.
  setMinimumSize(minimumSizeHint());
  setMaximumHeight(minimumHeight());
  resize(minimumSize());

  // A shortcut works whichever control of the window has the focus, so the name boxes need no key
  // handling of their own.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, &MainWindow::programEndRequested);
}

void MainWindow::PlaceMenuBar() {
  QAction* about = menuBar()->addAction("@");
  about->setObjectName("MSobre");
  connect(about, &QAction::triggered, this, &MainWindow::ShowAbout);
  QAction* drawing = menuBar()->addAction("&Ver dibujo");
  drawing->setObjectName("MDibujo");
  // The name is read when the entry is chosen, so the drawing shown is the one the box names at
  // that moment.
  connect(drawing, &QAction::triggered, this,
          [this] { ShowDrawingWindow(this, BoxFileName(NameBox::Dxf), settings_, messages_); });
  recentMenu_ = menuBar()->addMenu("&Recientes");
  recentMenu_->setObjectName("MRecientes");
  FillRecentMenu();
  QAction* help = menuBar()->addAction("&Ayuda");
  help->setObjectName("MAyuda");
  connect(help, &QAction::triggered, this, &MainWindow::ShowHelp);
}

void MainWindow::PlaceControls() {
  PlaceShape(client_, "Shape1", TwipsRect(600, 1140, 1365, 1245), Qt::blue);
  PlaceShape(client_, "Shape2", TwipsRect(2040, 1140, 2745, 645), Qt::blue);
  PlaceShape(client_, "Shape3", TwipsRect(4830, 1140, 1395, 645), Qt::red);

  PlaceControl<QLabel>(client_, "Label1", TwipsRect(60, 390, 1155, 225), "Fichero DXF:");
  PlaceControl<QLabel>(client_, "Label2", TwipsRect(60, 750, 1155, 225), "Fichero TXT:");
  // The two pointers are taken by reference, so that the same steps set the members of either row.
  const auto placeNameRow = [this](NameBox which, QLineEdit*& box, QPushButton*& browse) {
    const int element = static_cast<int>(which);
    // The rectangle is empty because FitNameRows places the box and its button, once both rows
    // exist.
    box = PlaceControl<QLineEdit>(client_, ArrayElementName("txt1", element), QRect());
    // This must come before textChanged is connected: KeepNames would otherwise store the blank
    // over the names of the last run, which RestoreKeptNames has yet to read, and would use the
    // TXT box before it is created.
    box->setText(" ");
    // A QLineEdit handles drops itself; the filter sees them first and can put a file's path in
    // the box instead.
    box->installEventFilter(this);
    connect(box, &QLineEdit::textChanged, this, &MainWindow::KeepNames);
    browse = PlaceControl<QPushButton>(client_, ArrayElementName("cmdBuscar1", element), QRect(), "Buscar...");
    connect(browse, &QPushButton::clicked, this, [this, which] { Browse(which); });
  };
  placeNameRow(NameBox::Dxf, dxfBox_, dxfBrowse_);
  placeNameRow(NameBox::Txt, txtBox_, txtBrowse_);
  FitNameRows();

  const auto placeButton = [this](const char* name, int left, const char* caption, int top = 1200) {
    return PlaceControl<QPushButton>(client_, QLatin1String(name), TwipsRect(left, top, 1245, 525),
                                     QLatin1String(caption));
  };
  connect(placeButton("cmdDT", 660, "&DXF -> TXT"), &QPushButton::clicked, this, &MainWindow::StartDxfToTxt);
  // This button stands below the first one; 1800 + 525 = 2325 keeps it within Shape1, which ends
  // at 1140 + 1245 = 2385.
  connect(placeButton("cmdDP", 660, "DXF -> &Puntos", 1800), &QPushButton::clicked, this,
          &MainWindow::StartDxfToPoints);
  connect(placeButton("cmdTD", 2130, "&TXT -> DXF"), &QPushButton::clicked, this, &MainWindow::StartTxtToDxf);
  connect(placeButton("cmdOpc", 3450, "&Opciones..."), &QPushButton::clicked, this, &MainWindow::ShowOptions);
  connect(placeButton("cmdCerrar", 4890, "&Cerrar Corvane"), &QPushButton::clicked, this,
          &MainWindow::programEndRequested);
}

void MainWindow::SetTabOrder() {
  // The buttons are found by the object names PlaceControls gave them, so a name changed there has
  // to change here too. The browse buttons come last, which lets Tab go straight from one name box
  // to the other.
  const std::array<QWidget*, 9> order = {dxfBox_,
                                         txtBox_,
                                         findChild<QPushButton*>("cmdDT"),
                                         findChild<QPushButton*>("cmdDP"),
                                         findChild<QPushButton*>("cmdTD"),
                                         findChild<QPushButton*>("cmdOpc"),
                                         findChild<QPushButton*>("cmdCerrar"),
                                         findChild<QPushButton*>("cmdBuscar1_0"),
                                         findChild<QPushButton*>("cmdBuscar1_1")};
  for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
  dxfBox_->setFocus();
}

void MainWindow::FitNameRows() {
  // Zero at the narrowest width; with a client 200 pixels wider, both boxes grow by 200 and both
  // browse buttons move 200 to the right.
  const int extra = std::max(0, client_->width() - NarrowestClient().width());
  for (const NameBox which : {NameBox::Dxf, NameBox::Txt}) {
    const int element = static_cast<int>(which);
    const int top = RowTop(element);
    Box(which)->setGeometry(TwipsRect(1200, top, 4300, 285).adjusted(0, 0, extra, 0));
    (which == NameBox::Dxf ? dxfBrowse_ : txtBrowse_)
        ->setGeometry(TwipsRect(5640, top - 30, 915, 315).translated(extra, 0));
  }
}

void MainWindow::RestoreKeptNames() {
  const std::optional<FilePair> names = kept_.Names();
  if (!names) return;
  // If this changes the text, KeepNames runs at once and stores the pair with the TXT box still
  // blank. The TXT name survives in the copy read above, and setting it stores the whole pair
  // again.
  dxfBox_->setText(names->dxf);
  txtBox_->setText(names->txt);
}

// Runs on typed changes and on those made by code, so no separate save is needed when the program
// ends.
void MainWindow::KeepNames() { kept_.KeepNames({dxfBox_->text(), txtBox_->text()}); }

void MainWindow::FillRecentMenu() {
  recentMenu_->clear();
  const QList<FilePair> pairs = kept_.RecentPairs();
  for (int i = 0; i < pairs.size(); ++i) {
    QAction* entry = recentMenu_->addAction(RecentEntryText(i + 1, pairs[i]));
    // The pair is captured by value, since the list is gone by the time the entry is chosen.
    connect(entry, &QAction::triggered, this, [this, pair = pairs[i]] {
      dxfBox_->setText(pair.dxf);
      txtBox_->setText(pair.txt);
    });
  }
  recentMenu_->menuAction()->setEnabled(!pairs.isEmpty());
}

void MainWindow::Remember(ConversionOutcome outcome) {
  if (outcome != ConversionOutcome::Completed) return;
  // Full names, so that a pair chosen in another run, from another folder, names the same files.
  const auto fullName = [](const QLineEdit* box) { return QFileInfo(box->text().trimmed()).absoluteFilePath(); };
  // Full names also make the comparison of pairs reliable: "plano.dxf" typed in /obra and
  // "/obra/plano.dxf" count as the same file.
  kept_.KeepRecentPairs(WithRecentPair(kept_.RecentPairs(), {fullName(dxfBox_), fullName(txtBox_)}));
  FillRecentMenu();
}

QLineEdit* MainWindow::Box(NameBox which) const { return which == NameBox::Dxf ? dxfBox_ : txtBox_; }

std::string MainWindow::BoxFileName(NameBox which) const { return QFile::encodeName(Box(which)->text()).toStdString(); }

void MainWindow::StartTxtToDxf() {
  Remember(ConvertTxtToDxf(BoxFileName(NameBox::Dxf), BoxFileName(NameBox::Txt), settings_, messages_));
}

void MainWindow::StartDxfToTxt() {
  Remember(ConvertDxfToTxt(BoxFileName(NameBox::Dxf), BoxFileName(NameBox::Txt), settings_, messages_));
}

void MainWindow::StartDxfToPoints() {
  Remember(ConvertDxfToPoints(BoxFileName(NameBox::Dxf), BoxFileName(NameBox::Txt), PointsOptions{}, settings_,
                              messages_));
}

void MainWindow::Browse(NameBox which) {
  const FileRequest request = which == NameBox::Dxf
                                  ? FileRequest{"Especificar nombre de archivo DXF", kFileTypes, kDxfType}
                                  : FileRequest{"Especificar nombre de archivo TXT", kFileTypes, kTxtType};
  // A cancelled or failed browse gives no name and leaves both boxes as they were.
  if (const std::optional<QString> name = chooser_.ChooseOrReport(request, messages_)) ReceiveName(which, *name);
}

void MainWindow::StartWithFileNames(const QStringList& names) {
  if (names.isEmpty()) return;
  // Blanking both boxes first lets a single name bring its partner: "plano.txt" then proposes
  // "plano.dxf", where a name kept from the last run would have blocked the proposal.
  dxfBox_->setText(" ");
  txtBox_->setText(" ");
  ReceiveFileNames(names);
}

void MainWindow::ReceiveFileNames(const QStringList& names) {
  for (const QString& name : names) {
    // A real name replaces an earlier proposal. With blank boxes, "a.txt" proposes "a.dxf", and a
    // following "b.dxf" takes its place.
    ReceiveName(name.endsWith(".dxf", Qt::CaseInsensitive) ? NameBox::Dxf : NameBox::Txt, name);
  }
}

/// A name arriving in one box proposes the same name with the other extension in the other box,
/// when that box is blank.
void MainWindow::ReceiveName(NameBox which, const QString& name) {
  Box(which)->setText(name);
  const NameBox otherSide = which == NameBox::Dxf ? NameBox::Txt : NameBox::Dxf;
  QLineEdit* other = Box(otherSide);
  const QString proposal = WithExtension(name, otherSide == NameBox::Dxf ? "dxf" : "txt");
  // The comparison matters when a name lacks its box's extension: "plano.txt" received in the DXF
  // box would propose itself, and input and output would be one file.
  if (IsBlank(other) && proposal.compare(name, Qt::CaseInsensitive) != 0) other->setText(proposal);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) { AcceptFileDrag(event); }

void MainWindow::dragMoveEvent(QDragMoveEvent* event) { AcceptFileDrag(event); }

void MainWindow::dropEvent(QDropEvent* event) {
  if (AcceptFileDrag(event)) ReceiveFileNames(LocalFiles(event->mimeData()));
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // The resize still goes on to the base class below, while a true from DropOnNameBox keeps the
  // event from the box.
  if (watched == client_ && event->type() == QEvent::Resize) FitNameRows();
  if (watched == dxfBox_) return DropOnNameBox(NameBox::Dxf, event);
  if (watched == txtBox_) return DropOnNameBox(NameBox::Txt, event);
  return QMainWindow::eventFilter(watched, event);
}

/// A file dropped on a name box replaces the box's text with its path, whatever its extension; a
/// text dropped there is left to the box.
bool MainWindow::DropOnNameBox(NameBox which, QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
      // Drag enter and drag move events both derive from QDropEvent, so one cast serves the two.
      return AcceptFileDrag(static_cast<QDropEvent*>(event));
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      if (!AcceptFileDrag(drop)) return false;
      // AcceptFileDrag has made sure that there is a first file; further ones in the same drop are
      // ignored.
      ReceiveName(which, LocalFiles(drop->mimeData()).first());
      return true;
    }
    default:
      return false;
  }
}

void MainWindow::ShowOptions() {
  // Built afresh for every opening and discarded at its closing; modal over the whole program.
  auto* dialog = new OptionsDialog(settings_, messages_, chooser_, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowModality(Qt::ApplicationModal);
  // Confirm writes the choices into settings_ before it accepts, so they are complete here;
  // leaving with Esc keeps nothing.
  connect(dialog, &QDialog::accepted, this, [this] { kept_.KeepOptions(settings_); });
  dialog->show();
}

void MainWindow::ShowHelp() {
  const std::string text = QString::fromUtf8(kHelpText).arg(guideFolder_).toStdString();
  messages_.ShowMessage(kHelpTitle, text, MessageIcon::Information, MessageButtons::Ok);
}

void MainWindow::ShowAbout() {
  // The box is built at its first opening and reused; the QPointer turns null if it is destroyed,
  // and the next call builds another.
  if (!about_) {
    about_ = new AboutBox(this);
    connect(about_, &AboutBox::programEndRequested, this, &MainWindow::programEndRequested);
    about_->move(geometry().center() - about_->rect().center());
  }
  about_->show();
  // The box may already be open behind another window, where show() alone would not bring it
  // forward.
  about_->raise();
  about_->activateWindow();
}
