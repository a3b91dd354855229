#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace platform
{

// Writes RGBA8 pixels (top row first) as a PNG file; false, with a log line, when it cannot.
bool WritePng(const std::string& path, int width, int height, std::span<const uint8_t> rgba);

// The same without a log line, safe on any thread: what went wrong ("cannot write F: reason"), or nullopt.
std::optional<std::string> SavePng(const std::string& path, int width, int height, std::span<const uint8_t> rgba);

} // namespace platform
