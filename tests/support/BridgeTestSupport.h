/*
 * Test doubles for both sides of the SDK bridge: hosts that stand in for the platform, listeners
 * that stand in for the game, and a capture for log texts. Each double turns the calls it gets
 * into plain strings in call order, so a test compares text or whole vectors instead of setting up
 * expectations. The capture and the host guard change global SDK hooks in their constructors and
 * clear them in their destructors, so they have to live around the code under test.
 */
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "libOrvSDK/core/OrvAdListener.h"
#include "libOrvSDK/core/OrvIAPListener.h"
#include "libOrvSDK/core/OrvLog.h"
#include "libOrvSDK/core/OrvSDKUtilListener.h"
#include "libOrvSDK/platform/OrvHost.h"

namespace bridgetest {

// Collects every SDK log text for the lifetime of the object.
class OrvLogCapture {
public:
    OrvLogCapture() {
        // The callback holds this object's address, which is why copying is deleted below. The
        // lock lets texts arrive from another thread while a test reads.
        OrvSetHostLog([this](int, const char* text) {
            std::lock_guard<std::mutex> lock(mutex_);
            texts_.emplace_back(text);
        });
        OrvRedirectLog([](int, const char*) {});
    }
    // Both hooks are cleared before the mutex and the list are destroyed. They become empty
    // instead of going back to earlier handlers, so captures shouldn't be nested.
    ~OrvLogCapture() {
        OrvSetHostLog({});
        OrvRedirectLog({});
    }
    OrvLogCapture(const OrvLogCapture&) = delete;
    OrvLogCapture& operator=(const OrvLogCapture&) = delete;

    // Matches a whole text, not a part of it: "load" is not found in "load failed".
    bool has(const std::string& text) const {
        std::lock_guard<std::mutex> lock(mutex_);
        for (const std::string& logged : texts_) {
            if (logged == text) {
                return true;
            }
        }
        return false;
    }
    // Returns a copy made under the lock, so the caller can walk through it while more texts
    // arrive.
    std::vector<std::string> texts() const {
        std::lock_guard<std::mutex> lock(mutex_);
        return texts_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::string> texts_;
};

// Installs a host for the lifetime of the object.
class HostInstalled {
public:
    explicit HostInstalled(OrvHost* host) { OrvHost::Install(host); }
    // Leaves no host installed, even if there was one before. A host on the stack should be
    // declared before this guard, so that it is still alive when it is uninstalled.
    ~HostInstalled() { OrvHost::Install(nullptr); }
    HostInstalled(const HostInstalled&) = delete;
    HostInstalled& operator=(const HostInstalled&) = delete;
};

// A host whose browser only notes the addresses it was asked to open.
class UrlRecordingHost : public OrvHost {
public:
    std::vector<std::string> opened;
    bool openUrl(const std::string& url) override {
        opened.push_back(url);
        // True tells the caller that the address was opened, though it was only noted.
        return true;
    }
};

// A host with a store and an ad network that only note what they were asked.
class RecordingHost : public OrvHost {
public:
    std::vector<std::string> calls;
    // The answer of both showAd methods. The call is noted before the answer is given, so a
    // refused ad still appears in calls.
    bool showsAds = true;

    std::optional<OrvPackageInfo> fetchPackageInfo() override {
        return OrvPackageInfo{"2.3.4", "234"};
    }
    bool showAdByChannel(const std::string& channel, int slot, const std::string& text) override {
        // Channel "a", slot 2 and text "x" give "showAdByChannel a 2 [x]". The brackets keep an
        // empty text visible as "[]".
        calls.push_back("showAdByChannel " + channel + " " + std::to_string(slot) + " [" + text +
                        "]");
        return showsAds;
    }
    bool showAdWhenReady(const std::string& channel, int slot, const std::string& text) override {
        calls.push_back("showAdWhenReady " + channel + " " + std::to_string(slot) + " [" + text +
                        "]");
        return showsAds;
    }
    bool showBannerAdByChannel(const std::string& channel, bool top, bool visible) override {
        calls.push_back("showBannerAdByChannel " + channel + (top ? " top" : " bottom") +
                        (visible ? " visible" : " hidden"));
        return true;
    }
    bool hideBannerAdByChannel(const std::string& channel) override {
        calls.push_back("hideBannerAdByChannel " + channel);
        return true;
    }
    bool getProductsInfo(const std::vector<std::string>& identifiers) override {
        // The identifiers keep the order in which they were passed, and an empty list leaves just
        // "getProductsInfo".
        std::string call = "getProductsInfo";
        for (const std::string& id : identifiers) {
            call += " " + id;
        }
        calls.push_back(call);
        return true;
    }
    bool purchase(const std::string& identifier) override {
        calls.push_back("purchase " + identifier);
        return true;
    }
};

// The game's listeners as the SDK sees them, writing down every report.
class RecordingListeners : public OrvSDKUtilListener,
                           public orvsdk::OrvIAPListener,
                           public OrvAdListener {
public:
    std::vector<std::string> reports;

    OrvGameOptions* CreateGameOptions() override { return nullptr; }
    OrvPaymentChannelInfo* GetPaymentChannelInfo(OrvPaymentChannelTypes) override {
        return nullptr;
    }
    // The object hands itself out as both listeners, so purchase and ad reports end up in one list
    // and their relative order can be checked.
    orvsdk::OrvIAPListener* GetIAPListener() override { return this; }
    OrvAdListener* GetAdListener() override { return this; }

    void onReceivedProducts(const std::map<std::string, orvsdk::OrvIapProduct>& products) override {
        std::string report = "products";
        // A std::map is walked in key order, so the report doesn't depend on the order in which
        // products were added: b at 2 and a at 1 give "products a=1 b=2".
        for (const auto& [id, product] : products) {
            report += " " + id + "=" + product.price;
        }
        reports.push_back(report);
    }
    void onIAPError(const std::string& text) override { reports.push_back("error " + text); }
    void onIAPCancelled(const std::string& id) override {
        // As with the ad texts, the brackets show an empty identifier as "cancelled []".
        reports.push_back("cancelled [" + id + "]");
    }
    void onIAPSuccess(const std::string& order, const std::string& id,
                      const std::string& text) override {
        reports.push_back("success " + order + " " + id + " " + text);
    }
    void onIAPLocalFinished(const std::string& order, const std::string& id) override {
        reports.push_back("local " + order + " " + id);
    }
    void onIAPFailed(const std::string& id) override { reports.push_back("failed [" + id + "]"); }
    // The two raise callbacks leave no entry, so a test that compares the whole list must not
    // expect one.
    void onIAPTransactionRaiseOn() override {}
    void onIAPTransactionRaiseOff() override {}

    void OnAdFinished(const std::string& channel, int slot, int result) override {
        // Channel "a", slot 2 and result 1 give "ad finished [a] 2 1"; the result is written as
        // the plain number received.
        reports.push_back("ad finished [" + channel + "] " + std::to_string(slot) + " " +
                          std::to_string(result));
    }
    // Answers yes without noting the question, so it doesn't show up in reports.
    bool CanShowAdImmediately() override { return true; }
};

}  // namespace bridgetest
