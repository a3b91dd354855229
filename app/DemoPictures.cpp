#include "app/DemoPictures.h"

#include "engine/Time.h"
#include "platform/DesktopPlatform.h"
#include "platform/PictureWriter.h"

#include <algorithm>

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
    frame = engine::Time::frameCount;
    if (!readLater)
    {
        view.RenderNow();
        drawn.push_back({-1, view.width(), view.height(), {}});
        ReadBack();
        return;
    }
    // What was drawn before the newest is read now: its copy was asked for when the newest was drawn (see
    // DesktopPlatform::RenderAside), a whole stretch of play ago. The newest is copied when this one is drawn.
    if (drawn.size() >= 2) ReadBack(drawn.size() - 1);
    int aside = view.RenderAside();
    if (aside < 0 && !drawn.empty())
    {
        ReadBack();
        aside = view.RenderAside();
    }
    if (aside < 0)
    {
        view.RenderNow();
        view.Flush(); // the rasteriser's threads start on it now
    }
    drawn.push_back({aside, view.width(), view.height(), {}});
}

void DemoPictures::ReadBack(size_t count)
{
    count = std::min(count, drawn.size());
    for (size_t i = 0; i < count; i++)
    {
        Drawn& drawing = drawn[i];
        std::shared_ptr<std::vector<uint8_t>> pixels = FreeBuffer();
        // Made a picture's rows by the writer's workers.
        layout = drawing.aside < 0 ? view.ReadFrame(*pixels) : view.ReadAside(drawing.aside, *pixels);
        width = drawing.width;
        height = drawing.height;
        rows = std::move(pixels);
        for (std::string& file : drawing.files)
            writer->WriteFrame(std::move(file), width, height, rows, layout);
    }
    drawn.erase(drawn.begin(), drawn.begin() + static_cast<std::ptrdiff_t>(count));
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
    if (!drawn.empty())
        drawn.back().files.push_back(file); // drawn in this engine frame, not read yet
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
