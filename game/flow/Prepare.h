#pragma once

#include "engine/Component.h"

#include <string>

namespace salon
{

// The boot scene's one component: starts the kits, records the launch times and loads "PlayScene".
class Prepare : public engine::Component
{
public:
    // Stores the current local time under "first_login_time" unless it is there already.
    static void FirstLoginMark();
    // Stores the current local time under "login_time".
    static void LoginMark();
    // The current local time in the stored form (packed ticks as decimal text).
    static std::string NowTicks();

protected:
    void Start() override;
};

} // namespace salon
