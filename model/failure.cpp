/*
 * Builds the exception that carries a failure to the operation's error report, and maps codes to
 * Spanish text and system errors to codes. The named factories share one constructor, which sets
 * code, description and file, then fill in the one detail their case adds; the other details stay
 * empty.
 */
#include "model/failure.h"

#include <cerrno>
#include <utility>

Failure::Failure(FailureCode code, FailedFile file)
    : std::runtime_error(FailureDescription(code)), code_(code), file_(file) {}

Failure Failure::OfTemporary(FailureCode code, std::string folder) {
  Failure failure(code, FailedFile::Temporary);
  failure.temporaryFolder_ = std::move(folder);
  return failure;
}

Failure Failure::OfOutputKeptIn(FailureCode code, std::string copy) {
  Failure failure(code, FailedFile::Output);
  failure.keptCopy_ = std::move(copy);
  return failure;
}

// Leaves the file at its default, Input, because the row comes from there.
Failure Failure::OfRowFields(const RowFieldCount& count) {
  Failure failure(kSubscriptOutOfRange);
  failure.rowFields_ = count;
  return failure;
}

Failure Failure::OfNotANumber(NotANumberField field) {
  Failure failure(kTypeMismatch);
  failure.notANumber_ = std::move(field);
  return failure;
}

const char* FailureDescription(FailureCode code) {
  switch (code) {
    case kOverflow: return "Desbordamiento";
    case kOutOfMemory: return "Memoria insuficiente";
    case kSubscriptOutOfRange: return "Subíndice fuera del intervalo";
    case kTypeMismatch: return "No coinciden los tipos";
    case kBadFileName: return "Nombre o número de archivo incorrecto";
    case kFileNotFound: return "No se ha encontrado el archivo";
    case kDiskFull: return "Disco lleno";
    case kInputPastEnd: return "Se ha sobrepasado el final del archivo";
    case kPermissionDenied: return "Permiso denegado";
    case kPathFileAccessError: return "Error de acceso a la ruta o al archivo";
    case kPathNotFound: return "No se ha encontrado la ruta de acceso";
  }
  // Reached by a value that is no enumerator, which an enum based on int can hold.
  return "Error desconocido";
}

// Several errors share a code: EROFS and EBUSY both give 70, and a number not listed, such as EIO,
// gives 75.
FailureCode FailureCodeFromErrno(int error) {
  switch (error) {
    case ENOENT: return kFileNotFound;
    case ENOTDIR: return kPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
    case EBUSY: return kPermissionDenied;
    // A used-up quota and a file over the size limit are told as a full disk, 61.
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return kDiskFull;
    case EISDIR: return kPathFileAccessError;
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ: return kBadFileName;
    default: return kPathFileAccessError;
  }
}
