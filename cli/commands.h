#pragma once

/// Exit statuses of the tool.
enum ExitStatus : int { kExitDone = 0, kExitNotDone = 1, kExitUsage = 2 };

/// `corvane-cli txt2dxf ENTRADA.TXT SALIDA.DXF [opciones]`; argv[0] is the command word.
int RunTxt2Dxf(int argc, char** argv);
/// `corvane-cli dxf2txt ENTRADA.DXF SALIDA.TXT [-f|--forzar]`; argv[0] is the command word.
int RunDxf2Txt(int argc, char** argv);
/// `corvane-cli puntos ENTRADA.DXF SALIDA.TXT [opciones]`; argv[0] is the command word.
int RunPuntos(int argc, char** argv);
/// `corvane-cli dibujo ENTRADA.DXF SALIDA.PNG|SALIDA.SVG [--ancho=PÍXELES] [-f]`; argv[0] is the command word.
int RunDibujo(int argc, char** argv);

/// The program that draws pictures, in the folder of corvane-cli.
inline constexpr const char* kDibujoProgram = "corvane-cli-dibujo";
/// Replaces this process with the picture program, `argv` (from the command word on) its arguments;
/// returns only when it cannot be run, having said so.
int RunDibujoProgram(char** argv);
