#pragma once

#include <memory>
#include <string>
#include <vector>

#include "store/StoreBase.h"

// The guide pages the game has already shown on its own, by guide type name, so each
// automatic guide appears once per player. Its stored form is a plain JSON array of the names
// in order of showing.
class GuideData : public StoreBase {
public:
    static std::shared_ptr<GuideData> create();

    void reset() override;
    std::string getKey() const override { return "GuideData"; }
    Json::Value toJSON() const override;
    void parse(const Json::Value& value) override;
    // The stored value is a list.
    bool isReadable(const Json::Value& value) const override { return value.isArray(); }

    const std::vector<std::string>& getShowedGuideTypes() const { return showedTypes_; }
    bool isShowedGuideType(const std::string& type) const;
    // Appends the type and saves, only when it is not in the list yet.
    void setShowedGuidType(const std::string& type);

private:
    std::vector<std::string> showedTypes_;
};
