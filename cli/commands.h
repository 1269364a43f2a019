#pragma once

#include <span>
#include <string_view>

/// Exit statuses of the tool.
enum ExitStatus : int { kExitDone = 0, kExitNotDone = 1, kExitUsage = 2 };

/// `corvane-cli txt2dxf ENTRADA.TXT SALIDA.DXF [opciones]`; `arguments` follow the command word.
int RunTxt2Dxf(std::span<const std::string_view> arguments);
/// `corvane-cli dxf2txt ENTRADA.DXF SALIDA.TXT [-f]`; `arguments` follow the command word.
int RunDxf2Txt(std::span<const std::string_view> arguments);
/// `corvane-cli dibujo ENTRADA.DXF SALIDA.PNG|SALIDA.SVG [--ancho PIXELS]`; `arguments` follow the command word.
int RunDibujo(std::span<const std::string_view> arguments);

/// Prints the Spanish usage summary to standard error, after `problem` when there is one.
int UsageError(std::string_view problem);
