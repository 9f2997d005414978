/*
 * Flips the stored switches and, for music and sound, passes the matching volume to the audio
 * manager at once. Notification and analytics switches are only stored here. It also builds the
 * feedback mail from local configuration, package information and the user id, and hands it to the
 * platform.
 */
#include "logic/SettingLogic.h"

#include "Platform/QXPlatformUtil.h"
#include "audio/QXAudioManager.h"
#include "base/GameRuntime.h"
#include "base/StringHelper.h"
#include "libOrvSDK/core/OrvPackageInfo.h"
#include "libOrvSDK/core/OrvSDKUtil.h"
#include "store/ClientStoreData.h"
#include "store/SettingData.h"
#include "table/LocalConfig.h"

namespace {

std::shared_ptr<SettingData> settings() {
    return GameRuntime::GetInstance()->getClientStoreData()->getSettingData();
}

}  // namespace

std::shared_ptr<SettingLogic> SettingLogic::create() {
    return std::shared_ptr<SettingLogic>(new SettingLogic());
}

// Changes no switch, only brings the audio manager in line with the record, so it can be repeated
// without harm.
void SettingLogic::applyMusicSound() {
    QXAudioManager::setMusicVolume(volumeOf(settings()->isMusic()));
    QXAudioManager::setEffectVolume(volumeOf(settings()->isSound()));
}

void SettingLogic::switchMusic() {
    // The new state is worked out once and used for both the record and the volume, so the two
    // cannot differ.
    const bool on = !settings()->isMusic();
    settings()->setMusic(on);
    QXAudioManager::setMusicVolume(volumeOf(on));
}

void SettingLogic::switchSound() {
    const bool on = !settings()->isSound();
    settings()->setSound(on);
    QXAudioManager::setEffectVolume(volumeOf(on));
}

// Asks the system for no permission; it only changes the stored choice.
void SettingLogic::switchNotification() {
    settings()->setNotification(!settings()->isNotification());
}

void SettingLogic::switchAnalytics() {
    settings()->setAnalytics(!settings()->isAnalytics());
}

// Sets instead of flipping, so calling it when notifications are already on leaves them on.
void SettingLogic::turnOnNotification() {
    settings()->setNotification(true);
}

void SettingLogic::contactUs() {
    OrvSDKUtil* sdk = OrvSDKUtil::getInstance();
    const OrvPackageInfo& package = sdk->GetPackageInfo();
    const ContactMail mail = composeContactMail(QXPlatformUtil::GetPlatform(), package.versionName,
                                                package.versionCode, sdk->GetUniqueUserId());
    QXPlatformUtil::ContactUS(mail.address, mail.subject, mail.body);
}

// Takes the platform, version and id as arguments, so the only outside input it reads is the local
// configuration.
SettingLogic::ContactMail SettingLogic::composeContactMail(const std::string& platform,
                                                           const std::string& versionName,
                                                           const std::string& versionCode,
                                                           const std::string& uniqueId) {
    const std::shared_ptr<TableConfig> config = LocalConfig::getInstacne();
    ContactMail mail;
    mail.address = config->getString("mail");
    const std::string prefix = config->getString("mailSubject");
    // Version name 1.2.0 with code 34 becomes "1.2.0(34)".
    const std::string version = FormatStr("%s(%s)", versionName.c_str(), versionCode.c_str());
    mail.subject = FormatStr("%s Feedback --- platform(%s) version(%s) uniqueId(%s)",
                             prefix.c_str(), platform.c_str(), version.c_str(), uniqueId.c_str());
    // The body leaves room to write above a copy of the subject.
    mail.body = FormatStr("\n\n\n\n\n%s", mail.subject.c_str());
    return mail;
}
