// A whole DXF to TXT conversion of arbitrary bytes. Every input must end in the summary, the stop for a
// file that is not a DXF of text, or the error report, leave the DXF as it was and leave no other file;
// both files are in memory. Some drawings are then listed again as a large one is, cut on threads at
// chunk edges and stretch lengths taken from their bytes: that listing must complete when the
// conversion did, with the same bytes, and fail when it failed.
#include <cstdint>
#include <optional>
#include <string>

#include "dxf_to_txt/convert.h"
#include "dxf_to_txt/held_rows.h"
#include "dxf_to_txt/listing.h"
#include "dxf_to_txt/stretch_listing.h"
#include "fuzz/fuzz_support.h"
#include "messages/titles.h"
#include "model/settings.h"

namespace {

std::uint64_t HashOf(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (const char byte : bytes) hash = (hash ^ static_cast<unsigned char>(byte)) * 1099511628211ULL;
  return hash;
}

/// A few chunks and stretches of a few entities, their edges anywhere: each chunk and stretch costs the
/// threads a hand-over, which costs more than listing them. One cutter and one listing thread, the
/// least a threaded listing starts.
StretchPlan PlanOf(std::string_view bytes, std::uint64_t hash) {
  const std::size_t size = bytes.size();
  return {.stretchBytes = 1 + size / 8 + hash % (size / 4 + 1),
          .readBytes = 1 + (hash >> 20) % 32,
          .longestStretch = 1 << 20,
          .threads = 1,
          .chunkBytes = 1 + size / 4 + (hash >> 40) % (size / 2 + 1),
          .cutters = 1};
}

/// The listing of the drawing `drawing` holds in stretches, written to `listed`; none when it does not
/// complete.
std::optional<std::string> ListedInStretches(const MemoryFile& drawing, MemoryFile& listed, const StretchPlan& plan) {
  listed.Assign("");
  const ConversionFile output = listed.AsConversionFile();
  try {
    TextInput input(drawing.AsConversionFile().stream.value());
    TextOutput txt(output.stream.value());
    Listing listing(txt);
    if (!ListInStretches(input, listing, plan)) return std::nullopt;
    listing.Finish();
    txt.Close();
  } catch (const Failure&) {
    return std::nullopt;
  }
  return listed.Bytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static FuzzFiles files("ENTRADA.DXF", "SALIDA.TXT");
  static MemoryFile drawing("DIBUJO.DXF");
  static MemoryFile listed("TRAMOS.TXT");
  static const Settings settings = StartUpSettings();
  const std::string_view dxf = AsText(data, size);
  const ConversionOutcome outcome =
      files.RunConversion(dxf, kDxfToTxtErrorTitle,
                          [&](const ConversionFile& in, const ConversionFile& out, MessageBoxes& messages) {
                            return ConvertDxfToTxt(in, out, settings, messages);
                          });
  // Starting and waking threads costs many times a small conversion: one drawing in so many is listed
  // by threads, so that the target keeps its speed.
  const std::uint64_t hash = HashOf(dxf);
  if ((outcome != ConversionOutcome::Completed && outcome != ConversionOutcome::Failed) || hash % 256 != 0) return 0;
  drawing.Assign(dxf);
  const std::optional<std::string> stretches = ListedInStretches(drawing, listed, PlanOf(dxf, hash));
  if (outcome == ConversionOutcome::Failed && stretches) FuzzFault("the stretches listed a drawing that fails");
  if (outcome == ConversionOutcome::Completed && stretches != files.output().Bytes()) {
    FuzzFault(stretches ? "the stretches listed other rows" : "the stretches failed on a drawing that lists");
  }
  return 0;
}
