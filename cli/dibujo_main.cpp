#include "cli/commands.h"

// The picture command in a program of its own, which corvane-cli runs in its place: only this one
// loads the window libraries, so the conversions start as quickly as a program without them.
int main(int argc, char** argv) { return RunDibujo(argc, argv); }
