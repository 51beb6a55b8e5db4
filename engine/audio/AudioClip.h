// A sound held in memory: mono PCM samples as floats in [-1, 1] at `sampleRate` frames per second.
// Clips are plain values; the mixer plays them by pointer, so a clip must stay alive (and unchanged)
// while any voice plays it. The synthesised effects live for the whole process.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

struct AudioClip {
    static constexpr int kDefaultSampleRate = 48000;

    std::vector<float> samples;
    int sampleRate = kDefaultSampleRate;

    size_t frameCount() const { return samples.size(); }
    bool empty() const { return samples.empty(); }
    // Length in seconds at the clip's own rate.
    float durationSeconds() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate) : 0.0f;
    }
};

} // namespace engine
