#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace platform
{

// Writes RGBA8 pixels (top row first) as a PNG file; false, with a log line, when it cannot.
bool WritePng(const std::string& path, int width, int height, std::span<const uint8_t> rgba);

} // namespace platform
