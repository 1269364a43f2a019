#pragma once

#include <cstddef>
#include <string_view>

#include "model/fields.h"

// The field separators of a TXT row (`IsFieldSeparator`) told sixteen bytes at a time, so that a long
// run of blanks, or a long field, costs a comparison per sixteen bytes.

/// Where the first byte of `text` at or after `from` that is no separator is; its size when none is.
std::size_t SkipSeparators(std::string_view text, std::size_t from);

/// Where the first separator of `text` at or after `from` is; its size when there is none.
std::size_t SkipFieldBytes(std::string_view text, std::size_t from);
