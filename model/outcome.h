#pragma once

/// How a conversion ended, for callers that act on it (the command-line tool's exit status).
enum class ConversionOutcome {
  Completed,  ///< the summary was shown
  Refused,    ///< the user kept the existing output
  Stopped,    ///< the run ended on a message of its own ("IMPOSIBLE CONTINUAR")
  Failed,     ///< the error report was shown
};
