#pragma once

#include <string>

namespace platform
{

// The data folder in the browser: an IndexedDB-backed folder, so money, level and unlocks outlive the page.
class WebSaves
{
public:
    // Makes `folder` and fills it with what the browser kept, then calls `ready` (true when the folder is
    // kept; false, with a console line, when the browser keeps nothing, e.g. a private window: the game then
    // plays on with data that lasts as long as the page).
    static void Mount(const std::string& folder, void (*ready)(int kept));
    // Copies the folder to the browser's store (after each save); asynchronous, never overlapping.
    static void Flush();
};

} // namespace platform
