#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/commands.h"

namespace {

constexpr const char* kUsage =
    "Uso:\n"
    "  corvane-cli txt2dxf ENTRADA.TXT SALIDA.DXF [opciones]\n"
    "  corvane-cli dxf2txt ENTRADA.DXF SALIDA.TXT [-f|--forzar]\n"
#ifdef CORVANE_WITH_DIBUJO
    "  corvane-cli dibujo ENTRADA.DXF SALIDA.PNG|SALIDA.SVG [--ancho PIXELS]\n"
#endif
    "  corvane-cli --help | --version\n";

constexpr const char* kHelp =
    "Corvane convierte datos topográficos entre ficheros TXT por secciones y dibujos DXF.\n"
    "\n"
    "Órdenes:\n"
    "  txt2dxf ENTRADA.TXT SALIDA.DXF   convierte puntos, líneas y bloques del TXT en un DXF\n"
    "  dxf2txt ENTRADA.DXF SALIDA.TXT   lista puntos, textos, líneas y polilíneas del DXF en un TXT\n"
#ifdef CORVANE_WITH_DIBUJO
    "  dibujo ENTRADA.DXF SALIDA.PNG    dibuja el DXF entero en una imagen PNG o SVG\n"
    "                                   (--ancho PIXELS: anchura de la imagen; inicial 1600)\n"
#endif
    "\n"
    "Opciones de txt2dxf y dxf2txt:\n"
    "  -f, --forzar                     reemplaza el fichero de salida sin preguntar\n"
    "\n"
    "Opciones de txt2dxf (por omisión, los ajustes iniciales del programa):\n"
    "  --altura-texto H                 altura de los textos (mayor que 0; inicial 1)\n"
    "  --punto1 LISTA                   rótulos de [PUNTO1]: cotas,numeros o ninguno\n"
    "  --punto2 LISTA                   rótulos de [PUNTO2]: cotas,rotulos o ninguno\n"
    "  --rotulo-punto2 CLASE            capa, numero, numero-capa o numero+capa\n"
    "  --lineas LISTA                   rótulos de [LINEA1]/[LINEA2]: cotas,rotulos o ninguno\n"
    "  --rotulo-lineas CLASE            capa, numero, numero-capa o numero+capa\n"
    "  --cuadricula I                   dibuja la cuadrícula con intervalo I (entero mayor que 0)\n"
    "  --tipo-cuadricula TIPO           cruces, malla o ninguna (inicial cruces)\n"
    "  --texto-cuadricula T             tamaño del texto de la cuadrícula (entero mayor que 0; inicial 1)\n"
    "\n"
    "Estado de salida: 0 terminada, 1 fallida, detenida o no reemplazada, 2 uso incorrecto.\n"
    "Los formatos se explican en la guía /usr/share/doc/corvane/GUIA.TXT, junto a los ejemplos.\n";

}  // namespace

int UsageError(std::string_view problem) {
  if (!problem.empty()) std::fprintf(stderr, "corvane-cli: %.*s\n", static_cast<int>(problem.size()), problem.data());
  std::fputs(kUsage, stderr);
  return kExitUsage;
}

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  if (arguments.empty()) return UsageError("falta la orden");
  const std::string_view command = arguments.front();
  const std::span<const std::string_view> rest(arguments.begin() + 1, arguments.end());
  if (command == "--help" || command == "-h") {
    std::fputs(kUsage, stdout);
    std::fputs("\n", stdout);
    std::fputs(kHelp, stdout);
    return kExitDone;
  }
  if (command == "--version") {
    std::puts("corvane-cli " CORVANE_VERSION);
    return kExitDone;
  }
  if (command == "txt2dxf") return RunTxt2Dxf(rest);
  if (command == "dxf2txt") return RunDxf2Txt(rest);
#ifdef CORVANE_WITH_DIBUJO
  if (command == "dibujo") return RunDibujo(rest);
#endif
  return UsageError("orden desconocida: " + std::string(command));
}
