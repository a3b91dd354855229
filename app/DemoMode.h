#pragma once

namespace salon
{
// `salon demo [--levels N] [--out DIR] [--data-dir DIR] [--window] [--seed N] [--ads] [--no-pictures]`: the
// autoplay bot plays N levels from a fresh data folder, with pictures of each level's key moments in DIR.
// argv[0] is "demo". Expects the game's scenes to be registered.
int RunDemo(int argc, char** argv);
} // namespace salon
