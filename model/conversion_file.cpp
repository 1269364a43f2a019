#include "model/conversion_file.h"

#include <fcntl.h>

#include <charconv>
#include <string_view>

#include "model/fields.h"

ConversionFile Trimmed(const ConversionFile& file) { return {std::string(TrimBlanks(file.name)), file.stream}; }

namespace {

/// The descriptor an output name stands for when it names one of the program's own open descriptors
/// (/dev/stdout, /dev/stderr, /dev/fd/N, /proc/self/fd/N): the file behind it is the one the caller
/// opened, perhaps to append to, and is written where the descriptor stands.
std::optional<int> OwnDescriptorNamed(std::string_view name) {
  if (name == "/dev/stdout") name = "/dev/fd/1";
  if (name == "/dev/stderr") name = "/dev/fd/2";
  for (const std::string_view folder : {"/dev/fd/", "/proc/self/fd/"}) {
    if (!name.starts_with(folder)) continue;
    const std::string_view digits = name.substr(folder.size());
    int descriptor = -1;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), descriptor);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    if (::fcntl(descriptor, F_GETFD) == -1) return std::nullopt;
    return descriptor;
  }
  return std::nullopt;
}

}  // namespace

ConversionFile OutputFile(const ConversionFile& file) {
  ConversionFile output = Trimmed(file);
  if (!output.stream) {
    if (const std::optional<int> descriptor = OwnDescriptorNamed(output.name)) output.stream = StreamDescriptor{*descriptor};
  }
  return output;
}
