/*
 * Reduces a block of mono samples to a few comparable numbers, and packs samples as WAV bytes.
 * MeasureSound takes levels straight from the samples, then sends them through PowerSpectrum and
 * Fft to get the centroid and the band shares, which SpectrumDistance compares between two sounds.
 * MeasureSeam works on the samples alone, treating them as a ring. The functions keep no state
 * between calls.
 */
#include "SoundAnalysis.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <numbers>

namespace clackrun {
namespace {

// Must stay a power of two for Fft. At 48000 Hz the bins lie about 23.4 Hz apart.
constexpr size_t kFrame = 2048;

// In-place radix-2 transform; the size is a power of two.
void Fft(std::vector<std::complex<double>>& a) {
    const size_t n = a.size();
    // Puts the input in bit-reversed order: j counts with its bits mirrored, so for n = 8, i = 1
    // pairs with j = 4. Swapping just when i < j keeps a pair from being swapped back.
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> step = std::polar(1.0, -2 * std::numbers::pi / static_cast<double>(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> w = 1;
            for (size_t k = 0; k < len / 2; ++k, w *= step) {
                std::complex<double> u = a[i + k], v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
}

// Mean power of each bin over Hann-windowed frames overlapping by half.
std::vector<double> PowerSpectrum(std::span<const float> s) {
    std::vector<double> power(kFrame / 2 + 1, 0.0);
    std::vector<std::complex<double>> frame(kFrame);
    for (size_t at = 0; at < s.size(); at += kFrame / 2) {
        for (size_t i = 0; i < kFrame; ++i) {
            double hann = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * static_cast<double>(i) / kFrame);
            // Past the end the frame is filled with zeros, so clips shorter than one frame still
            // work.
            frame[i] = at + i < s.size() ? s[at + i] * hann : 0.0;
        }
        Fft(frame);
        // Powers add up undivided; MeasureSound uses shares of their total, so the frame count
        // cancels out.
        for (size_t k = 0; k < power.size(); ++k) power[k] += std::norm(frame[k]);
        // This frame reached the end: 3000 samples take frames at 0 and 1024, and none at 2048.
        if (at + kFrame >= s.size()) break;
    }
    return power;
}

float Db(double share) {
    // Ten times the log, as shares are of power: a half gives about -3 dB.
    return share > 1e-12 ? static_cast<float>(10 * std::log10(share)) : -120.0f;
}

}  // namespace

SoundMeasure MeasureSound(std::span<const float> s, int sampleRate) {
    SoundMeasure m;
    if (s.empty() || sampleRate <= 0) return m;
    const double rate = sampleRate;
    m.seconds = static_cast<double>(s.size()) / rate;
    double sum = 0, squares = 0;
    for (float x : s) {
        m.peak = std::max(m.peak, std::abs(x));
        sum += x;
        squares += static_cast<double>(x) * x;
    }
    m.dc = static_cast<float>(sum / static_cast<double>(s.size()));
    m.rms = static_cast<float>(std::sqrt(squares / static_cast<double>(s.size())));

    // 50 ms, or the whole clip if that is shorter: 2400 samples at 48000 Hz. The floor of 1 keeps
    // the division below valid.
    const size_t window = std::max<size_t>(1, std::min(s.size(), static_cast<size_t>(rate / 20)));
    double running = 0, loudest = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        running += static_cast<double>(s[i]) * s[i];
        if (i >= window) running -= static_cast<double>(s[i - window]) * s[i - window];
        // Stretches still filling up are not compared, so each candidate spans a full window.
        if (i + 1 >= window) loudest = std::max(loudest, running);
    }
    m.loudness = Db(loudest / static_cast<double>(window));

    size_t last = 0;
    for (size_t i = 0; i < s.size(); ++i)
        if (std::abs(s[i]) > m.peak / 10) last = i;
    m.ring = static_cast<float>(static_cast<double>(last) / rate);

    const std::vector<double> power = PowerSpectrum(s);
    double total = 0, weighted = 0;
    std::array<double, SoundMeasure::kBands> band{};
    // Bin 0 holds the constant offset, which dc already reports and which would pull the centroid
    // down.
    for (size_t k = 1; k < power.size(); ++k) {
        const double hz = static_cast<double>(k) * rate / kFrame;
        total += power[k];
        weighted += power[k] * hz;
        // Bands part at centre x sqrt 2: 1000 Hz passes the 500 Hz band's edge at 707 and stops
        // below 1414, in band 4. The last band takes all that lies higher.
        size_t b = 0;
        while (b + 1 < SoundMeasure::kBands && hz >= SoundMeasure::kBandCentres[b] * std::numbers::sqrt2) ++b;
        band[b] += power[k];
    }
    m.centroid = total > 0 ? static_cast<float>(weighted / total) : 0;
    for (size_t b = 0; b < band.size(); ++b) m.bands[b] = total > 0 ? Db(band[b] / total) : -120.0f;
    return m;
}

LoopSeam MeasureSeam(std::span<const float> s, size_t window) {
    LoopSeam seam;
    const size_t n = s.size();
    if (n < 8) return seam;
    // Keeps the two sides from meeting: n = 8 leaves just k = 2, which reads places 6 and 1.
    window = std::min(window, n / 2 - 2);
    // Steps and changes of step around the ring of samples, the seam's step being step(n - 1).
    auto step = [&](size_t i) { return static_cast<double>(s[(i + 1) % n]) - s[i % n]; };
    auto bend = [&](size_t i) { return step(i) - step((i + n - 1) % n); };
    double steps = 0, bends = 0, bigStep = 0, bigBend = 0;
    size_t count = 0;
    // Starts at 2 because the bends at n - 1 and 0 both contain the seam's own step.
    for (size_t k = 2; k <= window; ++k) {
        for (size_t i : {n - k, k - 1}) {  // before the seam, and after it
            steps += step(i) * step(i);
            bends += bend(i) * bend(i);
            bigStep = std::max(bigStep, std::abs(step(i)));
            bigBend = std::max(bigBend, std::abs(bend(i)));
            ++count;
        }
    }
    const double stepRms = std::sqrt(steps / static_cast<double>(count));
    const double bendRms = std::sqrt(bends / static_cast<double>(count));
    // Flat surroundings give no RMS to divide by; a real step then reads 1e6 and a negligible one
    // 0.
    auto ratio = [](double v, double rms) { return static_cast<float>(rms > 1e-9 ? v / rms : v > 1e-6 ? 1e6 : 0); };
    // A ramp of 100 samples from 0 to 0.99 steps by 0.01 and falls 0.99 at the seam, so jump is
    // about 99.
    seam.jump = ratio(std::abs(step(n - 1)), stepRms);
    seam.bend = ratio(std::max(std::abs(bend(n - 1)), std::abs(bend(0))), bendRms);
    seam.nearbyJump = ratio(bigStep, stepRms);
    seam.nearbyBend = ratio(bigBend, bendRms);
    return seam;
}

float SpectrumDistance(const SoundMeasure& a, const SoundMeasure& b) {
    double sum = 0;
    for (size_t i = 0; i < SoundMeasure::kBands; ++i) {
        // Bands far below the loudest say little to the ear; floor them alike.
        double d = std::max(a.bands[i], -40.0f) - std::max(b.bands[i], -40.0f);
        sum += d * d;
    }
    // One band 9 dB apart and the other eight equal gives sqrt(81 / 9) = 3 dB.
    return static_cast<float>(std::sqrt(sum / SoundMeasure::kBands));
}

std::vector<unsigned char> EncodeWav(std::span<const float> samples, int sampleRate) {
    std::vector<unsigned char> out;
    out.reserve(44 + samples.size() * 2);
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(static_cast<unsigned char>(v));
        out.push_back(static_cast<unsigned char>(v >> 8));
    };
    auto text = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(t[i]));
    };
    const auto bytes = static_cast<uint32_t>(samples.size() * 2);
    const auto rate = static_cast<uint32_t>(sampleRate);
    // 36 is the 44-byte header less the 8 bytes that come before the counted part. The format is
    // PCM, one channel.
    text("RIFF"), u32(36 + bytes), text("WAVE"), text("fmt "), u32(16), u16(1), u16(1);
    u32(rate), u32(rate * 2), u16(2), u16(16);
    text("data"), u32(bytes);
    for (float x : samples) {
        // Scaling by 32767 keeps both ends within 16 bits: 1 becomes 32767 and -1 becomes -32767.
        auto v = static_cast<int16_t>(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f));
        u16(static_cast<uint16_t>(v));
    }
    return out;
}

}  // namespace clackrun
