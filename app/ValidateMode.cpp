#include "app/ValidateMode.h"

#include "engine/Log.h"

namespace salon
{

int RunValidate(int, char**)
{
    engine::Log::Error("validate", "the document checks are not built yet");
    return 1;
}

} // namespace salon
