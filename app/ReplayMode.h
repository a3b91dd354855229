#pragma once

namespace salon
{

struct AppOptions;

// `salon --replay FILE`: plays a recorded run back frame for frame, in a window or headless, in a temporary
// data folder (or an empty one given with --data-dir) that starts with the recording's saved data. Checks
// the driver's `state` at every recorded checkpoint. 0 when all matched; 1 on a mismatch or a picture that
// could not be written; 2 when the file cannot be replayed here.
int RunReplayMode(const AppOptions& options);

} // namespace salon
