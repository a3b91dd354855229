#pragma once

namespace salon
{
// `salon validate [FILE]`: checks a configuration document (default: the shipped assets/game_data.json)
// and prints one problem a line as record, field and reason. argv[0] is "validate".
// Returns 0 when the document has no errors (warnings allowed), 1 otherwise.
int RunValidate(int argc, char** argv);
} // namespace salon
