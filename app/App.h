#pragma once

namespace salon
{
// Parses the command line and runs the chosen mode; returns the process status.
int RunApp(int argc, char** argv);
} // namespace salon
