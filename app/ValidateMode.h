#pragma once

#include "game/config/ConfigCheck.h"

#include <string>
#include <vector>

namespace salon
{
// `salon validate [FILE]`: checks a configuration document (default: the shipped assets/game_data.json)
// and prints one problem a line as record, field and reason. argv[0] is "validate".
// Returns 0 when the document has no errors (warnings allowed), 1 otherwise.
int RunValidate(int argc, char** argv);

// Every problem of a document text: read errors, the invariants the game relies on, the content rules
// and model, texture and icon names that resolve to no resource. `source` names the text in messages.
std::vector<ConfigProblem> ValidateDocument(const std::string& text, const std::string& source);

// Before the first scene: the game plays `file` (salon --data), or the shipped document when empty; it is
// checked here as the play scene will load it. When the document cannot be played, prints every reason
// to standard error as `salon validate` does and returns false; the caller then starts no level, and the
// store writes nothing over the saved data. A --data document that plays but breaks content rules is
// played, its problems logged as warnings.
bool LoadStartDocument(const std::string& file);

// A design's mixColor counts as reachable when a recipe mixes it within this CIEDE2000 difference (about
// the smallest difference a player sees side by side).
inline constexpr double MAX_REACH_DELTA_E = 2.0;
} // namespace salon
