// The UTF-8 test and the Windows-1252 writing of drawing strings. Every UTF-8 input is decoded code
// point by code point and encoded back to the same bytes; the test says well-formed and beyond ASCII
// exactly when the decoding does; each code point written as the listing writes it (a Windows-1252 byte
// or its "\U+XXXX") reads back as that code point, and the names' form gives one byte per code point.
#include <cstdint>
#include <string>
#include <vector>

#include "dxf/dxf_text.h"
#include "fuzz/fuzz_support.h"
#include "model/text_encoding.h"

namespace {

/// The code points of the text, or none at the first byte that is not well-formed UTF-8.
std::optional<std::vector<char32_t>> Utf8CodePoints(std::string_view text) {
  std::vector<char32_t> codes;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t before = pos;
    const std::optional<char32_t> code = NextUtf8CodePoint(text, pos);
    if (!code) {
      if (pos != before) FuzzFault("a failed decoding moved on");
      return std::nullopt;
    }
    if (pos == before) FuzzFault("a decoding did not move on");
    codes.push_back(*code);
  }
  return codes;
}

/// Reads back what `AppendListedCharacter` wrote: escapes first, then Windows-1252 characters.
std::vector<char32_t> ReadListed(std::string_view listed) {
  std::vector<char32_t> codes;
  for (std::size_t pos = 0; pos < listed.size();) {
    const std::optional<char32_t> escaped = UnicodeEscapeAt(listed, pos);
    codes.push_back(escaped ? *escaped : NextDxfCharacter(listed, pos, DxfEncoding::Windows1252));
  }
  return codes;
}

void CheckListedRoundTrip(const std::vector<char32_t>& codes) {
  std::string listed;
  std::vector<char32_t> written;
  for (const char32_t code : codes) {
    // A backslash of the text itself could begin what reads as an escape; the listing keeps it as it is.
    if (code == U'\\') continue;
    AppendListedCharacter(listed, code);
    written.push_back(code);
  }
  if (listed.find_first_of("\r\n") != std::string::npos) FuzzFault("a listed text holds a line end");
  if (ReadListed(listed) != written) FuzzFault("a listed text does not read back as its code points");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(AsText(data, size));
  const std::string_view text = input;
  const std::optional<std::vector<char32_t>> codes = Utf8CodePoints(text);
  bool beyondAscii = false;
  if (codes) {
    std::string again;
    for (const char32_t code : *codes) {
      AppendUtf8(again, code);
      beyondAscii = beyondAscii || code >= 0x80;
    }
    if (again != text) FuzzFault("decoded UTF-8 does not encode back to its bytes");
    if (Utf8ToWindows1252(text, OutsideWindows1252::Underscore).size() != codes->size()) {
      FuzzFault("a name is not one byte per code point");
    }
    CheckListedRoundTrip(*codes);
  }
  if (IsUtf8BeyondAscii(text) != (codes && beyondAscii)) FuzzFault("the UTF-8 test disagrees with decoding");
  if (IsAscii(text) != (codes && !beyondAscii)) FuzzFault("the ASCII test disagrees with decoding");
  std::vector<char32_t> bytes;
  for (const char byte : text) bytes.push_back(Windows1252CodePoint(static_cast<unsigned char>(byte)));
  CheckListedRoundTrip(bytes);
  if (text != AsText(data, size)) FuzzFault("the input changed");
  return 0;
}
