#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/app/Stage.h"
#include "engine/core/ReleasePool.h"
#include "engine/nodes/ImageNode.h"
#include "engine/nodes/LayerNode.h"
#include "engine/nodes/SceneNode.h"
#include "engine/resources/Textures.h"
#include "engine/scenefile/SceneClassRegistry.h"
#include "engine/scenefile/SceneFileOwner.h"
#include "engine/scenefile/SceneFileReader.h"
#include "engine/scenefile/SoundHook.h"
#include "engine/services/Files.h"
#include "support/DesignStage.h"

namespace scenetest {

// Everything the owners and the sound hook see, in order: "member:m_pX", "custom:m_nY=7",
// "call:onKnown", "sound:sounds/pop.wav" …
inline std::vector<std::string>& journal() {
    static std::vector<std::string> lines;
    return lines;
}

inline std::string describe(const eg::CustomValue& value) {
    struct {
        std::string operator()(int v) const { return "int " + std::to_string(v); }
        std::string operator()(float v) const { return "float " + std::to_string(v); }
        std::string operator()(bool v) const { return v ? "bool true" : "bool false"; }
        std::string operator()(const std::string& v) const { return "string " + v; }
    } visitor;
    return std::visit(visitor, value);
}

// An owner as the game's dialogs and items are: it records what it is given and resolves the
// callback names it knows.
template <class Base>
class RecordingOwner : public Base, public eg::SceneFileOwner {
public:
    std::vector<std::pair<std::string, eg::Node*>> members;

    void assignMember(const std::string& name, eg::Node* node) override {
        members.emplace_back(name, node);
        journal().push_back("member:" + name);
    }
    void customProperty(const std::string& name, const eg::CustomValue& value) override {
        journal().push_back("custom:" + name + "=" + describe(value));
    }
    TimelineHandler resolveTimelineCallback(const std::string& name) override {
        if (name == "onUnknown") {
            return {};
        }
        return [this, name](eg::Node* sender) {
            journal().push_back("call:" + name + (sender == this ? "" : " (other sender)"));
        };
    }
    MenuHandler resolveMenu(const std::string& name) override {
        return [name](eg::Node*) { journal().push_back("menu:" + name); };
    }
    ControlHandler resolveControl(const std::string& name) override {
        if (name == "onUnknown") {
            return {};
        }
        return [name](eg::Node*, std::uint32_t event) {
            journal().push_back("control:" + name + "/" + std::to_string(event));
        };
    }
    eg::Node* member(const std::string& name) const {
        for (const auto& [memberName, node] : members) {
            if (memberName == name) {
                return node;
            }
        }
        return nullptr;
    }
};

using TestOwner = RecordingOwner<eg::LayerNode>;
using TestItem = RecordingOwner<eg::Node>;

// A sprite that takes one float custom property for itself, as a stencil does.
class TestStencil : public eg::ImageNode, public eg::SceneFileOwner {
public:
    float alphaThreshold = 1.0f;
    void customProperty(const std::string& name, const eg::CustomValue& value) override {
        if (name == "m_fAlphaThreshold" && std::holds_alternative<float>(value)) {
            alphaThreshold = std::get<float>(value);
        }
    }
};

// A running scene on a 540 × 960 stage, the fixture files as the resource root, a registry
// with the test classes and a recording sound hook.
class SceneTest : public ::testing::Test {
protected:
    static constexpr float FRAME = 0.125f;  // exact in binary, so keyframe times land on frames

    void SetUp() override {
        scene = testsupport::runDesignScene(WORDLOOM_TEST_DATA_DIR "/scene");
        journal().clear();
        registry.add("TestOwner",
                     {eg::SceneFileFactory::Kind::LAYER, [] { return eg::create<TestOwner>(); }});
        registry.add("TestItem",
                     eg::SceneFileFactory::of<TestItem>(eg::SceneFileFactory::Kind::NODE));
        registry.add("TestStencil", {eg::SceneFileFactory::Kind::SPRITE,
                                     [] { return eg::create<TestStencil>(); }});
        eg::SoundHook::install(
            [](const std::string& file) { journal().push_back("sound:" + file); });
    }

    void TearDown() override {
        eg::SoundHook::uninstall();
        eg::Stage::instance().reset();
        eg::Textures::instance().clear();
    }

    void frames(int count) { testsupport::tickFrames(count, FRAME); }

    // Reads a fixture and puts it on stage.
    eg::Node* show(const std::string& file, eg::Size size = {540.0f, 960.0f}) {
        eg::SceneFileReader reader(registry);
        eg::Node* root = reader.readFile(file, size);
        EXPECT_NE(root, nullptr) << reader.error();
        if (root) {
            scene->addChild(root);
        }
        return root;
    }

    eg::SceneClassRegistry registry;
    eg::SceneNode* scene = nullptr;
};

}  // namespace scenetest
