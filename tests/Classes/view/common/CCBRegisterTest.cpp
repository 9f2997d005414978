/*
 * Checks the shared scene class registry from two sides. The first test walks the registered names
 * and compares each loader's kind with the validator's text list, so a class that is unlisted or
 * registered under another kind fails. The second asks loaders for nodes, checks their C++ type
 * and follows one node's reference count across a frame to see who owns it.
 */
#include "view/common/CCBRegister.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "engine/scenefile/SceneClassRegistry.h"
#include "support/ViewFixture.h"
#include "view/ccb_items/PuzzleDCWordPointNode.h"
#include "view/common/CCBAnimNode.h"
#include "view/common/QXClippingNode.h"
#include "view/common/QXStencilNode.h"
#include "view/common/QXTouchActionNode.h"

namespace {

using viewtest::ViewTest;
using Kind = eg::SceneFileFactory::Kind;

class CCBRegisterTest : public ViewTest {};

// Class name → loader kind as the validator's class list writes them.
std::map<std::string, std::string> classList() {
    // A file that can't be opened leaves the map empty, which the size check in the test reports.
    // Blank lines and lines starting with '#' add nothing, and a name listed twice keeps its last
    // kind.
    std::ifstream in(WORDLOOM_TEST_DATA_DIR "/../../tools/scenecheck/classes.txt");
    std::map<std::string, std::string> kinds;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string name;
        std::string kind;
        if (words >> name >> kind && name[0] != '#') {
            kinds[name] = kind;
        }
    }
    return kinds;
}

const char* kindName(Kind kind) {
    switch (kind) {
        case Kind::NODE:
            return "node";
        case Kind::LAYER:
            return "layer";
        case Kind::SPRITE:
            return "sprite";
    }
    return "?";
}

TEST_F(CCBRegisterTest, EveryRegisteredClassIsInTheValidatorsListWithItsKind) {
    const eg::SceneClassRegistry& registry = eg::SceneClassRegistry::shared();
    const std::map<std::string, std::string> listed = classList();
    ASSERT_EQ(listed.size(), 50u)
        << "the 47 scene classes, the exit question, the definition card and the display "
           "settings";
    const std::vector<std::string> names = registry.classNames();
    EXPECT_GE(names.size(), 4u);
    for (const std::string& name : names) {
        // Asserted before at(), which would throw for a name missing from the list.
        ASSERT_TRUE(listed.count(name)) << name;
        EXPECT_EQ(listed.at(name), kindName(registry.find(name)->kind())) << name;
    }
}

TEST_F(CCBRegisterTest, LoadersMakeTheirClassAutoreleased) {
    const eg::SceneClassRegistry& registry = eg::SceneClassRegistry::shared();
    eg::Node* anim = registry.find("CCBAnimNode")->create();
    EXPECT_NE(dynamic_cast<CCBAnimNode*>(anim), nullptr);
    EXPECT_EQ(anim->refCount(), 1);
    EXPECT_NE(dynamic_cast<QXTouchActionNode*>(registry.find("QXTouchActionNode")->create()),
              nullptr);
    EXPECT_NE(dynamic_cast<QXStencilNode*>(registry.find("QXStencilNode")->create()), nullptr);
    EXPECT_NE(dynamic_cast<QXClippingNode*>(registry.find("QXClippingNode")->create()), nullptr);
    EXPECT_NE(
        dynamic_cast<PuzzleDCWordPointNode*>(registry.find("PuzzleDCWordPointNode")->create()),
        nullptr);
    // This hold takes the count from 1 to 2, and the end of the frame drops the autoreleased
    // reference, back to 1. Without it the node would be gone before its count is read again.
    eg::Retained<eg::Node> kept(anim);
    frames(1);
    EXPECT_EQ(anim->refCount(), 1) << "the pool released the loader's reference";
}

}  // namespace
