#include "engine/services/PluginLibrary.h"

#include <dlfcn.h>

#include <map>
#include <mutex>

#include "engine/core/Diag.h"

namespace eg {

namespace {

// Both live to the very end of the process: an HTTP worker may still be running while the
// main thread runs the exit-time destructors, and it must never meet a destroyed table.
std::mutex& libraryMutex() {
    static auto* mutex = new std::mutex;
    return *mutex;
}

// Opened plug-ins by file name; never closed.
std::map<std::string, void*>& openedLibraries() {
    static auto* libraries = new std::map<std::string, void*>;
    return *libraries;
}

}  // namespace

std::string PluginLibrary::engineFolder() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&PluginLibrary::engineFolder), &info) == 0 ||
        info.dli_fname == nullptr) {
        return {};
    }
    const std::string path = info.dli_fname;
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

void* PluginLibrary::open(const char* file) {
    std::lock_guard<std::mutex> lock(libraryMutex());
    auto found = openedLibraries().find(file);
    if (found != openedLibraries().end()) {
        return found->second;
    }
    const std::string beside = engineFolder() + file;
    void* handle = dlopen(beside.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    }
    if (handle == nullptr) {
        const char* error = dlerror();
        Diag::log(Diag::ERROR, "Plug-in %s cannot be loaded: %s", file,
                  error != nullptr ? error : "not found");
    }
    openedLibraries().emplace(file, handle);
    return handle;
}

void* PluginLibrary::symbol(const char* file, const char* name) {
    void* handle = open(file);
    if (handle == nullptr) {
        return nullptr;
    }
    void* address = dlsym(handle, name);
    if (address == nullptr) {
        Diag::log(Diag::ERROR, "Plug-in %s has no entry %s", file, name);
    }
    return address;
}

}  // namespace eg
