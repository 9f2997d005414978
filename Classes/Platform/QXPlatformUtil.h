#pragma once

#include <map>
#include <string>

// The game's own requests to the host application: store name, rating and store pages, the
// mail composer, local notifications and web pages. Each asks the installed host once and,
// when the host does not offer the operation, falls back to its "not available" answer (most
// do nothing). Addresses go to the host as one argument, never through a shell, and only
// secure web addresses leave the game. Game thread.
namespace QXPlatformUtil {

// The store's name: "GooglePlay", "Amazon" or "ios"; "GooglePlay" when the host cannot say.
std::string GetIapPlatform();
// The platform name the server and the mail subject carry: always "android".
std::string GetPlatform();
// Opens the store's rating page of the app.
void RateApp();
// Opens the store page of `package` (a package name, or an https address of the update).
void GoUpdate(const std::string& package);
// Opens a mail composer filled in with the three texts.
void ContactUS(const std::string& address, const std::string& subject, const std::string& body);
// Replaces every scheduled notification (delay in seconds → text); an empty map clears them.
void ScheduleLocalNotification(const std::map<int, std::string>& notifications);
// Opens the online dictionary's page for `word`: the "dictionaryUrl" setting followed by the
// word, percent-encoded.
void OpenDictionary(const std::string& word);
// Hands an "https://" address to the host's browser. Any other address is refused and logged.
void OpenUrl(const std::string& address);
// Asks to be allowed to show notifications; nothing on this platform. Kept as spelled: bound
// by the notification-permission question (docs/contract-names.md).
void registerNotificaiton();

}  // namespace QXPlatformUtil
