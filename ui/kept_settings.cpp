/*
 * Keeps the options, file names, recent pairs and dialog folder between runs through QSettings,
 * each under a fixed key. Restoring goes value by value and assigns only what passes its check, so
 * a missing or damaged entry leaves that setting as the caller had it. The Keep functions write
 * the same keys in a form the restoring side accepts, so the two sides must change together. The
 * helpers for terrain and codes serve RestoreOptions and KeepOptions.
 */
#include "ui/kept_settings.h"

#include <QFile>
#include <QStringList>
#include <QVariant>
#include <cmath>
#include <limits>
#include <string>

#include "model/option_choices.h"
#include "model/point_columns.h"

namespace {

/// Where the user's settings file is found: ~/.config/Corvane/corvane.conf on Linux.
const char* const kOrganisation = "Corvane";
const char* const kApplication = "corvane";

// These names are the format of the file: a value kept under an old name is no longer found once
// its key is renamed. In an INI file the part before the slash becomes the section.
const char* const kTextHeightKey = "opciones/altura_texto";
const char* const kOptionTableKey = "opciones/tabla";
const char* const kBlockLibraryKey = "opciones/biblioteca";
const char* const kElevationDecimalsKey = "opciones/decimales_cota";
const char* const kContourIntervalKey = "curvas/equidistancia";
const char* const kBreaklinesKey = "curvas/lineas_de_rotura";
const char* const kMaxSideKey = "curvas/lado_maximo";
const char* const kMasterEveryKey = "curvas/maestra";
const char* const kTrianglesKey = "curvas/triangulos";
const char* const kPunto1CodesKey = "codigos/punto1";
const char* const kPunto2CodesKey = "codigos/punto2";
const char* const kLineaCodesKey = "codigos/lineas";
const char* const kLayerByCodeKey = "codigos/capa_segun_codigo";
const char* const kCodeTableKey = "codigos/tabla";
const char* const kPointColumnsKey = "opciones/columnas";
const char* const kDxfNameKey = "nombres/dxf";
const char* const kTxtNameKey = "nombres/txt";
const char* const kRecentArray = "recientes";
const char* const kRecentDxfKey = "dxf";
const char* const kRecentTxtKey = "txt";
const char* const kFolderKey = "dialogo/carpeta";

/// The option table written as its 19 whole numbers; none unless `entries` are exactly that.
std::optional<OptionTable> TableOf(const QStringList& entries) {
  OptionTable table{};
  // The count is checked first, so the loop can index `entries` by slot. A list of another length
  // is refused whole.
  if (entries.size() != static_cast<qsizetype>(table.size())) return std::nullopt;
  for (std::size_t slot = 0; slot < table.size(); ++slot) {
    bool isNumber = false;
    const int value = entries[static_cast<qsizetype>(slot)].trimmed().toInt(&isNumber);
    // One bad entry, such as "x" or a number too large for an int, drops the whole table; a
    // half-read one never reaches the settings.
    if (!isNumber) return std::nullopt;
    table[slot] = value;
  }
  return table;
}

/// Written with every digit a double needs, so that the next run reads back the same number.
QString ExactText(double value) { return QString::number(value, 'g', std::numeric_limits<double>::max_digits10); }

/// The kept number, when it is one, finite and not below 0.
std::optional<double> KeptLength(const QSettings& file, const char* key) {
  bool isNumber = false;
  const double value = file.value(key).toDouble(&isNumber);
  // A missing key fails the conversion, while texts such as "inf" and "nan" pass it, hence the
  // test for finite. 0 is accepted here, unlike for the text height.
  if (!isNumber || !std::isfinite(value) || value < 0) return std::nullopt;
  return value;
}

/// The kept yes or no, as QSettings writes them.
std::optional<bool> KeptSwitch(const QSettings& file, const char* key) {
  // Compared as text because a value read from an INI file is a string, while one set in this run
  // is still a bool; toString gives "true" or "false" for both. Other spellings, such as "1",
  // count as not kept.
  const QString text = file.value(key).toString();
  if (text == "true") return true;
  if (text == "false") return false;
  return std::nullopt;
}

void RestoreTerrain(const QSettings& file, TerrainSettings& terrain) {
  if (const auto interval = KeptLength(file, kContourIntervalKey)) terrain.contourInterval = *interval;
  if (const auto side = KeptLength(file, kMaxSideKey)) terrain.maxSide = *side;
  if (const auto breaklines = KeptSwitch(file, kBreaklinesKey)) terrain.breaklines = *breaklines;
  if (const auto triangles = KeptSwitch(file, kTrianglesKey)) terrain.drawTriangles = *triangles;
  bool isNumber = false;
  const int masterEvery = file.value(kMasterEveryKey).toString().trimmed().toInt(&isNumber);
  // 0 and negative counts are refused and leave the setting as it was.
  if (isNumber && masterEvery > 0) terrain.masterEvery = masterEvery;
}

void KeepTerrain(const TerrainSettings& terrain, QSettings& file) {
  file.setValue(kContourIntervalKey, ExactText(terrain.contourInterval));
  file.setValue(kBreaklinesKey, terrain.breaklines);
  file.setValue(kMaxSideKey, ExactText(terrain.maxSide));
  file.setValue(kMasterEveryKey, QString::number(terrain.masterEvery));
  file.setValue(kTrianglesKey, terrain.drawTriangles);
}

/// A kept file name, as the file system spells it; none unless one was kept.
std::optional<std::string> KeptFileName(const QSettings& file, const char* key) {
  const QVariant name = file.value(key);
  // A missing key gives an invalid variant and is told apart here from a kept empty name, which is
  // a string and is returned as such.
  if (name.typeId() != QMetaType::QString) return std::nullopt;
  // Settings hold names as bytes in the file system's encoding, the file holds them as QString.
  // This undoes the decodeName used when keeping them.
  return QFile::encodeName(name.toString()).toStdString();
}

void RestoreCodes(const QSettings& file, CodeSettings& codes) {
  if (const auto on = KeptSwitch(file, kPunto1CodesKey)) codes.punto1Labels = *on;
  if (const auto on = KeptSwitch(file, kPunto2CodesKey)) codes.punto2Labels = *on;
  if (const auto on = KeptSwitch(file, kLineaCodesKey)) codes.lineaLabels = *on;
  if (const auto on = KeptSwitch(file, kLayerByCodeKey)) codes.layerByCode = *on;
  if (const auto table = KeptFileName(file, kCodeTableKey)) codes.table = *table;
}

void KeepCodes(const CodeSettings& codes, QSettings& file) {
  file.setValue(kPunto1CodesKey, codes.punto1Labels);
  file.setValue(kPunto2CodesKey, codes.punto2Labels);
  file.setValue(kLineaCodesKey, codes.lineaLabels);
  file.setValue(kLayerByCodeKey, codes.layerByCode);
  file.setValue(kCodeTableKey, QFile::decodeName(QByteArray::fromStdString(codes.table)));
}

}  // namespace

QList<FilePair> WithRecentPair(QList<FilePair> pairs, const FilePair& pair) {
  // Taking the pair out first avoids a duplicate and keeps a reused pair from pushing another off
  // the end: A, B, C with B becomes B, A, C. Only a new pair on a full list drops the last one.
  pairs.removeAll(pair);
  pairs.prepend(pair);
  if (pairs.size() > kRecentPairCount) pairs.resize(kRecentPairCount);
  return pairs;
}

// Uses the user's own settings in the platform's usual place.
KeptSettings::KeptSettings() : file_(kOrganisation, kApplication) {}

// Uses the named file instead, in INI format on every platform; the keys are the same.
KeptSettings::KeptSettings(const QString& fileName) : file_(fileName, QSettings::IniFormat) {}

void KeptSettings::RestoreOptions(Settings& settings) const {
  bool isNumber = false;
  const double textHeight = file_.value(kTextHeightKey).toDouble(&isNumber);
  // The height must be above 0, so KeptLength, which lets 0 through, is not used here.
  if (isNumber && std::isfinite(textHeight) && textHeight > 0) settings.textHeight = textHeight;
  if (const std::optional<OptionTable> table = TableOf(file_.value(kOptionTableKey).toStringList())) {
    settings.optionTable = *table;
  }
  if (const auto library = KeptFileName(file_, kBlockLibraryKey)) settings.blockLibrary = *library;
  const int decimals = file_.value(kElevationDecimalsKey).toString().trimmed().toInt(&isNumber);
  // A whole number alone is not enough: it must also be a count of decimals that
  // IsElevationDecimals accepts.
  if (isNumber && IsElevationDecimals(decimals)) settings.elevationDecimals = decimals;
  RestoreTerrain(file_, settings.terrain);
  RestoreCodes(file_, settings.codes);
  const std::optional<std::string> pointColumns =
      PointColumnsWord(file_.value(kPointColumnsKey).toString().toStdString());
  // The setting takes the word that PointColumnsWord gives back, not the text as it was kept.
  if (pointColumns) settings.pointColumns = *pointColumns;
}

void KeptSettings::KeepOptions(const Settings& settings) {
  // Written with 17 significant digits: 0.1 is kept as 0.10000000000000001 and reads back as the
  // same double.
  file_.setValue(kTextHeightKey, ExactText(settings.textHeight));
  QStringList table;
  // Kept as a list of texts in slot order, which is how TableOf reads it.
  for (const std::int32_t value : settings.optionTable) table << QString::number(value);
  file_.setValue(kOptionTableKey, table);
  file_.setValue(kBlockLibraryKey, QFile::decodeName(QByteArray::fromStdString(settings.blockLibrary)));
  file_.setValue(kElevationDecimalsKey, QString::number(settings.elevationDecimals));
  KeepTerrain(settings.terrain, file_);
  KeepCodes(settings.codes, file_);
  file_.setValue(kPointColumnsKey, QString::fromStdString(settings.pointColumns));
}

std::optional<FilePair> KeptSettings::Names() const {
  // Both keys must be there, or neither name is given. Names kept as empty still count as kept.
  if (!file_.contains(kDxfNameKey) || !file_.contains(kTxtNameKey)) return std::nullopt;
  return FilePair{file_.value(kDxfNameKey).toString(), file_.value(kTxtNameKey).toString()};
}

void KeptSettings::KeepNames(const FilePair& names) {
  file_.setValue(kDxfNameKey, names.dxf);
  file_.setValue(kTxtNameKey, names.txt);
}

QList<FilePair> KeptSettings::RecentPairs() const {
  QList<FilePair> pairs;
  const int count = file_.beginReadArray(kRecentArray);
  // The count comes from the file, so the loop also stops once enough usable pairs are found;
  // skipped entries do not use up places.
  for (int i = 0; i < count && pairs.size() < kRecentPairCount; ++i) {
    file_.setArrayIndex(i);
    const FilePair pair{file_.value(kRecentDxfKey).toString(), file_.value(kRecentTxtKey).toString()};
    // Half-empty pairs and repeats are left out, and the first of equal pairs holds its place: A,
    // A, B gives A, B.
    if (!pair.dxf.isEmpty() && !pair.txt.isEmpty() && !pairs.contains(pair)) pairs << pair;
  }
  // Closes the array opened above; without it, later keys would be looked up inside "recientes".
  file_.endArray();
  return pairs;
}

void KeptSettings::KeepRecentPairs(const QList<FilePair>& pairs) {
  // Writing a shorter list would leave the old entries beyond its end in the file: after 5 pairs,
  // keeping 3 would leave the fourth and fifth behind.
  file_.remove(kRecentArray);
  file_.beginWriteArray(kRecentArray, static_cast<int>(pairs.size()));
  for (int i = 0; i < pairs.size(); ++i) {
    file_.setArrayIndex(i);
    file_.setValue(kRecentDxfKey, pairs[i].dxf);
    file_.setValue(kRecentTxtKey, pairs[i].txt);
  }
  file_.endArray();
}

// Gives an empty string when no folder has been kept.
QString KeptSettings::DialogFolder() const { return file_.value(kFolderKey).toString(); }

void KeptSettings::KeepDialogFolder(const QString& folder) { file_.setValue(kFolderKey, folder); }
