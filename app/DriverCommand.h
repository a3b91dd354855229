#pragma once

#include <span>

namespace salon
{

// One command of the QA driver as `{"cmd":"help"}` lists it and docs/driver.md describes it. A command
// the driver handles belongs in this list (a test checks both ways).
struct DriverCommand
{
    const char* name;      // the "cmd" value
    const char* arguments; // its other fields, e.g. "frames: whole number 0..1000000"; "" when none
    const char* answer;    // the fields of a successful answer besides "ok"
    const char* summary;   // what it does, in one line

    // Every command, in the order the reference lists them.
    static std::span<const DriverCommand> All();
};

} // namespace salon
