#pragma once

#include <string_view>

/// Whose usage: the whole tool's or one command's.
enum class UsageOf { Tool, Txt2Dxf, Dxf2Txt, Dibujo, Puntos };

/// Prints the usage and the help of `what` to standard output; the exit status of doing so.
int PrintHelp(UsageOf what);

/// Prints "corvane-cli: " and `problem`, then the usage of `what`, to standard error; gives the
/// status of bad usage.
int UsageError(UsageOf what, std::string_view problem);
