#include "app/DriverState.h"

#include "app/Driver.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/ui/UI.h"

namespace salon
{

using engine::Json;

Json GameState()
{
    Json s = Json::object();
    s["scene"] = engine::SceneManager::ActiveSceneName();
    return s;
}

std::optional<Json> HandleExtraCommand(Driver&, const std::string&, const Json&) { return std::nullopt; }

} // namespace salon
