#include "system/PluginAdSystem.h"

std::shared_ptr<PluginAdSystem> PluginAdSystem::create() {
    return std::make_shared<PluginAdSystem>();
}

void PluginAdSystem::update(float) {}
