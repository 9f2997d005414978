/*
 * Builds sounds by adding voices, sample by sample, into one growing float buffer, then shapes
 * that buffer as a whole. Tones, plucks and sweeps each scale a raw wave by the shared envelope
 * before mixing it in, so voices may overlap; a bell is a stack of tones. Plucks and sweeps draw
 * on one noise state, so their exact samples depend on the order of calls. Levelling belongs last,
 * since later voices, folding or trimming would shift the loudness it set.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

std::size_t frameAt(double seconds) {
    return static_cast<std::size_t>(std::max(0.0, seconds) * Synth::kSampleRate + 0.5);
}

double waveform(Synth::Shape shape, double phase) {
    switch (shape) {
        case Synth::Shape::Sine:
            return std::sin(phase);
        case Synth::Shape::Triangle:
            return 2.0 / std::numbers::pi * std::asin(std::sin(phase));
        case Synth::Shape::Soft:
            return 0.8 * (std::sin(phase) + std::sin(3 * phase) / 6 + std::sin(5 * phase) / 20);
    }
    return 0.0;
}

}  // namespace

Synth::Synth(double seconds) : samples_(frameAt(seconds), 0.0f) {}

// Attack and release are straight ramps, while decay is a time constant counted from the end of
// the attack. With attack 0.002 and decay 0.02, the level at 0.022 s is exp(-1), about 0.37. A
// zero attack starts at full level and a zero decay holds it.
double Synth::envelopeAt(double t, double length, Envelope envelope) const {
    double level = envelope.attack > 0 ? std::min(1.0, t / envelope.attack) : 1.0;
    if (envelope.decay > 0 && t > envelope.attack) {
        level *= std::exp(-(t - envelope.attack) / envelope.decay);
    }
    const double left = length - t;
    if (envelope.release > 0 && left < envelope.release) {
        level *= std::max(0.0, left / envelope.release);
    }
    return level;
}

void Synth::mix(std::size_t index, double value) {
    // A voice that runs past the planned length extends the buffer instead of being cut off.
    if (index >= samples_.size()) {
        samples_.resize(index + 1, 0.0f);
    }
    samples_[index] += static_cast<float>(value);
}

void Synth::tone(double start, double length, double from, double to, double gain, Shape shape,
                 Envelope envelope) {
    const std::size_t first = frameAt(start);
    const std::size_t count = frameAt(length);
    // The glide is exponential, so both frequencies must be above zero: 900 to 600 Hz passes about
    // 735 Hz halfway, not 750.
    const double ratio = std::log(to / from);
    double phase = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double frequency = from * std::exp(ratio * t / length);
        mix(first + i, gain * envelopeAt(t, length, envelope) * waveform(shape, phase));
        // Phase is accumulated because the frequency changes per sample; wrapping it keeps the
        // sine argument small.
        phase = std::fmod(phase + kTwoPi * frequency / kSampleRate, kTwoPi);
    }
}

void Synth::bell(double start, double length, double pitch, double gain, double decay) {
    struct Partial {
        double ratio, gain, decay;
    };
    // Higher partials are quieter and die sooner, and the last two are off whole multiples of the
    // pitch, which gives the metallic colour.
    static constexpr Partial kPartials[] = {
        {1.0, 1.0, 1.0}, {2.0, 0.45, 0.55}, {3.01, 0.2, 0.35}, {4.17, 0.08, 0.2}};
    for (const Partial& p : kPartials) {
        tone(start, length, pitch * p.ratio, pitch * p.ratio, gain * p.gain, Shape::Sine,
             {.attack = 0.003, .decay = decay * p.decay, .release = 0.03});
    }
}

void Synth::pluck(double start, double length, double pitch, double gain) {
    const std::size_t period = std::max<std::size_t>(2, frameAt(1.0 / pitch));
    std::vector<double> line(period);
    for (double& v : line) {
        v = noise();
    }
    const std::size_t first = frameAt(start);
    const std::size_t count = frameAt(length);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = i % period;
        const double out = line[at];
        // Averaging neighbours on each trip round the line dulls the noise into a decaying string
        // tone, and 0.996 adds a small loss.
        line[at] = 0.996 * 0.5 * (out + line[(at + 1) % period]);
        const double t = static_cast<double>(i) / kSampleRate;
        mix(first + i, gain * out * envelopeAt(t, length, {.attack = 0.002, .release = 0.03}));
    }
}

void Synth::swish(double start, double length, double from, double to, double gain,
                  Envelope envelope) {
    const std::size_t first = frameAt(start);
    const std::size_t count = frameAt(length);
    double low = 0.0, band = 0.0;  // state-variable filter
    const double damping = 0.6;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double centre = from * std::pow(to / from, t / length);
        const double f = 2.0 * std::sin(std::numbers::pi * centre / kSampleRate);
        // The high output uses the previous low and band values, so these three updates must keep
        // their order.
        const double high = noise() - low - damping * band;
        band += f * high;
        low += f * band;
        mix(first + i, gain * band * envelopeAt(t, length, envelope));
    }
}

double Synth::noise() {
    noiseState_ = noiseState_ * 1664525u + 1013904223u;
    // Drops the weaker low bits; a 32-bit state then maps to -1 up to just under 1.
    return static_cast<double>(noiseState_ >> 8) / static_cast<double>(1u << 23) - 1.0;
}

void Synth::foldInto(double loopLength) {
    const std::size_t length = frameAt(loopLength);
    for (std::size_t i = length; i < samples_.size(); ++i) {
        // With a 19.2 s loop, a sample at 19.5 s is added at 0.3 s; the modulo also wraps tails
        // longer than a whole loop.
        samples_[i % length] += samples_[i];
    }
    samples_.resize(length, 0.0f);
}

void Synth::trimTail(double floor, double minimum) {
    const double level = floor * peak();
    std::size_t end = samples_.size();
    // The threshold is relative to the peak, and a silent buffer keeps its length because nothing
    // is below zero.
    while (end > frameAt(minimum) && std::fabs(samples_[end - 1]) < level) {
        --end;
    }
    samples_.resize(end);
}

double Synth::rms() const {
    double sum = 0.0;
    for (float s : samples_) {
        sum += static_cast<double>(s) * s;
    }
    return samples_.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(samples_.size()));
}

double Synth::peak() const {
    double top = 0.0;
    for (float s : samples_) {
        top = std::max(top, static_cast<double>(std::fabs(s)));
    }
    return top;
}

void Synth::normalise(double targetRms, double ceiling) {
    // Scaling to the target level can push peaks past the ceiling; a soft knee folds them
    // under it, which lowers the level a little, so scale and limit a few times over.
    const double knee = 0.7 * ceiling;
    for (int pass = 0; pass < 8; ++pass) {
        // The lower bound keeps silence from dividing by zero.
        const double scale = targetRms / std::max(rms(), 1e-9);
        for (float& s : samples_) {
            double v = s * scale;
            const double magnitude = std::fabs(v);
            if (magnitude > knee) {
                const double over = (magnitude - knee) / (ceiling - knee);
                // With a ceiling of 0.89 the knee is 0.623, so a magnitude of 1.0 becomes about
                // 0.86.
                v = std::copysign(knee + (ceiling - knee) * std::tanh(over), v);
            }
            s = static_cast<float>(v);
        }
    }
}
