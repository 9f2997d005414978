#pragma once

#include <cstddef>
#include <string>

// Build settings: cipher keys and version, read at start from the settings file shipped with
// the game ("settings.json" at the resource root). Keys live only in memory and are never
// logged. Until a settings file is read every value is empty.
class AppConfig {
public:
    static std::string SECURITY_DEFAULT_KEY;
    static std::string SECURITY_STORAGE_KEY;
    static std::string SECURITY_TABLE_KEY;
    static std::string SECURITY_NETWORK_KEY;
    static std::string VERSION_NAME;
    static int VERSION_CODE;

    // The largest settings file read; the real one is well under a kilobyte.
    static constexpr std::size_t MAX_SETTINGS_BYTES = 64 * 1024;

    // Reads the settings file; on failure logs why (never a value) and returns false,
    // leaving the settings as they were. A storage key must not be empty.
    static bool loadSettings(const std::string& path);

    // Any other named text setting of the last file read; empty when absent.
    static std::string setting(const std::string& name);
    // Replaces one text setting for this run (the host's command line, e.g. "serverUrl").
    static void overrideSetting(const std::string& name, const std::string& value);
};
