#pragma once

#include <new>
#include <string_view>

#include "messages/error_report.h"
#include "messages/message_boxes.h"
#include "model/failure.h"
#include "model/open_files.h"
#include "model/outcome.h"

/// Runs the body of a conversion under the busy cursor, so that the body is its happy path only.
/// A `Failure` thrown anywhere inside it, or memory running out (a line too long to hold), ends in
/// the conversion's one failure path: its files closed (a replacing output abandoned), the normal
/// cursor, the error report under `errorTitle` ending with where it failed after `lineBreak`, and Failed.
template <typename Body>
ConversionOutcome RunUnderFailurePath(std::string_view errorTitle, std::string_view lineBreak, OpenFiles& files,
                                      MessageBoxes& messages, Body body) {
  messages.ShowBusyCursor();
  ConversionOutcome outcome;
  try {
    outcome = body();
  } catch (const Failure& failure) {
    return FailConversion(failure, errorTitle, lineBreak, files, messages);
  } catch (const std::bad_alloc&) {
    return FailConversion(Failure(kOutOfMemory), errorTitle, lineBreak, files, messages);
  }
  messages.ShowNormalCursor();
  return outcome;
}
