/*
 * Opens one conversion's input and output, and on closing releases the input before the output is
 * completed.
 */
#include "model/open_files.h"

void OpenFiles::OpenInput(const ConversionFile& file) {
  inputName = file.name;
  if (file.stream) {
    input.emplace(*file.stream);
  } else {
    input.emplace(file.name);
  }
}

void OpenFiles::OpenOutput(const ConversionFile& file) {
  outputName = file.name;
  output.emplace(file);
}

std::int64_t OpenFiles::CloseAll() {
  input.reset();
  if (!output) return 0;
  std::int64_t size = 0;
  try {
    size = output->Close();
  } catch (...) {
    // Emptied before the rethrow, so that a failed output does not stay held.
    output.reset();
    throw;
  }
  output.reset();
  return size;
}

void OpenFiles::CloseAllQuietly() noexcept {
  input.reset();
  output.reset();
}
