#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Rect.h"
#include "engine/core/Size.h"
#include "engine/scenefile/SceneFileDocument.h"
#include "engine/scenefile/TimelineSet.h"
#include "engine/scenefile/TrackShapes.h"

namespace eg {

class SceneFileOwner;
class SceneClassRegistry;
class MaskNode;
class Node;
class PushButton;
class SliceImage;
class TapItem;
class TextNode;

// Builds node trees from scene files. A read has two steps: loading checks the file and every
// file it embeds (nothing is built from a faulty file), building makes the nodes at a given
// parent size, binds them to the file's owner and attaches the file's timeline manager to the
// root. One loaded document builds any number of trees.
//
// Content errors never crash: the read returns null, `error()` names the file and the node
// path, and the message goes to the engine log.
class SceneFileReader {
public:
    explicit SceneFileReader(const SceneClassRegistry& registry);
    SceneFileReader();

    // An owner for the outer file in place of its root (embedded files always bind to their
    // own roots).
    void setOwner(SceneFileOwner* owner) { owner_ = owner; }

    // Through the file service's search paths. Returns the autoreleased root, or null.
    Node* readFile(const std::string& path, Size parentSize);
    // `fileName` names the bytes in messages; embedded files are still read from the search
    // paths.
    Node* readBytes(std::string_view bytes, const std::string& fileName, Size parentSize);

    // The two steps on their own. Null on error.
    std::shared_ptr<const SceneFileDocument> loadFile(const std::string& path);
    std::shared_ptr<const SceneFileDocument> loadBytes(std::string_view bytes,
                                                       const std::string& fileName);
    Node* build(const SceneFileDocument& document, Size parentSize);

    // The timeline manager of the last tree built (also the root's user object).
    TimelineSet* timelines() const { return timelines_.get(); }
    const std::string& error() const { return error_; }
    // Distinct track shapes the trees built so far share, for diagnostics and tests.
    std::size_t trackShapeCount() const { return trackShapes_.size(); }

private:
    struct FileContext;

    std::shared_ptr<const SceneFileDocument> parseBytes(std::string_view bytes,
                                                        const std::string& fileName,
                                                        std::vector<std::string>& stack);
    std::shared_ptr<const SceneFileDocument> parseFile(const std::string& path,
                                                       std::vector<std::string>& stack);
    void loadEmbedded(const SceneFileDocument& document, const SceneFileDocument::Node& node,
                      std::vector<std::string>& stack);
    std::shared_ptr<const SceneFileDocument> embedded(const SceneFileDocument& document,
                                                      const SceneFileDocument::Node& spec);

    Node* buildFile(const SceneFileDocument& document, Size parentSize, SceneFileOwner* owner);
    Node* makeNode(const SceneFileDocument::Node& spec, Size parentSize, FileContext& context);
    Node* createNode(const SceneFileDocument::Node& spec, FileContext& context) const;
    void buildChildren(Node* parent, const SceneFileDocument::Node& spec, FileContext& context);
    void configure(Node* node, const SceneFileDocument::Node& spec, Size parentSize,
                   FileContext& context);
    void applyKindSettings(Node* node, const SceneFileDocument::Node& spec, Size parentSize,
                           FileContext& context);
    static void applySlice(SliceImage* slice, const SceneFileDocument::Node& spec, Size parentSize);
    static void fitToRoom(TextNode* label, const Node& parent, std::optional<float> fitWidth);
    static void applyLabel(TextNode* label, const SceneFileDocument::Node& spec, Size parentSize);
    static void applyButton(PushButton* button, const SceneFileDocument::Node& spec,
                            Size parentSize, FileContext& context);
    static Node* makeBackground(const SceneFileDocument::ButtonState& state);
    static void applyMenuItem(TapItem* item, const SceneFileDocument::Node& spec,
                              FileContext& context);
    void applyMask(MaskNode* mask, const SceneFileDocument::Node& spec, FileContext& context);
    static Rect centreOf(Size image, const std::array<float, 4>& insets);
    void applyCommon(Node* node, const SceneFileDocument::Node& spec, Size parentSize) const;
    void applyCustom(Node* node, const SceneFileDocument::Node& spec, FileContext& context) const;
    void buildTimelines(FileContext& context);
    void fail(const std::exception& error);

    const SceneClassRegistry& registry_;
    SceneFileOwner* owner_ = nullptr;
    std::map<std::string, std::shared_ptr<const SceneFileDocument>> documents_;
    Retained<TimelineSet> timelines_;
    // Every tree this reader builds shares the tracks equal to another's.
    TrackShapes trackShapes_;
    std::string error_;
};

}  // namespace eg
