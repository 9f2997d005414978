#pragma once

#include <string>
#include <vector>

#include "engine/core/Affine.h"
#include "engine/core/Object.h"
#include "engine/core/Vec2.h"
#include "engine/effects/CustomDrawNode.h"
#include "engine/render/Vertex.h"

// The brush stroke that follows the tray's chain of letters and the finger. The chain's
// polyline is smoothed into a Catmull-Rom curve and laid out as one textured triangle strip,
// rebuilt on every move of the finger: the brush texture runs across the stroke (0 at one
// edge, 1 at the other) and is stretched once along the whole chain. Drawn in one call.
class TextureLine : public eg::CustomDrawNode {
public:
    static constexpr float DEFAULT_PIECE_LENGTH = 22.0f;
    static constexpr float DEFAULT_LINE_WIDTH = 25.0f;

    bool init() override;

    // Sets the stroke's width, the length of one strip piece and the brush texture (kept).
    void drawTextureLine(float width, float pieceLength, const std::string& texturePath);
    // Rebuilds the strip through `points` (the tray's coordinates); fewer than two points
    // draw nothing.
    void updatePoints(const std::vector<eg::Vec2>& points);

    // Draws the strip with the brush texture and the node's blend function.
    void draw(eg::RenderContext& context, const eg::Affine& nodeToWorld) override;

    const std::vector<eg::Vertex>& vertices() const { return m_vertices; }
    bool isDirty() const { return m_bDirty; }
    float lineWidth() const { return m_fLineWidth; }
    float pieceLength() const { return m_fPieceLength; }

private:
    // One Hermite segment from `a` to `b` with tangents `ta` and `tb`, cut into pieces of the
    // piece length (a segment shorter than one piece adds nothing).
    void _addCurve(eg::Vec2 a, eg::Vec2 b, eg::Vec2 ta, eg::Vec2 tb);

    float m_fTotal = 0;
    float m_fRunning = 0;
    float m_fPieceLength = DEFAULT_PIECE_LENGTH;
    float m_fLineWidth = DEFAULT_LINE_WIDTH;
    std::vector<eg::Vertex> m_vertices;
    bool m_bDirty = false;
};
