#pragma once

#include <string>
#include <vector>

namespace engine
{

class Mixer;

// Where the mixer's sound goes. A device pulls interleaved stereo frames at Mixer::SAMPLE_RATE from the mixer
// it was opened with, from whatever thread it likes, until Close. The platform supplies the real one.
class AudioDevice
{
public:
    virtual ~AudioDevice() = default;
    // False, with a log line, when no sound can be played; the game then runs silent.
    virtual bool Open(Mixer& mixer) = 0;
    virtual void Close() = 0;
    virtual std::string name() const = 0;
};

} // namespace engine
