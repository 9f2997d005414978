#pragma once

#include <functional>
#include <string>

// The game's requests to the host application. For now this holds only what the puzzle needs
// — opening a web page, for the dictionary entry of a found word; the rest of the host's
// operations join it with the host bridge. Addresses go to the host as one argument, never
// through a shell, and only secure web addresses leave the game.
namespace QXPlatformUtil {

// How the host opens a web page; installed by the host at start.
using UrlOpener = std::function<void(const std::string& address)>;

// Installs (or, with an empty opener, removes) the host's page opener.
void SetUrlOpener(UrlOpener opener);

// Hands an "https://" address to the host's browser. Any other address is refused and
// logged; without an installed opener nothing happens.
void OpenUrl(const std::string& address);

// Opens the online dictionary's page for `word`: the "dictionaryUrl" setting followed by the
// word, percent-encoded.
void OpenDictionary(const std::string& word);

}  // namespace QXPlatformUtil
