#pragma once

namespace salon
{
// The end of every run of the game: puts the last changes on disk and gives the process status. A save that
// failed makes a successful `status` 1; a stop asked for by SIGINT or SIGTERM makes it 128 + the signal, as
// shells report an interrupted program. `program` starts the one line said on standard error.
int FinishRun(const char* program, int status);
} // namespace salon
