// Index:
//   [SECTION] reading
//   [SECTION] loading documents
//   [SECTION] building trees
//   [SECTION] node kinds
//   [SECTION] timelines
#include "engine/scenefile/SceneFileReader.h"

#include <algorithm>

#include "engine/controls/PushButton.h"
#include "engine/controls/TapItem.h"
#include "engine/controls/TapMenu.h"
#include "engine/core/Diag.h"
#include "engine/effects/Emitter.h"
#include "engine/nodes/ImageNode.h"
#include "engine/nodes/LayerNode.h"
#include "engine/nodes/MaskNode.h"
#include "engine/nodes/Node.h"
#include "engine/nodes/SliceImage.h"
#include "engine/nodes/SolidLayer.h"
#include "engine/nodes/TextNode.h"
#include "engine/scenefile/SceneClassRegistry.h"
#include "engine/scenefile/SceneFileError.h"
#include "engine/scenefile/SceneFileOwner.h"
#include "engine/scenefile/SceneFileParser.h"
#include "engine/services/Files.h"

namespace eg {

// What building one file needs to remember: its owner, its nodes by id and its timelines.
struct SceneFileReader::FileContext {
    // A reference, so the document must outlive the build. readFile holds it in a local pointer,
    // and for embedded files the pointer returned by embedded() lives until the buildFile call
    // that uses it ends.
    const SceneFileDocument& document;
    // The size the root's own relative values resolve against. buildTimelines uses it again for
    // position keys of nodes that have no parent.
    Size parentSize;
    // The caller's owner, or the root when no owner is given and the root is a SceneFileOwner.
    // Null is allowed: member assignments and callbacks are then skipped.
    SceneFileOwner* owner = nullptr;
    Node* root = nullptr;
    // Holds the ids of this file only, since each embedded file is built with a context of its
    // own. The id on a `File` node stands for the embedded root. If an id occurs twice, the node
    // stored last is the one timelines reach.
    std::map<std::string, Node*> ids;
    // Labels by fit group, gathered over the whole file, so labels under different parents can
    // share one shown size.
    std::map<std::string, std::vector<TextNode*>> sizeGroups;
};

SceneFileReader::SceneFileReader(const SceneClassRegistry& registry) : registry_(registry) {}

SceneFileReader::SceneFileReader() : SceneFileReader(SceneClassRegistry::shared()) {}

// [SECTION] reading

Node* SceneFileReader::readFile(const std::string& path, Size parentSize) {
    // The local pointer keeps the document alive during the build. On a null document build() must
    // not run: it would clear the error text that loadFile has just recorded.
    const std::shared_ptr<const SceneFileDocument> document = loadFile(path);
    return document ? build(*document, parentSize) : nullptr;
}

Node* SceneFileReader::readBytes(std::string_view bytes, const std::string& fileName,
                                 Size parentSize) {
    const std::shared_ptr<const SceneFileDocument> document = loadBytes(bytes, fileName);
    return document ? build(*document, parentSize) : nullptr;
}

std::shared_ptr<const SceneFileDocument> SceneFileReader::loadFile(const std::string& path) {
    try {
        // Names of the files being parsed, outermost first. Each load starts with an empty stack,
        // so the check for self-embedding sees just the current chain.
        std::vector<std::string> stack;
        return parseFile(path, stack);
    } catch (const std::exception& error) {
        fail(error);
        return nullptr;
    }
}

std::shared_ptr<const SceneFileDocument> SceneFileReader::loadBytes(std::string_view bytes,
                                                                    const std::string& fileName) {
    try {
        std::vector<std::string> stack;
        // Goes past parseFile, so the document itself is not put into documents_; only the files
        // it embeds are. The file name serves for error messages and for the check for
        // self-embedding.
        return parseBytes(bytes, fileName, stack);
    } catch (const std::exception& error) {
        fail(error);
        return nullptr;
    }
}

Node* SceneFileReader::build(const SceneFileDocument& document, Size parentSize) {
    // Anything derived from std::exception ends here as a null result, including the
    // std::out_of_range that ids.at() in buildTimelines throws for an unknown id.
    try {
        // The loading functions leave error_ alone when they succeed, so the text of an earlier
        // failure stays until the next build starts.
        error_.clear();
        return buildFile(document, parentSize, owner_);
    } catch (const std::exception& error) {
        fail(error);
        return nullptr;
    }
}

void SceneFileReader::fail(const std::exception& error) {
    error_ = error.what();
    // The text is passed as an argument to "%s" because file names and keys quoted in it may
    // contain percent signs, which must not be read as format directives.
    Diag::log(Diag::ERROR, "%s", error_.c_str());
}

// [SECTION] loading documents

std::shared_ptr<const SceneFileDocument> SceneFileReader::parseBytes(
    std::string_view bytes, const std::string& fileName, std::vector<std::string>& stack) {
    // The parser knows classes only through this lookup. An empty result makes the class unknown
    // to it, so a faulty class name is found before a node is made.
    const SceneFileParser parser(fileName, [this](const std::string& className) {
        const SceneFileFactory* factory = registry_.find(className);
        return factory ? std::optional(factory->kind()) : std::nullopt;
    });
    auto document = std::make_shared<SceneFileDocument>(parser.parse(bytes));
    // The name goes on before the embedded files load, so that they can find it. If a embeds b and
    // b embeds a, the stack is [a, b] when b's node naming a is reached, and the load fails there.
    // When something throws, the pop is skipped, which does no harm because the stack is dropped
    // with the failed load.
    stack.push_back(fileName);
    loadEmbedded(*document, document->root, stack);
    stack.pop_back();
    return document;
}

std::shared_ptr<const SceneFileDocument> SceneFileReader::parseFile(
    const std::string& path, std::vector<std::string>& stack) {
    // The key is the path exactly as written, so two spellings of one file are parsed separately.
    // A hit needs no further check, because a document is stored only after its embedded files
    // have loaded.
    if (const auto cached = documents_.find(path); cached != documents_.end()) {
        return cached->second;
    }
    const Files& files = Files::instance();
    if (files.fullPathForFilename(path).empty()) {
        throw SceneFileError(path, "", "file not found");
    }
    const std::string bytes = files.getStringFromFile(path);
    if (bytes.empty()) {
        throw SceneFileError(path, "", "file is empty or cannot be read");
    }
    auto document = parseBytes(bytes, path, stack);
    // Stored only after parseBytes has returned. A file that fails, or whose embedded files fail,
    // is therefore not remembered and is read afresh next time.
    documents_[path] = document;
    return document;
}

// Embedded files load with their embedding file, so a missing or faulty one fails the read
// before anything is built. A file that embeds itself, directly or not, would never end.
void SceneFileReader::loadEmbedded(const SceneFileDocument& document,
                                   const SceneFileDocument::Node& node,
                                   std::vector<std::string>& stack) {
    if (node.className == "File") {
        const std::string& file = node.file;
        // Tested before parseFile is called, because a file still being parsed is not yet in
        // documents_ and would otherwise be parsed again without end.
        if (std::find(stack.begin(), stack.end(), file) != stack.end()) {
            throw SceneFileError(document.fileName, node.path,
                                 "embedded file \"" + file + "\" embeds itself");
        }
        // Checked here as well as in parseFile so that the message names the embedding file and
        // node. A cached file is accepted without looking at the disk.
        if (!documents_.count(file) && Files::instance().fullPathForFilename(file).empty()) {
            throw SceneFileError(document.fileName, node.path,
                                 "embedded file \"" + file + "\" not found");
        }
        // Each level wraps the message of the level below. With a fault in c, embedded by b,
        // embedded by a, the final text leads from a's node through b's node to the fault in c.
        try {
            // The result is not needed here: parseFile leaves the document in documents_, where
            // embedded() picks it up during the build.
            parseFile(file, stack);
        } catch (const SceneFileError& error) {
            throw SceneFileError(document.fileName, node.path,
                                 "embedded file \"" + file + "\" is faulty: " + error.what());
        }
        return;
    }
    // The stencil is kept apart from the children, so the loop below would miss a `File` node
    // inside it.
    if (node.stencil) {
        loadEmbedded(document, *node.stencil, stack);
    }
    for (const SceneFileDocument::Node& child : node.children) {
        loadEmbedded(document, child, stack);
    }
}

// The embedded document: loaded with its embedding file, or now when that file was loaded by
// another reader.
std::shared_ptr<const SceneFileDocument> SceneFileReader::embedded(
    const SceneFileDocument& document, const SceneFileDocument::Node& spec) {
    if (const auto found = documents_.find(spec.file); found != documents_.end()) {
        return found->second;
    }
    // The stack starts with the embedding file's name, so a chain that leads back to it is caught
    // here too.
    std::vector<std::string> stack{document.fileName};
    loadEmbedded(document, spec, stack);
    // The entry must exist by now: for a `File` node loadEmbedded either returns with the file in
    // documents_ or throws.
    return documents_.at(spec.file);
}

// [SECTION] building trees

// Builds one file: the root, then the tree in file order (each node is configured, added to
// its parent and handed to the owner before its children are built), then the timelines. The
// manager goes onto the root and the auto-play timeline starts.
Node* SceneFileReader::buildFile(const SceneFileDocument& document, Size parentSize,
                                 SceneFileOwner* owner) {
    // Owner and root start as null because the root may turn out to be the owner and has to be
    // created first. Until then createNode uses the context only for the file name in its errors.
    FileContext context{document, parentSize, nullptr, nullptr, {}, {}};
    Node* root = createNode(document.root, context);
    context.root = root;
    // An owner passed in wins over the root. Embedded files are built with a null owner, so their
    // members and callbacks go to their own root if it is a SceneFileOwner, not to the outer
    // file's owner.
    context.owner = owner ? owner : dynamic_cast<SceneFileOwner*>(root);
    // Root and owner must be set in the context before this call, because custom properties and
    // button callbacks are bound during it.
    configure(root, document.root, parentSize, context);
    if (!document.root.id.empty()) {
        context.ids[document.root.id] = root;
    }
    if (context.owner && !document.root.member.empty()) {
        context.owner->assignMember(document.root.member, root);
    }
    buildChildren(root, document.root, context);
    // Runs after the whole tree is built, when each label of a group has its text and its room.
    for (const auto& [name, labels] : context.sizeGroups) {
        TextNode::shareShownSize(labels);
    }

    auto* timelines = new TimelineSet(root);
    // Must come before buildTimelines, which finds the set through the root. After the release
    // below, the root's hold is what keeps the set alive.
    root->setUserObject(timelines);
    timelines->release();
    buildTimelines(context);
    timelines->setAutoPlay(document.autoPlay);
    // Embedded files have passed through here during buildChildren, so the outermost file assigns
    // last and timelines_ ends up as its set.
    timelines_ = timelines;
    timelines->playAutoPlay();
    return root;
}

void SceneFileReader::buildChildren(Node* parent, const SceneFileDocument::Node& spec,
                                    FileContext& context) {
    for (const SceneFileDocument::Node& childSpec : spec.children) {
        // The child's relative values resolve against the parent's content size, so the parent
        // must be fully configured before its children are made.
        Node* child = makeNode(childSpec, parent->contentSize(), context);
        // The tag that applyCommon set is handed over again, so that adding the child keeps it. A
        // missing z counts as 0.
        parent->addChild(child, childSpec.z.value_or(0), child->tag());
        if (auto* label = dynamic_cast<TextNode*>(child)) {
            // A label with dimensions already has a box of its own. The others are fitted after
            // addChild, so the parent's list holds the siblings built before them, and later
            // siblings have no effect on the room.
            if (!childSpec.dimensions) {
                fitToRoom(label, *parent, childSpec.fitWidth);
            }
            if (!childSpec.fitGroup.empty()) {
                context.sizeGroups[childSpec.fitGroup].push_back(label);
            }
        }
        if (context.owner && !childSpec.member.empty()) {
            context.owner->assignMember(childSpec.member, child);
        }
        // A `File` node arrives with its children already built from its own document.
        if (childSpec.className != "File") {
            buildChildren(child, childSpec, context);
        }
    }
}

// A configured node without its children; for `File` the finished root of the embedded file.
Node* SceneFileReader::makeNode(const SceneFileDocument::Node& spec, Size parentSize,
                                FileContext& context) {
    Node* node;
    if (spec.className == "File") {
        node = buildFile(*embedded(context.document, spec), parentSize, nullptr);
        // The embedding node's keys come second and so override what the embedded root set for
        // itself; keys it leaves out keep the embedded values. The embedded children were already
        // placed by the embedded root's own size at this point.
        applyCommon(node, spec, parentSize);
    } else {
        node = createNode(spec, context);
        configure(node, spec, parentSize, context);
    }
    if (!spec.id.empty()) {
        context.ids[spec.id] = node;
    }
    return node;
}

// Kind settings first (an image sets the size), then the common keys, which may override the
// size; a clipping node's stencil is built last, at the clipping node's final size.
void SceneFileReader::configure(Node* node, const SceneFileDocument::Node& spec, Size parentSize,
                                FileContext& context) {
    applyKindSettings(node, spec, parentSize, context);
    applyCommon(node, spec, parentSize);
    applyCustom(node, spec, context);
    if (auto* mask = dynamic_cast<MaskNode*>(node)) {
        applyMask(mask, spec, context);
    }
}

// Each key is optional, and an absent one leaves the value the node already has, be it the class
// default, a size taken from an image or the setting of an embedded root.
void SceneFileReader::applyCommon(Node* node, const SceneFileDocument::Node& spec,
                                  Size parentSize) const {
    if (spec.size) {
        node->setContentSize(spec.size->resolve(parentSize));
    }
    if (spec.anchor) {
        node->setAnchor(*spec.anchor);
    }
    if (spec.position) {
        node->setPosition(spec.position->resolve(parentSize));
    }
    if (spec.scale) {
        node->setScaleX(spec.scale->x);
        node->setScaleY(spec.scale->y);
    }
    if (spec.rotation) {
        node->setRotation(*spec.rotation);
    }
    if (spec.visible) {
        node->setVisible(*spec.visible);
    }
    if (spec.opacity) {
        node->setOpacity(*spec.opacity);
    }
    if (spec.color) {
        node->setColor(*spec.color);
    }
    if (spec.cascadeOpacity) {
        node->setCascadeOpacity(*spec.cascadeOpacity);
    }
    if (spec.cascadeColor) {
        node->setCascadeColor(*spec.cascadeColor);
    }
    if (spec.tag) {
        node->setTag(*spec.tag);
    }
    if (!spec.name.empty()) {
        node->setName(spec.name);
    }
}

// Custom properties go to the node itself when it takes them, otherwise to the file's owner.
void SceneFileReader::applyCustom(Node* node, const SceneFileDocument::Node& spec,
                                  FileContext& context) const {
    // A node that is a SceneFileOwner receives its own properties even when the file has another
    // owner. With no receiver at all the properties are dropped without an error.
    SceneFileOwner* receiver = dynamic_cast<SceneFileOwner*>(node);
    if (!receiver) {
        receiver = context.owner;
    }
    if (!receiver) {
        return;
    }
    for (const auto& [name, value] : spec.custom) {
        receiver->customProperty(name, value);
    }
}

// [SECTION] node kinds

Node* SceneFileReader::createNode(const SceneFileDocument::Node& spec, FileContext& context) const {
    // The built-in names are compared first, so a class registered under one of them is not
    // reached from here.
    const std::string& kind = spec.className;
    Node* node = nullptr;
    if (kind == "Node") {
        node = create<Node>();
    } else if (kind == "Layer") {
        node = create<LayerNode>();
    } else if (kind == "ColorLayer") {
        node = create<SolidLayer>(Color4B{255, 255, 255, 255});
    } else if (kind == "Sprite") {
        node = create<ImageNode>();
    } else if (kind == "NineSlice") {
        node = create<SliceImage>();
    } else if (kind == "Label") {
        node = create<TextNode>();
    } else if (kind == "Button") {
        node = create<PushButton>();
    } else if (kind == "Menu") {
        node = create<TapMenu>();
    } else if (kind == "MenuItem") {
        node = create<TapItem>();
    } else if (kind == "Clipping") {
        node = create<MaskNode>();
    } else if (kind == "Particles") {
        node = Emitter::fromFile(spec.file);
        if (!node) {
            throw SceneFileError(context.document.fileName, spec.path + "/file",
                                 "particle file \"" + spec.file + "\" cannot be read");
        }
    } else {
        // The registry is asked again although the parser has already checked the name, because a
        // document can be built by another reader than the one that loaded it.
        const SceneFileFactory* factory = registry_.find(kind);
        if (!factory) {
            throw SceneFileError(context.document.fileName, spec.path,
                                 "unknown class \"" + kind + "\"");
        }
        node = factory->create();
        // A null node counts as fitting, so that the check below reports it as failed to
        // initialise and not as the wrong kind. For the kind NODE every node is accepted.
        const bool fits =
            !node || factory->kind() == SceneFileFactory::Kind::NODE ||
            (factory->kind() == SceneFileFactory::Kind::LAYER && dynamic_cast<LayerNode*>(node)) ||
            (factory->kind() == SceneFileFactory::Kind::SPRITE && dynamic_cast<ImageNode*>(node));
        if (!fits) {
            throw SceneFileError(context.document.fileName, spec.path,
                                 "class \"" + kind + "\" does not make a node of its loader kind");
        }
    }
    if (!node) {
        throw SceneFileError(context.document.fileName, spec.path,
                             "class \"" + kind + "\" failed to initialise");
    }
    return node;
}

void SceneFileReader::applyKindSettings(Node* node, const SceneFileDocument::Node& spec,
                                        Size parentSize, FileContext& context) {
    // The choice goes by the node's actual type and not by the class name, so registered classes
    // derived from these types get the same settings. The first matching cast wins.
    if (auto* sprite = dynamic_cast<ImageNode*>(node)) {
        if (!spec.image.empty()) {
            sprite->setTextureFile(spec.image);
        }
        if (spec.blend) {
            sprite->setBlend(*spec.blend);
        }
    } else if (auto* slice = dynamic_cast<SliceImage*>(node)) {
        applySlice(slice, spec, parentSize);
    } else if (auto* label = dynamic_cast<TextNode*>(node)) {
        applyLabel(label, spec, parentSize);
    } else if (auto* button = dynamic_cast<PushButton*>(node)) {
        applyButton(button, spec, parentSize, context);
    } else if (auto* item = dynamic_cast<TapItem*>(node)) {
        applyMenuItem(item, spec, context);
    } else if (auto* emitter = dynamic_cast<Emitter*>(node); emitter && spec.blend) {
        emitter->setBlend(*spec.blend);
    }
}

// Insets in the file count from the image's edges; the slice wants the centre rectangle.
void SceneFileReader::applySlice(SliceImage* slice, const SceneFileDocument::Node& spec,
                                 Size parentSize) {
    if (!spec.image.empty()) {
        slice->setTextureFile(spec.image);
    }
    if (spec.insets) {
        // The texture has to be set first, because the centre rectangle is worked out from the
        // size of its rectangle.
        slice->setCapInsets(centreOf(slice->textureRect().size, *spec.insets));
    }
    if (spec.blend) {
        slice->setBlend(*spec.blend);
    }
    if (spec.preferredSize) {
        slice->setPreferredSize(spec.preferredSize->resolve(parentSize));
    }
}

// The label's box: the smallest of its parent (when it has a size) and the pictures built
// before it beside it (a ribbon, a button, a row) that holds its anchor point; the label may
// grow around its anchor as far as it stays inside. A fit width given by the file wins over the
// box's. Nothing holds the anchor: no limit; an anchor on the box's edge leaves no room to grow.
namespace {
// The room of a label whose anchor lies on its box's edge: none, but not 0, which means no limit.
constexpr float kNoRoom = 0.01f;
}  // namespace

void SceneFileReader::fitToRoom(TextNode* label, const Node& parent,
                                std::optional<float> fitWidth) {
    const Vec2 at = label->position();
    const auto area = [](const Rect& r) { return r.size.width * r.size.height; };
    std::optional<Rect> box;
    if (parent.contentSize().width > 0.0f && parent.contentSize().height > 0.0f) {
        box = Rect{{0.0f, 0.0f}, parent.contentSize()};
    }
    for (const Node* sibling : parent.children()) {
        const bool picture = dynamic_cast<const SliceImage*>(sibling) != nullptr ||
                             dynamic_cast<const ImageNode*>(sibling) != nullptr ||
                             dynamic_cast<const PushButton*>(sibling) != nullptr;
        const Rect bounds = sibling->boundingBox();
        // The strict comparison keeps the earlier box when two areas are equal. Hidden pictures
        // and those with no area do not count, and the label itself is left out because it is
        // already among the children.
        if (sibling != label && picture && sibling->isVisible() && area(bounds) > 0.0f &&
            bounds.contains(at) && (!box || area(bounds) < area(*box))) {
            box = bounds;
        }
    }
    // The longest extent that stays in the box on both sides of the anchor. With a box from 0 to
    // 200, p at 50 and anchor 0.5, the near side allows 50 / 0.5 = 100 and the far side 150 / 0.5
    // = 300, so the result is 100 and the label spans 0 to 100. The two conditions also avoid a
    // division by zero at anchors 0 and 1.
    const auto room = [](float from, float length, float p, float anchor) {
        float width = length;
        if (anchor > 0.0f) {
            width = std::min(width, (p - from) / anchor);
        }
        if (anchor < 1.0f) {
            width = std::min(width, (from + length - p) / (1.0f - anchor));
        }
        return std::max(width, kNoRoom);
    };
    // Room is measured in the parent's units but set in the label's own, so it is divided by the
    // scale: 100 at scale 2 leaves 50. A zero or negative scale counts as 1.
    const float scaleX = label->scaleX() > 0.0f ? label->scaleX() : 1.0f;
    const float scaleY = label->scaleY() > 0.0f ? label->scaleY() : 1.0f;
    const float width =
        box ? room(box->origin.x, box->size.width, at.x, label->anchor().x) / scaleX : 0.0f;
    label->setFitRoom(
        fitWidth ? *fitWidth : width,
        box ? room(box->origin.y, box->size.height, at.y, label->anchor().y) / scaleY : 0.0f);
}

void SceneFileReader::applyLabel(TextNode* label, const SceneFileDocument::Node& spec,
                                 Size parentSize) {
    if (!spec.font.empty()) {
        label->setFont(spec.font);
    }
    if (spec.fontSize) {
        label->setFontSize(*spec.fontSize);
    }
    if (spec.dimensions) {
        label->setDimensions(spec.dimensions->resolve(parentSize));
    }
    if (spec.hAlign || spec.vAlign) {
        // Indexed by the value of the file's alignment, so both tables must keep the order of
        // SceneFileDocument::TextAlign. The first entry is left for one axis and bottom for the
        // other.
        static constexpr TextNode::HAlign H[] = {TextNode::HAlign::Left, TextNode::HAlign::Center,
                                                 TextNode::HAlign::Right};
        static constexpr TextNode::VAlign V[] = {TextNode::VAlign::Bottom, TextNode::VAlign::Center,
                                                 TextNode::VAlign::Top};
        // The setter takes both axes at once, so the one the file leaves out is filled with the
        // label's current value.
        label->setAlignment(spec.hAlign ? H[int(*spec.hAlign)] : label->hAlign(),
                            spec.vAlign ? V[int(*spec.vAlign)] : label->vAlign());
    }
    // Tested for presence and not for content, so an empty text in the file still replaces the
    // label's text.
    if (spec.text) {
        label->setText(*spec.text);
    }
}

// Per-state looks and titles, then the callback bound for the file's event mask.
void SceneFileReader::applyButton(PushButton* button, const SceneFileDocument::Node& spec,
                                  Size parentSize, FileContext& context) {
    // Runs parallel to spec.states: entry i there describes state i here, so the two orders must
    // change together.
    static constexpr PushButton::State STATES[] = {PushButton::NORMAL, PushButton::HIGHLIGHTED,
                                                   PushButton::DISABLED};
    if (!spec.titleFont.empty()) {
        button->titleLabel()->setFont(spec.titleFont);
    }
    if (spec.titleFontSize) {
        button->titleLabel()->setFontSize(*spec.titleFontSize);
    }
    for (std::size_t i = 0; i < spec.states.size(); ++i) {
        if (!spec.states[i]) {
            continue;
        }
        const SceneFileDocument::ButtonState& state = *spec.states[i];
        // A null background, from an empty name or an image that cannot be read, leaves the
        // button's current one in place and does not fail the build.
        if (Node* background = makeBackground(state)) {
            button->setBackground(STATES[i], background);
        }
        if (state.title) {
            button->setTitle(STATES[i], *state.title);
        }
        if (state.titleColor) {
            button->setTitleColor(STATES[i], *state.titleColor);
        }
    }
    if (spec.preferredSize) {
        button->setPreferredSize(spec.preferredSize->resolve(parentSize));
    }
    if (spec.enabled) {
        button->setEnabled(*spec.enabled);
    }
    if (spec.swallow) {
        button->setSwallowTouches(*spec.swallow);
    }
    if (spec.callback.empty() || !context.owner) {
        return;
    }
    // The name is resolved once, while building. If the owner does not know it, the empty handler
    // is skipped and the button simply has no target.
    if (SceneFileOwner::ControlHandler handler = context.owner->resolveControl(spec.callback)) {
        button->addTarget(
            context.root,
            [handler](Object* sender, PushButton::Event event) {
                handler(dynamic_cast<Node*>(sender), static_cast<std::uint32_t>(event));
            },
            spec.eventMask);
    }
}

// A background with insets stretches as a nine-slice; without, it is a plain sprite.
Node* SceneFileReader::makeBackground(const SceneFileDocument::ButtonState& state) {
    if (state.background.empty()) {
        return nullptr;
    }
    if (!state.insets) {
        return ImageNode::fromFile(state.background);
    }
    auto* slice = create<SliceImage>();
    // Returning null here has the same effect for the caller as an empty name: no background is
    // set.
    if (!slice->setTextureFile(state.background)) {
        return nullptr;
    }
    slice->setCapInsets(centreOf(slice->textureRect().size, *state.insets));
    return slice;
}

void SceneFileReader::applyMenuItem(TapItem* item, const SceneFileDocument::Node& spec,
                                    FileContext& context) {
    // The order matches spec.itemImages: 0 is the normal look, 1 the selected one and 2 the
    // disabled one. An entry that is empty or cannot be read leaves that look unchanged.
    const std::array<std::function<void(Node*)>, 3> setLook = {
        [item](Node* look) { item->setNormalLook(look); },
        [item](Node* look) { item->setSelectedLook(look); },
        [item](Node* look) { item->setDisabledLook(look); }};
    for (std::size_t i = 0; i < setLook.size(); ++i) {
        if (spec.itemImages[i].empty()) {
            continue;
        }
        if (ImageNode* look = ImageNode::fromFile(spec.itemImages[i])) {
            setLook[i](look);
        }
    }
    if (spec.enabled) {
        item->setEnabled(*spec.enabled);
    }
    if (spec.callback.empty() || !context.owner) {
        return;
    }
    if (SceneFileOwner::MenuHandler handler = context.owner->resolveMenu(spec.callback)) {
        item->setCallback([handler](Object* sender) { handler(dynamic_cast<Node*>(sender)); });
    }
}

// The stencil is built like a child (members, ids, its own children) but is not one.
void SceneFileReader::applyMask(MaskNode* mask, const SceneFileDocument::Node& spec,
                                FileContext& context) {
    if (spec.alphaThreshold) {
        mask->setAlphaThreshold(*spec.alphaThreshold);
    }
    if (spec.inverted) {
        mask->setInverted(*spec.inverted);
    }
    if (!spec.stencil) {
        return;
    }
    const SceneFileDocument::Node& stencilSpec = *spec.stencil;
    // Sharing the context lets timelines address nodes in the stencil by id. The content size is
    // final here because configure() applies the common keys before the mask.
    Node* stencil = makeNode(stencilSpec, mask->contentSize(), context);
    mask->setStencil(stencil);
    if (context.owner && !stencilSpec.member.empty()) {
        context.owner->assignMember(stencilSpec.member, stencil);
    }
    if (stencilSpec.className != "File") {
        // Same order as in buildChildren: the owner gets the stencil before the stencil's own
        // children are built.
        buildChildren(stencil, stencilSpec, context);
    }
}

// The insets come as left, top, right, bottom. An image of 100 by 60 with insets 10, 5, 20, 15
// gives origin (10, 5) and size 70 by 40. Insets that overlap give a size of 0, not a negative
// one: width 20 with 15 on both sides would otherwise be -10.
Rect SceneFileReader::centreOf(Size image, const std::array<float, 4>& insets) {
    const auto [left, top, right, bottom] = insets;
    return {left, top, std::max(0.0f, image.width - left - right),
            std::max(0.0f, image.height - top - bottom)};
}

// [SECTION] timelines

void SceneFileReader::buildTimelines(FileContext& context) {
    using Property = SceneFileDocument::Property;
    TimelineSet* set = TimelineSet::of(context.root);
    for (const SceneFileDocument::Timeline& spec : context.document.timelines) {
        auto timeline = std::make_shared<Timeline>(spec.name, spec.length, spec.next);
        timeline->reserveTracks(spec.tracks.size());
        for (const SceneFileDocument::Track& track : spec.tracks) {
            Node* target = context.ids.at(track.nodeId);
            // Position keys are resolved once, against the parent's size at build time; a later
            // change of that size does not move them.
            const Size parentSize =
                target->parent() ? target->parent()->contentSize() : context.parentSize;
            std::vector<TrackCurve::Key> keys;
            std::vector<std::string> images;
            for (const SceneFileDocument::Key& key : track.keys) {
                TrackCurve::Key out{key.time, key.numbers, key.ease};
                if (track.property == Property::POSITION) {
                    const Vec2 p = key.point.resolve(parentSize);
                    out.value = {p.x, p.y, 0.0f};
                } else if (track.property == Property::IMAGE) {
                    // An image track animates an index into its list of names, since a curve holds
                    // only numbers. Three keys get the values 0, 1 and 2, and the names are stored
                    // in the same order.
                    out.value[0] = static_cast<float>(images.size());
                    images.push_back(key.text);
                }
                keys.push_back(out);
            }
            // Visibility and image index have no meaningful values between two keys, so these
            // curves are marked as stepped.
            const bool stepped =
                track.property == Property::VISIBLE || track.property == Property::IMAGE;
            timeline->addTrack(
                target, target != context.root,
                trackShapes_.intern(
                    {track.property, TrackCurve(std::move(keys), stepped), std::move(images)}));
        }
        for (const SceneFileDocument::Event& callback : spec.callbacks) {
            // Without an owner, or when the owner does not know the name, the handler is empty and
            // the event is left out of the timeline. Sounds below need no owner.
            if (SceneFileOwner::TimelineHandler handler =
                    context.owner ? context.owner->resolveTimelineCallback(callback.text)
                                  : SceneFileOwner::TimelineHandler()) {
                timeline->addCallback(callback.time, std::move(handler));
            }
        }
        for (const SceneFileDocument::Event& sound : spec.sounds) {
            timeline->addSound(sound.time, sound.text);
        }
        set->add(std::move(timeline));
    }
}

}  // namespace eg
