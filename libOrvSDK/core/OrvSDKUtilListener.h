#pragma once

class OrvAdListener;
class OrvGameOptions;
class OrvPaymentChannelInfo;
enum OrvPaymentChannelTypes : int;

namespace orvsdk {
class OrvIAPListener;
}

// What the SDK facade asks of the game at start: its options, the payment-channel
// information and the listeners for purchase and ad reports.
class OrvSDKUtilListener {
public:
    virtual ~OrvSDKUtilListener() = default;
    virtual OrvGameOptions* CreateGameOptions() = 0;
    virtual OrvPaymentChannelInfo* GetPaymentChannelInfo(OrvPaymentChannelTypes type) = 0;
    virtual orvsdk::OrvIAPListener* GetIAPListener() = 0;
    virtual OrvAdListener* GetAdListener() = 0;
};
