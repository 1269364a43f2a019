// SplitFields, ParseDecimal and LeadingDecimal over arbitrary rows: each either succeeds with a result
// that keeps its contract or fails with one of its own codes, and ParseDecimal takes exactly the texts
// of the forms a TXT coordinate has.
#include <cmath>
#include <cstdint>
#include <optional>
#include <regex>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "model/failure.h"
#include "model/fields.h"

namespace {

struct RowShape {
  std::size_t entries;
  RowFields fields;
};

// The field arrays and fields of the point and line rows, the [BLOQUE1] rows and the [BLOQUE2] rows.
constexpr RowShape kShapes[] = {{5, {Punto1Section, 4, 4}}, {6, {Bloque1Section, 4, 4}}, {3, {Bloque2Section, 1, 2}}};

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == '\b' || c == ';'; }

std::string WithoutSeparators(std::string_view line) {
  std::string kept;
  for (char c : line) {
    if (!IsSeparator(c)) kept += c;
  }
  return kept;
}

std::size_t FieldCount(std::string_view line) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (!IsSeparator(line[i]) && (i == 0 || IsSeparator(line[i - 1]))) ++count;
  }
  return count;
}

/// What LeadingDecimal reads: commas made periods and blanks (spaces and tabs) dropped, once the text is
/// not blank.
std::string NormalisedNumber(std::string_view text) {
  std::string normal;
  for (char c : TrimTrailingBlanks(text)) {
    if (c == ',')
      normal += '.';
    else if (c != ' ' && c != '\t')
      normal += c;
  }
  return normal;
}

void CheckSplit(std::string_view line, const RowShape& shape) {
  FieldArray fields(shape.entries);
  const std::size_t count = FieldCount(line);
  const bool fits = count >= shape.fields.fewest && count <= shape.entries;
  try {
    SplitFields(line, shape.fields, fields);
  } catch (const Failure& failure) {
    if (failure.code() != kSubscriptOutOfRange) FuzzFault("SplitFields failed with an unexpected code");
    if (fits) FuzzFault("SplitFields refused a row whose fields fit");
    if (!failure.rowFields() || failure.rowFields()->has != count ||
        failure.rowFields()->section != shape.fields.section) {
      FuzzFault("SplitFields told the wrong section or count of fields");
    }
    return;
  }
  if (!fits) FuzzFault("SplitFields accepted a row of too few or too many fields");
  std::string joined;
  for (const std::string_view field : fields) {
    for (char c : field) {
      if (IsSeparator(c)) FuzzFault("a field holds a separator");
    }
    joined += field;
  }
  if (joined != WithoutSeparators(line)) FuzzFault("the fields do not hold the row's characters in order");
  for (std::size_t k = 0; k < fields.size(); ++k) {
    if (NthField(line, k) != fields[k]) FuzzFault("NthField differs from SplitFields");
  }
}

/// Runs a number reader; a result is finite, a failure is 6 or (LeadingDecimal of a blank text) 9.
template <typename Reader>
bool ReadNumber(Reader reader, std::string_view text, double& value, int& code) {
  try {
    value = reader(text);
  } catch (const Failure& failure) {
    code = failure.code();
    if (code != kOverflow && code != kSubscriptOutOfRange) FuzzFault("a number failed with an unexpected code");
    return false;
  }
  if (!std::isfinite(value)) FuzzFault("a number reader gave infinity or NaN");
  return true;
}

void CheckLeadingDecimal(std::string_view text) {
  double parsed = 0;
  int parsedCode = 0;
  const bool parsedOk = ReadNumber(LeadingDecimal, text, parsed, parsedCode);
  if (TrimTrailingBlanks(text).empty()) {
    if (parsedOk || parsedCode != kSubscriptOutOfRange) FuzzFault("LeadingDecimal of a blank text did not give 9");
    return;
  }
  if (!parsedOk && parsedCode != kOverflow) FuzzFault("LeadingDecimal of a non-blank text gave 9");

  double leading = 0;
  int leadingCode = 0;
  const bool leadingOk = ReadNumber(LeadingNumber, NormalisedNumber(text), leading, leadingCode);
  if (leadingCode == kSubscriptOutOfRange) FuzzFault("LeadingNumber failed with 9");
  if (parsedOk != leadingOk || (parsedOk && std::signbit(parsed) != std::signbit(leading)) ||
      (parsedOk && parsed != leading)) {
    FuzzFault("LeadingDecimal differs from LeadingNumber of the text with commas made periods and blanks dropped");
  }
}

/// The forms of a TXT coordinate as the guide lists them, blanks around: a sign or none, digits with a
/// period or a comma and at least one digit, an exponent or none.
bool IsCoordinateForm(std::string_view text) {
  static const std::regex kForm(R"([ \t]*[+-]?([0-9]+([.,][0-9]*)?|[.,][0-9]+)([eE][+-]?[0-9]+)?[ \t]*)");
  return std::regex_match(text.begin(), text.end(), kForm);
}

/// ParseDecimal takes a text, giving a number or overflow, exactly when it is in those forms, and then
/// reads the number LeadingDecimal reads.
void CheckParseDecimal(std::string_view text) {
  std::optional<double> parsed;
  bool overflow = false;
  try {
    if (double value = 0; ParseDecimal(text, value)) parsed = value;
  } catch (const Failure& failure) {
    if (failure.code() != kOverflow) FuzzFault("ParseDecimal failed with a code other than 6");
    overflow = true;
  }
  const bool taken = parsed || overflow;
  if (taken != IsCoordinateForm(text)) {
    FuzzFault(taken ? "ParseDecimal took a text outside the forms of a coordinate"
                    : "ParseDecimal refused a text in the forms of a coordinate");
  }
  if (!parsed) return;
  if (!std::isfinite(*parsed)) FuzzFault("ParseDecimal gave infinity or NaN");
  const double leading = LeadingDecimal(text);
  if (leading != *parsed || std::signbit(leading) != std::signbit(*parsed)) {
    FuzzFault("ParseDecimal differs from LeadingDecimal on a text in the forms of a coordinate");
  }
}

void CheckNumber(std::string_view text) {
  CheckLeadingDecimal(text);
  CheckParseDecimal(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view line = AsText(data + 1, size - 1);
  CheckSplit(line, kShapes[data[0] % std::size(kShapes)]);

  FieldArray fields(FieldCount(line));
  SplitFields(line, {Punto1Section, 0, fields.size()}, fields);
  for (const std::string_view field : fields) CheckNumber(field);
  CheckNumber(line);
  return 0;
}
