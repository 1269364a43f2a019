#pragma once

#include <optional>
#include <string>

/// A descriptor its owner keeps open, such as a standard stream; a text file made from it works on a
/// duplicate, so closing the file leaves the stream open.
struct StreamDescriptor {
  int descriptor;
};

/// One of a conversion's two files as its caller gives it: a name, or a stream the caller has open.
struct ConversionFile {
  std::string name;                        ///< the file's name; for a stream, what the messages call it
  std::optional<StreamDescriptor> stream;  ///< read or written instead of a file of that name
};

/// The file with the blanks around its name removed: conversions use the names they are given so.
ConversionFile Trimmed(const ConversionFile& file);

/// The output file as a conversion writes it: `Trimmed`, and a stream when its name stands for a
/// descriptor the program has open (/dev/stdout, /dev/stderr, /dev/fd/N, /proc/self/fd/N), so that it is
/// written where that descriptor stands (appended to when it was opened to append) and never replaced.
ConversionFile OutputFile(const ConversionFile& file);
