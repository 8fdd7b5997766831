#pragma once
#include <string>
#include <vector>

// The help window, shown modally (from the Help menu, every Help button and F1).
void ShowHelp();
// The help-only start ("-h"): the help window is the program's main window; it opens
// the data file itself. Returns the process exit status.
int RunHelpOnly(const std::vector<std::string>& args);
