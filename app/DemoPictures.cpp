#include "app/DemoPictures.h"

#include "engine/Time.h"
#include "platform/DesktopPlatform.h"
#include "platform/PictureWriter.h"

namespace salon
{

DemoPictures::DemoPictures(platform::DesktopPlatform& view, bool readLater, int workers)
    : view(view), readLater(readLater), writer(std::make_unique<platform::PictureWriter>(workers))
{
}

DemoPictures::~DemoPictures() = default;

void DemoPictures::Draw()
{
    if (frame == engine::Time::frameCount) return;
    ReadBack(); // the frame before: drawing again would overwrite it
    view.RenderNow();
    frame = engine::Time::frameCount;
    pending = true;
    if (readLater)
        view.Flush(); // the rasteriser's threads start on it now
    else
        ReadBack();
}

void DemoPictures::ReadBack()
{
    if (!pending) return;
    pending = false;
    width = view.width();
    height = view.height();
    std::shared_ptr<std::vector<uint8_t>> pixels = FreeBuffer();
    layout = view.ReadFrame(*pixels); // made a picture's rows by the writer's workers
    rows = std::move(pixels);
    for (std::string& file : files)
        writer->WriteFrame(std::move(file), width, height, rows, layout);
    files.clear();
}

std::shared_ptr<std::vector<uint8_t>> DemoPictures::FreeBuffer()
{
    std::unique_ptr<std::vector<uint8_t>> buffer;
    {
        std::lock_guard lock(buffers->mutex);
        if (!buffers->free.empty())
        {
            buffer = std::move(buffers->free.back());
            buffers->free.pop_back();
        }
    }
    if (!buffer) buffer = std::make_unique<std::vector<uint8_t>>();
    // Handed back when the last holder (the writer's worker, or this) lets go.
    return {buffer.release(), [pool = buffers](std::vector<uint8_t>* done)
            {
                std::lock_guard lock(pool->mutex);
                pool->free.emplace_back(done);
            }};
}

bool DemoPictures::Screenshot(const std::string& file, std::string& error)
{
    if (!writer->Collect())
    {
        error = "a picture could not be written (see the log)";
        return false;
    }
    Draw();
    if (pending)
        files.push_back(file);
    else
        writer->WriteFrame(file, width, height, rows, layout);
    return true;
}

bool DemoPictures::Finish()
{
    ReadBack();
    return writer->Finish();
}

} // namespace salon
