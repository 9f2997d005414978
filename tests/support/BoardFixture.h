#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Stage.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/SceneNode.h"
#include "engine/resources/Textures.h"
#include "engine/scenefile/SceneClassRegistry.h"
#include "engine/services/Files.h"
#include "game/RunningPuzzle.h"
#include "support/DesignStage.h"
#include "view/common/CCBRegister.h"
#include "view/common/QXCCBCache.h"

namespace boardtest {

// A puzzle whose words the test sets directly, without tables or player records.
class FixturePuzzle : public RunningPuzzle {
public:
    FixturePuzzle(std::vector<std::string> targets, int type = 0, int bonusKind = 0) {
        m_targetWords = std::move(targets);
        m_type = type;
        m_bonusKind = bonusKind;
    }
    int getType() const override { return m_type; }
    bool isClear() const override { return getUnfoundWords().empty(); }
    bool initFromTable() override { return true; }
    void loadLastPuzzle() override {}
    void saveLastPuzzle() override {}
    void finish() override {}

    void setFound(std::vector<std::string> words) { m_foundWords = std::move(words); }
    void setHint(const std::string& word, int count) {
        m_hintWord = word;
        m_hintedCount = count;
    }

private:
    int m_type = 0;
};

// A running 540 × 960 scene on the packaged resources (the real letter tile and images), the
// game's scene classes registered and an empty item pool.
class BoardTest : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 30.0f;

    void SetUp() override {
        scene = testsupport::runDesignScene(WORDLOOM_RESOURCE_DIR, {"respub", "common_respub"});
        eg::SceneClassRegistry::destroyShared();
        CCBRegister::registe();
    }

    void TearDown() override {
        QXCCBCache::Finalize();
        eg::Stage::instance().reset();
        eg::SceneClassRegistry::destroyShared();
        eg::Textures::instance().clear();
    }

    void frames(int count) { testsupport::tickFrames(count, FRAME); }

    // A plain node of the given size, at `position` in the scene.
    eg::Node* area(eg::Size size, eg::Vec2 position) {
        auto* node = eg::create<eg::Node>();
        node->setContentSize(size);
        node->setPosition(position);
        scene->addChild(node);
        return node;
    }

    eg::SceneNode* scene = nullptr;
};

}  // namespace boardtest
