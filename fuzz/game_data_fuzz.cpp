// The game data reader through `salon validate`'s checker: read errors, the invariants the game relies
// on, the content rules and the asset names, on any text.
#include "app/ValidateMode.h"
#include "engine/Log.h"
#include "game/core/G.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    engine::Log::SetEcho(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const salon::ConfigProblem& p : salon::ValidateDocument(text, "fuzz"))
        (void)p.Text();
    // The same text as the game loads it: what validate passes must build its tables without a fault.
    (void)salon::G::dc.LoadFromText(text, "fuzz");
    engine::Log::Clear();
    return 0;
}
