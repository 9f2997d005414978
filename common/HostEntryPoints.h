#pragma once

#include <optional>
#include <string>

// The calls through which the host application uses the common library's local store and
// cipher directly. They act on the current engine context's store with whatever key the cipher
// holds at the moment of the call; the host calls them only while the main thread is not using the
// store, with the key it expects already set.
namespace libcommon {

void localStorageSet(const std::string& key, const std::string& value);
// The stored value, or nothing when no readable value is stored under `key`.
std::optional<std::string> localStorageGet(const std::string& key);
void localStorageRemove(const std::string& key);

// The host's answer to the deferred deep-link request, from any thread; the listeners hear
// it on the main thread at the start of the next frame.
void facebookOnDeferredDeepLink(const std::string& link);

std::string securityEncrypt(const std::string& text);
// The plain text, or nothing when `hex` is not lowercase hexadecimal text.
std::optional<std::string> securityDecrypt(const std::string& hex);

}  // namespace libcommon
