/*
 * Holds the Spanish usage and help texts of the command line tool and puts them together for one
 * command or for the whole tool. PrintHelp writes the full help to standard output, while
 * UsageError writes the problem, the short usage lines and a pointer to the help to standard
 * error. Both take their usage lines from UsageLines, so the two outputs agree. The UsageOf value
 * selects the parts, and the help of the whole tool gathers the option blocks of the commands.
 * Without CORVANE_WITH_DIBUJO, the texts for the whole tool leave the dibujo command out.
 */
#include "cli/usage.h"

#include <cstdio>
#include <string>

#include "cli/commands.h"
#include "cli/terminal_messages.h"

namespace {

// Each usage line carries its own newline, so UsageLines can join them without separators.
constexpr const char* kTxt2DxfLine = "  corvane-cli txt2dxf ENTRADA.TXT SALIDA.DXF [opciones]\n";
constexpr const char* kDxf2TxtLine = "  corvane-cli dxf2txt ENTRADA.DXF SALIDA.TXT [-f|--forzar]\n";
constexpr const char* kPuntosLine = "  corvane-cli puntos ENTRADA.DXF SALIDA.TXT [opciones]\n";
constexpr const char* kDibujoLine = "  corvane-cli dibujo ENTRADA.DXF SALIDA.PNG|SALIDA.SVG [--ancho=PÍXELES] [-f|--forzar]\n";
// Shown only in the usage of the whole tool, after the lines of the commands.
constexpr const char* kToolLines =
    "  corvane-cli ORDEN --help\n"
    "  corvane-cli --help | --version\n";

// Part of every help text, so it must hold for all the commands; what is true of dibujo alone is
// in kDibujoToStandardOutput.
constexpr const char* kFiles =
    "Primero va el fichero que se lee y después el que se escribe. Un guion (-) como ENTRADA lee la\n"
    "entrada estándar; como SALIDA escribe en la salida estándar, y el mensaje final va entonces a la\n"
    "salida de errores. Un fichero de salida que ya existe solo se reemplaza si la conversión termina.\n";

// In the option blocks a description starts after 35 characters, and so do its continuation lines;
// keep to that column, because the blocks are printed one under another.
constexpr const char* kCommonOptions =
    "  -f, --forzar                     reemplaza el fichero de salida sin preguntar\n"
    "  -h, --help                       muestra esta ayuda\n";

// Plain text that nothing ties to the parser: option names, list words and limits have to be
// changed here as well as in the code that reads them. The range "0 a 4" of --decimales-cota, for
// one, is written out here, while ElevationDecimals takes its limit from kMostElevationDecimals.
constexpr const char* kTxt2DxfOptions =
    "  --altura-texto=H                 altura de los textos (mayor que 0, coma o punto decimal; inicial 1)\n"
    "  --punto1=LISTA                   rótulos de [PUNTO1]: cotas,numeros,codigos o ninguno\n"
    "  --punto2=LISTA                   rótulos de [PUNTO2]: cotas,rotulos,codigos o ninguno\n"
    "  --rotulo-punto2=CLASE            capa, numero, numero-capa o numero+capa\n"
    "  --lineas=LISTA                   rótulos de [LINEA1]/[LINEA2]: cotas,rotulos,codigos o ninguno\n"
    "  --rotulo-lineas=CLASE            capa, numero, numero-capa o numero+capa\n"
    "  --cuadricula=I                   dibuja la cuadrícula con intervalo I (entero mayor que 0)\n"
    "  --tipo-cuadricula=TIPO           cruces, malla o ninguna (inicial cruces)\n"
    "  --texto-cuadricula=T             tamaño del texto de la cuadrícula (entero mayor que 0; inicial 1)\n"
    "  --decimales-cota=N               decimales de los rótulos de cota de puntos, vértices y curvas\n"
    "                                   maestras (entero de 0 a 4; inicial 3)\n"
    "  --biblioteca=SIMBOLOS.DXF        copia de ese dibujo los bloques que inserta el TXT; los que no\n"
    "                                   tenga se dibujan como un círculo con una cruz (inicial ninguna)\n"
    "  --capa-por-codigo                un punto con código va a la capa de ese nombre\n"
    "  --codigos=TABLA.TXT              capa y bloque de cada código según la tabla (filas PATRÓN CAPA\n"
    "                                   [BLOQUE], con * y ?); manda sobre --capa-por-codigo\n"
    "  --curvas=E                       dibuja las curvas de nivel con equidistancia E (mayor que 0, coma\n"
    "                                   o punto decimal) sobre la superficie triangulada de los puntos\n"
    "  --sin-lineas-de-rotura           las líneas de [LINEA1]/[LINEA2] no son líneas de rotura\n"
    "  --lado-maximo=L                  quita los triángulos con un lado mayor que L (inicial ninguno)\n"
    "  --maestra=N                      una curva de cada N es maestra, con su cota (inicial 5)\n"
    "  --triangulos                     dibuja también los triángulos de la superficie (con --curvas)\n"
    "  --columnas=ORDEN                 columnas de un TXT sin secciones: las letras N (número), X, Y, Z\n"
    "                                   y C (código) en su orden, X e Y obligatorias (inicial NXYZC)\n";

constexpr const char* kPuntosOptions =
    "  --capa-numeros=A,B               capas de los números, en lugar de NUMEROS y la capa de cada punto\n"
    "  --capa-cotas=A,B                 capas de las cotas, en lugar de COTAS y la capa de cada punto\n"
    "  --capas-bloque=A,B               los bloques de estas capas también son puntos (inicial ninguna)\n"
    "  --radio=R                        distancia máxima del texto al sitio de su rótulo (inicial dos\n"
    "                                   alturas del texto)\n";

constexpr const char* kDibujoOptions =
    "  --ancho=PÍXELES                  anchura de la imagen (inicial 1600)\n";

// A dash has no file extension to tell PNG from SVG, so the help has to name the format written.
constexpr const char* kDibujoToStandardOutput =
    "Con un guion (-) como SALIDA, dibujo escribe la imagen en PNG en la salida estándar.\n";

// The numbers repeat in words the statuses that the code returns through the kExit constants; a
// change to those constants has to be made here too.
constexpr const char* kClosing =
    "El valor de una opción va tras \"=\" o como el argumento siguiente; tras -- todo son nombres de\n"
    "fichero.\n"
    "\n"
    "Estado de salida: 0 terminada, 1 fallida, detenida o no reemplazada (o un mensaje que no se ha\n"
    "podido escribir), 2 uso incorrecto.\n"
    "Los formatos se explican en la guía /usr/share/doc/corvane/GUIA.TXT, junto a los ejemplos.\n";

// There is no default label, so a compiler that checks switches over enumerations can point out a
// value added to UsageOf. Tool leaves the switch and gets the joined lines below.
std::string UsageLines(UsageOf what) {
  switch (what) {
    case UsageOf::Txt2Dxf:
      return kTxt2DxfLine;
    case UsageOf::Dxf2Txt:
      return kDxf2TxtLine;
    case UsageOf::Dibujo:
      return kDibujoLine;
    case UsageOf::Puntos:
      return kPuntosLine;
    case UsageOf::Tool:
      break;
  }
#ifdef CORVANE_WITH_DIBUJO
  // The first operand is made a std::string because two character pointers cannot be added; the
  // rest are then appended to it.
  return std::string(kTxt2DxfLine) + kDxf2TxtLine + kPuntosLine + kDibujoLine + kToolLines;
#else
  return std::string(kTxt2DxfLine) + kDxf2TxtLine + kPuntosLine + kToolLines;
#endif
}

std::string HelpText(UsageOf what) {
  // The usage lines already end in a newline, so the one added here leaves a blank line before the
  // description.
  std::string text = "Uso:\n" + UsageLines(what) + "\n";
  switch (what) {
    case UsageOf::Txt2Dxf:
      text += "Convierte puntos, líneas y bloques de un fichero TXT por secciones, o los puntos de un TXT sin\n"
              "secciones, en un dibujo DXF.\n";
      break;
    case UsageOf::Dxf2Txt:
      text += "Lista los puntos, textos, líneas y polilíneas de un dibujo DXF en un fichero TXT.\n";
      break;
    case UsageOf::Dibujo:
      text += "Dibuja el DXF entero, con todas sus capas, en una imagen PNG o SVG.\n";
      break;
    case UsageOf::Puntos:
      text +=
          "Devuelve los puntos de un dibujo DXF como un TXT de secciones [PUNTO2], con el número y la cota\n"
          "que dicen los textos de su lado; un punto sin número recibe SN1, SN2...\n";
      break;
    // The adjacent literals form a single string, which lets the #ifdef drop the dibujo line from
    // the middle; the lone semicolon after it ends the statement in both builds.
    case UsageOf::Tool:
      text +=
          "Corvane convierte datos topográficos entre ficheros TXT por secciones y dibujos DXF.\n"
          "\n"
          "Órdenes:\n"
          "  txt2dxf ENTRADA.TXT SALIDA.DXF   convierte puntos, líneas y bloques del TXT en un DXF\n"
          "  dxf2txt ENTRADA.DXF SALIDA.TXT   lista puntos, textos, líneas y polilíneas del DXF en un TXT\n"
          "  puntos ENTRADA.DXF SALIDA.TXT    devuelve los puntos del DXF, con su número y su cota, en un TXT\n"
#ifdef CORVANE_WITH_DIBUJO
          "  dibujo ENTRADA.DXF SALIDA.PNG    dibuja el DXF entero en una imagen PNG o SVG\n"
#endif
          ;
      break;
  }
  text += std::string("\n") + kFiles;
#ifdef CORVANE_WITH_DIBUJO
  // Added straight after kFiles with no blank line, so that it reads as the end of the same
  // paragraph.
  if (what == UsageOf::Dibujo || what == UsageOf::Tool) text += kDibujoToStandardOutput;
#endif
  text += "\n";
  // For one command, its own options continue the list begun here, under the same heading. For the
  // whole tool this list holds just the common ones, and each command's block follows under a
  // heading of its own. The help of dxf2txt stops at the common options.
  text += what == UsageOf::Tool ? "Opciones de todas las órdenes:\n" : "Opciones:\n";
  text += kCommonOptions;
  if (what == UsageOf::Dibujo) text += kDibujoOptions;
  if (what == UsageOf::Puntos) text += kPuntosOptions;
#ifdef CORVANE_WITH_DIBUJO
  if (what == UsageOf::Tool) text += std::string("\nOpciones de dibujo:\n") + kDibujoOptions;
#endif
  if (what == UsageOf::Tool) text += std::string("\nOpciones de puntos:\n") + kPuntosOptions;
  // The last option block in the tool's help, after those of dibujo and puntos. The tool's heading
  // names the command and opens with a blank line; in the command's own help a line about the
  // defaults follows the common options directly.
  if (what == UsageOf::Tool || what == UsageOf::Txt2Dxf) {
    text += what == UsageOf::Tool ? "\nOpciones de txt2dxf (por omisión, los ajustes iniciales del programa):\n"
                                  : "Por omisión, los ajustes iniciales del programa:\n";
    text += kTxt2DxfOptions;
  }
  return text + "\n" + kClosing;
}

// Names the help of the command that was misused, since UsageError prints usage lines but no
// option descriptions.
std::string MoreHelp(UsageOf what) {
  switch (what) {
    case UsageOf::Txt2Dxf:
      return "Más información: corvane-cli txt2dxf --help\n";
    case UsageOf::Dxf2Txt:
      return "Más información: corvane-cli dxf2txt --help\n";
    case UsageOf::Dibujo:
      return "Más información: corvane-cli dibujo --help\n";
    case UsageOf::Puntos:
      return "Más información: corvane-cli puntos --help\n";
    case UsageOf::Tool:
      break;
  }
  return "Más información: corvane-cli --help\n";
}

}  // namespace

// Help that could not be written whole, on a full disk for example, gives the failure status
// although the arguments were right.
int PrintHelp(UsageOf what) { return PrintAll(stdout, HelpText(what)) ? kExitDone : kExitNotDone; }

// The result of PrintAll is left unused: the status is that of bad usage whether or not the text
// could be written. For "--altura-texto=0" the output is the problem ending in "0" between quotes,
// then "Uso:", the txt2dxf line and the pointer to its help.
int UsageError(UsageOf what, std::string_view problem) {
  PrintAll(stderr, "corvane-cli: " + std::string(problem) + "\nUso:\n" + UsageLines(what) + MoreHelp(what));
  return kExitUsage;
}
