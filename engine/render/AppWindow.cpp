/*
 * Fetches a factory function from the window plug-in and owns the window it makes; a missing entry
 * gives null, not a call.
 */
#include "engine/render/AppWindow.h"

#include "engine/services/PluginLibrary.h"

namespace eg {

namespace {

constexpr const char* kWindowPlugin = "libwordloom_window.so";
using CreateWindow = AppWindow* (*)();

}  // namespace

std::unique_ptr<AppWindow> AppWindow::create() {
    auto make = PluginLibrary::entry<CreateWindow>(kWindowPlugin, "wordloom_create_window");
    return std::unique_ptr<AppWindow>(make != nullptr ? make() : nullptr);
}

}  // namespace eg
