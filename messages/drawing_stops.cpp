/*
 * Reports a rejected drawing in a single stop box and hands back Stopped, which a caller can
 * return directly.
 */
#include "messages/drawing_stops.h"

#include "messages/titles.h"

ConversionOutcome StopNotTextDxf(const std::string& dxfName, const Settings& settings, MessageBoxes& messages) {
  messages.ShowMessage(kStopTitle, "El fichero no es un dibujo DXF de texto:" + settings.messageLineBreak + dxfName,
                       MessageIcon::Stop, MessageButtons::Ok);
  return ConversionOutcome::Stopped;
}
