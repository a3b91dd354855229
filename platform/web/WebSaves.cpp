/*
 * Hands the mounting and flushing of the save folder to the page's JavaScript, which reports back
 * through a plain function pointer.
 */
#include "platform/web/WebSaves.h"

extern "C"
{
    // web_saves.js
    void salon_saves_mount(const char* folder, void (*done)(int kept));
    void salon_saves_flush();
}

namespace platform
{

void WebSaves::Mount(const std::string& folder, void (*ready)(int kept))
{
    salon_saves_mount(folder.c_str(), ready);
}

void WebSaves::Flush()
{
    salon_saves_flush();
}

} // namespace platform
