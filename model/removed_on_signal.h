#pragma once

#include <string>

// Named files of the program's own that must not outlive it when it is ended by SIGINT, SIGTERM, SIGHUP or
// SIGBUS (Ctrl-C, a shutdown, a closed terminal, a mapped input cut short by another program): the signal
// removes them, then ends the program with the signal's usual status. A signal that was ignored when the
// first name was given stays ignored, and one the program handles itself is left to its handler.

/// From now on, `name` is removed if one of those signals ends the program.
void RemoveOnSignal(const std::string& name);

/// `name` is no longer removed by a signal (it was renamed, removed, or is to be kept).
void KeepOnSignal(const std::string& name) noexcept;
