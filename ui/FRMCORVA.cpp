/*
 * Runs the main window, where a DXF and a TXT file name are entered and a conversion is started in
 * either direction. Names come by typing, by browsing or by dropping files; the last two go
 * through `ReceiveName`, which may also fill the other box. The conversions and the drawing window
 * read the boxes only at the moment they are started. Ending the program is only requested,
 * through `programEndRequested`, which the Escape key, the close button and the about box share.
 */
#include "ui/FRMCORVA.h"

#include <QDropEvent>
#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QShortcut>
#include <QUrl>
#include <algorithm>

#include "dxf_to_txt/convert.h"
#include "messages/error_report.h"
#include "messages/titles.h"
#include "model/text_files.h"
#include "txt_to_dxf/convert.h"
#include "ui/FRMAUTOR.h"
#include "ui/FRMDIBUJO.h"
#include "ui/FRMOPC.h"
#include "ui/window_parts.h"

namespace {

const char* const kCaption = "Corvane - por el equipo de Corvane";

const char* const kHelpTitle = "AYUDA DE Corvane";
const char* const kHelpText =
    "El programa Corvane se suministra con un fichero llamado GUIA.TXT donde se explican los formatos y códigos a "
    "emplear. Si la instalación ha sido realizada satisfactoriamente, este programa estará en el directorio; se "
    "puede abrir con cualquier editor de textos. También se incluyen dos ficheros ejemplo MUESTRA1.TXT y "
    "MUESTRA2.TXT para la transformación TXT->DXF.";

/// Element 0 holds the DXF name, element 1 the TXT name.
constexpr int kDxfBox = 0;
constexpr int kTxtBox = 1;
// Indexed by box, like `txt1_`. With just the indexes 0 and 1, `1 - index` is the other box, which
// `ReceiveName` relies on.
const std::array<QString, 2> kBoxExtensions = {"dxf", "txt"};

const QStringList kFileTypes = {"Textos ASCII (*.txt)", "Dibujos CAD (*.dxf)", "Todos los archivos (*.*)"};
// This and `kDxfType` are positions in `kFileTypes` and must follow any change of its order.
constexpr int kTxtType = 0;
constexpr int kDxfType = 1;

FileRequest BrowseRequest(int index) {
  if (index == kDxfBox) return {"Especificar nombre de archivo DXF", kFileTypes, kDxfType};
  return {"Especificar nombre de archivo TXT", kFileTypes, kTxtType};
}

// Whatever does not end in ".dxf" goes to the TXT box: "PLAN.DXF" gives 0, while "plan.csv" and a
// name without extension give 1.
int BoxForName(const QString& name) { return name.endsWith(".dxf", Qt::CaseInsensitive) ? kDxfBox : kTxtBox; }

/// `name` with `extension` in place of its own, or added where the file name has none; in capitals
/// when the extension replaced was in capitals.
QString WithExtension(const QString& name, const QString& extension) {
  const qsizetype dot = name.lastIndexOf('.');
  // A dot before the last slash belongs to a directory: "/v1.2/plan" becomes "/v1.2/plan.dxf".
  // With neither dot nor slash both positions are -1, and the extension is added as well.
  if (dot <= name.lastIndexOf('/')) return name + "." + extension;
  const QString own = name.mid(dot + 1);
  // The second test asks for at least one letter: "TXT" counts as capitals and gives "DXF", but
  // "001" equals its own upper case and still gives "dxf". A mixed "Txt" gives lower case too.
  const bool capitals = own == own.toUpper() && own != own.toLower();
  return name.left(dot + 1) + (capitals ? extension.toUpper() : extension);
}

// Spaces count as blank, since each box starts out holding one.
bool IsBlank(const QLineEdit* box) { return box->text().trimmed().isEmpty(); }

/// The local files among the dragged items, in order.
QStringList LocalFiles(const QMimeData* data) {
  QStringList files;
  for (const QUrl& url : data->urls()) {
    // Links to places other than local files are passed over, so a drag of such links alone gives
    // an empty list.
    if (url.isLocalFile()) files << url.toLocalFile();
  }
  return files;
}

/// Takes a drag of local files as a copy, so that the source never takes it for a move and deletes
/// the files; other drags are left alone.
bool AcceptFileDrag(QDropEvent* event) {
  // Without a local file, or when the source does not offer copying, the event is left untouched
  // and false tells the caller to do nothing with it.
  if (LocalFiles(event->mimeData()).isEmpty() || !(event->possibleActions() & Qt::CopyAction)) return false;
  event->setDropAction(Qt::CopyAction);
  event->accept();
  return true;
}

}  // namespace

frmCorvane::frmCorvane(Settings& settings, MessageBoxes& messages, OpenFileChooser& chooser, QWidget* parent)
    : QMainWindow(parent), settings_(settings), messages_(messages), chooser_(chooser) {
  setObjectName("frmCorvane");
  setWindowTitle(kCaption);
  setWindowIcon(QIcon(":/images/icono.png"));
  setFont(WindowFont());
  PlaceMenuBar();
  auto* client = new PictureBackground(":/images/fondo_principal.png", this);
  client->setFixedSize(TwipsRect(0, 0, 6615, 2115).size());
  setCentralWidget(client);
  // The window takes its size from its contents, and the client has a fixed size, so the user
  // cannot resize it.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
  PlaceControls(client);
  // Needs the controls already placed: it finds the buttons by their object names.
  SetTabOrder();
  // For files dropped outside the name boxes; those dropped on a box are caught by `eventFilter`.
  setAcceptDrops(true);

  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, &frmCorvane::programEndRequested);
}

void frmCorvane::PlaceMenuBar() {
  QAction* about = menuBar()->addAction("@");
  about->setObjectName("MSobre");
  connect(about, &QAction::triggered, this, &frmCorvane::ShowAbout);
  QAction* drawing = menuBar()->addAction("&Ver dibujo");
  drawing->setObjectName("MDibujo");
  // The name is read when the menu is used, not when it is built, so the drawing shown is the one
  // named in the box by then.
  connect(drawing, &QAction::triggered, this,
          [this] { ShowDrawingWindow(this, BoxFileName(kDxfBox), settings_, messages_); });
  QAction* help = menuBar()->addAction("&Ayuda");
  help->setObjectName("MAyuda");
  connect(help, &QAction::triggered, this, &frmCorvane::ShowHelp);
}

void frmCorvane::PlaceControls(QWidget* client) {
  PlaceShape(client, "Shape1", TwipsRect(600, 1140, 1365, 645), Qt::blue);
  PlaceShape(client, "Shape2", TwipsRect(2040, 1140, 2745, 645), Qt::blue);
  PlaceShape(client, "Shape3", TwipsRect(4830, 1140, 1395, 645), Qt::red);

  PlaceControl<QLabel>(client, "Label1", TwipsRect(60, 390, 1155, 225), "Fichero DXF:");
  PlaceControl<QLabel>(client, "Label2", TwipsRect(60, 750, 1155, 225), "Fichero TXT:");
  const std::array<int, 2> tops = {360, 720};
  for (int index : {kDxfBox, kTxtBox}) {
    txt1_[index] =
        PlaceControl<QLineEdit>(client, ArrayElementName("txt1", index), TwipsRect(1200, tops[index], 4300, 285));
    txt1_[index]->setText(" ");
    // Lets the window see a drag before the box does, which would otherwise handle it as text.
    txt1_[index]->installEventFilter(this);
    auto* browse = PlaceControl<QPushButton>(client, ArrayElementName("cmdBuscar1", index),
                                             TwipsRect(5640, tops[index] - 30, 915, 315), "Buscar...");
    // `index` is captured by value: each button keeps its own box after the loop has ended.
    connect(browse, &QPushButton::clicked, this, [this, index] { Browse(index); });
  }

  const auto placeButton = [client](const char* name, int left, const char* caption) {
    return PlaceControl<QPushButton>(client, QLatin1String(name), TwipsRect(left, 1200, 1245, 525),
                                     QLatin1String(caption));
  };
  connect(placeButton("cmdDT", 660, "&DXF -> TXT"), &QPushButton::clicked, this, &frmCorvane::StartDxfToTxt);
  connect(placeButton("cmdTD", 2130, "&TXT -> DXF"), &QPushButton::clicked, this, &frmCorvane::StartTxtToDxf);
  connect(placeButton("cmdOpc", 3450, "&Opciones..."), &QPushButton::clicked, this, &frmCorvane::ShowOptions);
  connect(placeButton("cmdCerrar", 4890, "&Cerrar Corvane"), &QPushButton::clicked, this,
          &frmCorvane::programEndRequested);
}

void frmCorvane::SetTabOrder() {
  // The keyboard goes through both names and the four commands first and reaches the browse
  // buttons last, although they stand beside the boxes. The names must match those given in
  // `PlaceControls`, as `findChild` gives null for an unknown one.
  const std::array<QWidget*, 8> order = {txt1_[kDxfBox],
                                         txt1_[kTxtBox],
                                         findChild<QPushButton*>("cmdDT"),
                                         findChild<QPushButton*>("cmdTD"),
                                         findChild<QPushButton*>("cmdOpc"),
                                         findChild<QPushButton*>("cmdCerrar"),
                                         findChild<QPushButton*>("cmdBuscar1_0"),
                                         findChild<QPushButton*>("cmdBuscar1_1")};
  // `setTabOrder` links two widgets at a time, so the chain is laid from front to back, each pair
  // starting where the last one ended.
  for (std::size_t i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
  txt1_[kDxfBox]->setFocus();
}

// Gives the text as it stands, blanks included, in the encoding the system uses for file names.
std::string frmCorvane::BoxFileName(int index) const { return QFile::encodeName(txt1_[index]->text()).toStdString(); }

// Both conversions take the DXF name first and the TXT name second, whichever is read and
// whichever is written.
void frmCorvane::StartTxtToDxf() { ConvertTxtToDxf(BoxFileName(kDxfBox), BoxFileName(kTxtBox), settings_, messages_); }

void frmCorvane::StartDxfToTxt() { ConvertDxfToTxt(BoxFileName(kDxfBox), BoxFileName(kTxtBox), settings_, messages_); }

void frmCorvane::Browse(int index) {
  const FileChoice choice = chooser_.Choose(BrowseRequest(index));
  switch (choice.outcome) {
    case ChoiceOutcome::Confirmed:
      ReceiveName(index, choice.fileName);
      break;
    case ChoiceOutcome::Cancelled:
      // Cancelling empties the box rather than keeping its old name; being blank, it can then take
      // a proposal from the other box.
      txt1_[index]->clear();
      break;
    case ChoiceOutcome::Failed: {
      // The report takes a set of open files; browsing has none, so an empty set is handed over.
      OpenFiles noFiles;
      ReportError(Failure(choice.failure), kBrowseErrorTitle, noFiles, messages_);
      break;
    }
  }
}

void frmCorvane::ReceiveFileNames(const QStringList& names) {
  // Names are taken in turn, a later one replacing an earlier one for the same box. With "a.txt"
  // then "b.dxf", the first also proposes "a.dxf", which "b.dxf" replaces; the TXT box is no
  // longer blank and keeps "a.txt".
  for (const QString& name : names) ReceiveName(BoxForName(name), name);
}

/// A name arriving in one box proposes the same name with the other extension in the other box,
/// when that box is blank.
void frmCorvane::ReceiveName(int index, const QString& name) {
  txt1_[index]->setText(name);
  QLineEdit* other = txt1_[1 - index];
  const QString proposal = WithExtension(name, kBoxExtensions[1 - index]);
  // The comparison matters when a file lands in the box of the other kind: "a.txt" in the DXF box
  // would propose "a.txt" for the TXT box too, naming one file as both source and target.
  if (IsBlank(other) && proposal.compare(name, Qt::CaseInsensitive) != 0) other->setText(proposal);
}

void frmCorvane::dragEnterEvent(QDragEnterEvent* event) { AcceptFileDrag(event); }

// Qt asks again at each move, so the copy action has to be chosen here as well as on entering.
void frmCorvane::dragMoveEvent(QDragMoveEvent* event) { AcceptFileDrag(event); }

void frmCorvane::dropEvent(QDropEvent* event) {
  if (AcceptFileDrag(event)) ReceiveFileNames(LocalFiles(event->mimeData()));
}

bool frmCorvane::eventFilter(QObject* watched, QEvent* event) {
  const auto box = std::find(txt1_.begin(), txt1_.end(), watched);
  // The position in `txt1_` is the box index that `ReceiveName` expects.
  if (box != txt1_.end()) return DropOnNameBox(static_cast<int>(box - txt1_.begin()), event);
  return QMainWindow::eventFilter(watched, event);
}

/// A file dropped on a name box replaces the box's text with its path, whatever its extension; a
/// text dropped there is left to the box.
bool frmCorvane::DropOnNameBox(int index, QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
      // True keeps the event from the box; false lets the box treat it as usual, for instance as
      // dragged text.
      return AcceptFileDrag(static_cast<QDropEvent*>(event));
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      if (!AcceptFileDrag(drop)) return false;
      // A box holds one name, so only the first file counts. The list has one, as `AcceptFileDrag`
      // refuses a drag without local files.
      ReceiveName(index, LocalFiles(drop->mimeData()).first());
      return true;
    }
    default:
      return false;
  }
}

void frmCorvane::ShowOptions() {
  // Built afresh for every opening and discarded at its closing; modal over the whole program.
  auto* dialog = new frmOpc(settings_, messages_, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowModality(Qt::ApplicationModal);
  // Returns at once, with the dialog still open; nothing after this call may count on the options
  // having been chosen.
  dialog->show();
}

void frmCorvane::ShowHelp() {
  messages_.ShowMessage(kHelpTitle, kHelpText, MessageIcon::Information, MessageButtons::Ok);
}

void frmCorvane::ShowAbout() {
  // Connecting and centring are done only for a newly built box: one still open is not connected
  // twice and stays where the user moved it.
  if (!about_) {
    about_ = new frmAutor(this);
    connect(about_, &frmAutor::programEndRequested, this, &frmCorvane::programEndRequested);
    // Both are windows, so positions are on the screen. With this window's centre at (500, 400)
    // and a box of 300 by 200, whose own centre is (149, 99), the box goes to (351, 301).
    about_->move(geometry().center() - about_->rect().center());
  }
  about_->show();
  // Showing a box that is already visible changes nothing, so it is also brought to the front and
  // given the keyboard.
  about_->raise();
  about_->activateWindow();
}
