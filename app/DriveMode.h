#pragma once

namespace salon
{
struct AppOptions;

// `salon --drive`: the QA driver over standard input and output.
int RunDriveMode(const AppOptions& options);
} // namespace salon
