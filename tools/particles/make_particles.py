#!/usr/bin/env python3
"""Writes the game's particle descriptions (Resources/respub/particles/*.plist).

Each description is an XML property list with the customary emitter keys and its texture
embedded (a small PNG drawn here, gzip-compressed and base64-encoded), so an effect is one
self-contained text file. Run it again after changing an effect below; the output is stable.
"""

import base64
import gzip
import math
import os
import struct
import sys
import zlib

SIZE = 32


def png(pixels, size=SIZE):
    """RGBA rows as PNG bytes."""
    raw = b"".join(b"\0" + bytes(v for px in row for v in px) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def draw(shade):
    """A square image from shade(x, y) -> (r, g, b, a) with x, y in [-1, 1]."""
    rows = []
    for j in range(SIZE):
        row = []
        for i in range(SIZE):
            x = (i + 0.5) / SIZE * 2 - 1
            y = (j + 0.5) / SIZE * 2 - 1
            r, g, b, a = shade(x, y)
            row.append(tuple(max(0, min(255, int(round(v * 255)))) for v in (r, g, b, a)))
        rows.append(row)
    return png(rows)


def soft_dot(x, y):
    d = math.hypot(x, y)
    a = max(0.0, 1.0 - d) ** 1.6
    return 1.0, 1.0, 1.0, a


def star(x, y):
    d = math.hypot(x, y)
    # Four thin rays and a bright core.
    rays = max(0.0, 1.0 - abs(x) * 9) * max(0.0, 1.0 - abs(y)) + \
        max(0.0, 1.0 - abs(y) * 9) * max(0.0, 1.0 - abs(x))
    core = max(0.0, 1.0 - d * 2.2) ** 1.5
    return 1.0, 1.0, 1.0, min(1.0, rays + core)


def coin(x, y):
    d = math.hypot(x, y)
    if d > 0.95:
        return 0, 0, 0, 0
    edge = min(1.0, (0.95 - d) * 20)
    if d > 0.78:  # darker rim
        return 0.85, 0.55, 0.08, edge
    light = 0.5 + 0.5 * max(0.0, 1.0 - math.hypot(x + 0.3, y + 0.35))
    return 1.0, 0.78 + 0.2 * light, 0.2 + 0.3 * light, 1.0


TEXTURES = {"soft_dot": soft_dot, "star": star, "coin": coin}


def gzipped_base64(data):
    out = gzip.compress(data, compresslevel=9, mtime=0)
    return base64.b64encode(out).decode("ascii")


# Every effect: emitter keys (numbers) and the texture it draws.
EFFECTS = {
    # Coins bursting out of a reward and falling away.
    "coin_burst": ("coin", {
        "maxParticles": 36, "duration": 0.15, "emissionRate": 240, "emitterType": 0,
        "particleLifespan": 0.9, "particleLifespanVariance": 0.25,
        "angle": 90, "angleVariance": 70, "speed": 330, "speedVariance": 110,
        "gravityx": 0, "gravityy": -780, "radialAcceleration": 0, "tangentialAcceleration": 0,
        "sourcePositionVariancex": 12, "sourcePositionVariancey": 6,
        "startParticleSize": 26, "startParticleSizeVariance": 6,
        "finishParticleSize": 18, "finishParticleSizeVariance": 4,
        "rotationStart": 0, "rotationStartVariance": 180, "rotationEnd": 360, "rotationEndVariance": 180,
        "startColor": (1, 1, 1, 1), "finishColor": (1, 1, 1, 0),
        "blendFuncSource": 770, "blendFuncDestination": 771,
    }),
    # Sparkles around a word that was just found.
    "word_sparkle": ("star", {
        "maxParticles": 40, "duration": 0.3, "emissionRate": 130, "emitterType": 0,
        "particleLifespan": 0.6, "particleLifespanVariance": 0.2,
        "angle": 90, "angleVariance": 180, "speed": 140, "speedVariance": 60,
        "gravityx": 0, "gravityy": -60, "radialAcceleration": -80, "tangentialAcceleration": 0,
        "sourcePositionVariancex": 90, "sourcePositionVariancey": 18,
        "startParticleSize": 22, "startParticleSizeVariance": 8,
        "finishParticleSize": 2, "finishParticleSizeVariance": 0,
        "rotationStart": 0, "rotationStartVariance": 45, "rotationEnd": 90, "rotationEndVariance": 45,
        "startColor": (1, 0.95, 0.6, 1), "startColorVariance": (0, 0.05, 0.3, 0),
        "finishColor": (1, 1, 1, 0),
        "blendFuncSource": 770, "blendFuncDestination": 1,
    }),
    # A glowing swirl rising into the extra-word jar as it fills.
    "jar_fill": ("soft_dot", {
        "maxParticles": 48, "duration": 0.5, "emissionRate": 90, "emitterType": 0,
        "particleLifespan": 0.7, "particleLifespanVariance": 0.2,
        "angle": 90, "angleVariance": 20, "speed": 90, "speedVariance": 30,
        "gravityx": 0, "gravityy": 40, "radialAcceleration": 0,
        "tangentialAcceleration": 60, "tangentialAccelVariance": 30,
        "sourcePositionVariancex": 34, "sourcePositionVariancey": 8,
        "startParticleSize": 20, "startParticleSizeVariance": 6,
        "finishParticleSize": 4, "finishParticleSizeVariance": 2,
        "startColor": (0.45, 0.95, 1, 0.9), "startColorVariance": (0.1, 0.05, 0, 0.1),
        "finishColor": (0.7, 0.5, 1, 0),
        "blendFuncSource": 770, "blendFuncDestination": 1,
    }),
    # A ring of points spinning outwards when the daily score bar gains points.
    "daily_score": ("soft_dot", {
        "maxParticles": 30, "duration": 0.25, "emissionRate": 120, "emitterType": 1,
        "particleLifespan": 0.55, "particleLifespanVariance": 0.1,
        "angle": 90, "angleVariance": 180,
        "maxRadius": 8, "maxRadiusVariance": 4, "minRadius": 70, "minRadiusVariance": 10,
        "rotatePerSecond": 220, "rotatePerSecondVariance": 40,
        "startParticleSize": 16, "startParticleSizeVariance": 4,
        "finishParticleSize": 3, "finishParticleSizeVariance": 0,
        "startColor": (1, 0.55, 0.2, 1), "startColorVariance": (0, 0.15, 0.1, 0),
        "finishColor": (1, 0.3, 0.6, 0),
        "blendFuncSource": 770, "blendFuncDestination": 1,
    }),
}

COLOR_KEYS = ("Red", "Green", "Blue", "Alpha")


def plist(name, texture, keys):
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
        '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
        '<plist version="1.0">',
        "<dict>",
    ]
    for key, value in keys.items():
        if isinstance(value, tuple):
            for part, component in zip(COLOR_KEYS, value):
                lines.append(f"    <key>{key}{part}</key><real>{component:g}</real>")
        elif key in ("maxParticles", "emitterType", "blendFuncSource", "blendFuncDestination"):
            lines.append(f"    <key>{key}</key><integer>{int(value)}</integer>")
        else:
            lines.append(f"    <key>{key}</key><real>{value:g}</real>")
    lines.append(f"    <key>textureImageData</key><string>{gzipped_base64(draw(TEXTURES[texture]))}</string>")
    lines += ["</dict>", "</plist>", ""]
    return "\n".join(lines)


def main():
    root = os.path.dirname(os.path.abspath(__file__))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        root, "..", "..", "Resources", "respub", "particles")
    os.makedirs(out_dir, exist_ok=True)
    for name, (texture, keys) in EFFECTS.items():
        with open(os.path.join(out_dir, name + ".plist"), "w", encoding="ascii") as f:
            f.write(plist(name, texture, keys))


if __name__ == "__main__":
    main()
