#pragma once

#include <QList>
#include <QSettings>
#include <QString>
#include <optional>

#include "model/settings.h"

/// The two names of one conversion, as the main window's boxes hold them.
struct FilePair {
  QString dxf;
  QString txt;

  bool operator==(const FilePair&) const = default;
};

/// How many pairs of files the "Recientes" menu offers.
inline constexpr qsizetype kRecentPairCount = 8;

/// `pairs` with `pair` first and no other copy of it, the oldest left out beyond `kRecentPairCount`.
QList<FilePair> WithRecentPair(QList<FilePair> pairs, const FilePair& pair);

/// What the windows keep from one run to the next in a settings file: the options, the names in the
/// main window's boxes, the pairs of files converted last and the open-file dialog's folder. A value
/// that is missing, or not of its kind, is not kept: the program starts with its own.
class KeptSettings {
 public:
  /// The user's settings file, ~/.config/Corvane/corvane.conf on Linux.
  KeptSettings();
  /// The settings file `fileName`.
  explicit KeptSettings(const QString& fileName);

  /// Gives `settings` the kept text height, option table, block library, terrain settings and column word,
  /// where they were kept.
  void RestoreOptions(Settings& settings) const;
  /// Keeps the text height, the option table, the block library, the terrain settings and the column word
  /// of `settings`.
  void KeepOptions(const Settings& settings);

  /// The names the boxes held when they were kept last; none when they never were.
  std::optional<FilePair> Names() const;
  void KeepNames(const FilePair& names);

  /// The pairs of files converted last, the newest first.
  QList<FilePair> RecentPairs() const;
  void KeepRecentPairs(const QList<FilePair>& pairs);

  /// The folder of the name confirmed last in the open-file dialog; empty when none was kept.
  QString DialogFolder() const;
  void KeepDialogFolder(const QString& folder);

 private:
  mutable QSettings file_;  // reading an array moves QSettings' own place in the file, and back
};
