// Sound effects from a few simple voices: bells (decaying partials), plucked
// strings, noise bursts and gliding tones, each shaped by an envelope.
#include "soundgen.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <random>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Converts a MIDI note number to equal-tempered hertz, with note 69 at 440 Hz: 72 gives 440 ×
// 2^(3/12) ≈ 523.3 Hz.
double Freq(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

Samples Silence(double seconds) { return Samples(static_cast<size_t>(seconds * kRate), 0.0f); }

void Mix(Samples& into, const Samples& add, double at, double gain = 1.0) {
    // Adds add from sample floor(at × kRate) onward and first grows into with zeros when needed,
    // so an empty buffer can be built up piece by piece. A 3528-sample piece at 0.14 s starts at
    // sample 3087 and needs 6615 samples. The sums are not limited here; Normalize rescales the
    // finished sound.
    size_t start = static_cast<size_t>(at * kRate);
    if (into.size() < start + add.size()) into.resize(start + add.size(), 0.0f);
    for (size_t i = 0; i < add.size(); ++i) into[start + i] += static_cast<float>(add[i] * gain);
}

// A struck bell or chime: inharmonic partials, each dying away at its own rate.
Samples Bell(double f, double seconds, double bright = 1.0) {
    Samples s(static_cast<size_t>(seconds * kRate));
    // Each row is {multiple of f, amplitude, decay factor}; bright scales only the three upper
    // partials.
    const double partials[][3] = {{1.0, 1.0, 1.0}, {2.0, 0.5 * bright, 1.6}, {2.76, 0.35 * bright, 2.4},
                                  {5.4, 0.18 * bright, 4.0}, {0.5, 0.25, 0.8}};
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kRate, v = 0;
        // A partial falls as exp(-3 × factor × t / seconds). At the end of the sound the
        // fundamental is therefore at e^-3 ≈ 0.05 and the 5.4× partial at e^-12.
        for (const auto& p : partials) v += p[1] * std::exp(-t * 3.0 * p[2] / seconds) * std::sin(2 * kPi * f * p[0] * t);
        double attack = std::min(1.0, t / 0.004);
        s[i] = static_cast<float>(0.3 * attack * v);
    }
    return s;
}

// A plucked string (Karplus-Strong): warm and short.
Samples Pluck(double f, double seconds, unsigned seed = 1) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(-1, 1);
    // The delay line holds one period, kRate / f truncated and at least 2 samples. Freq(81) ≈ 880
    // Hz gives 25 samples, which sounds at 22050 / 25 = 882 Hz.
    size_t period = std::max<size_t>(2, static_cast<size_t>(kRate / f));
    std::vector<double> line(period);
    for (double& x : line) x = u(rng);
    Samples s(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < s.size(); ++i) {
        size_t k = i % period;
        // Averaging neighbouring samples low-passes the line on every pass, and the 0.996 factor
        // drains energy, so the tone dulls and dies away. The old value is output before it is
        // replaced.
        double next = 0.5 * (line[k] + line[(k + 1) % period]) * 0.996;
        s[i] = static_cast<float>(0.5 * line[k]);
        line[k] = next;
    }
    return s;
}

// A tone whose pitch glides from f0 to f1; shape 0 sine, 1 triangle, 2 soft saw.
Samples Glide(double f0, double f1, double seconds, int shape, double attack = 0.01, double release = 0.08) {
    Samples s(static_cast<size_t>(seconds * kRate));
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kRate, x = t / seconds;
        // The pitch moves geometrically as x runs from 0 towards 1, so equal times give equal
        // musical intervals; Glide(600, 1500, …) is near 949 Hz halfway through.
        double f = f0 * std::pow(f1 / f0, x);
        // Accumulating phase in cycles, rather than computing f × t, keeps the wave continuous
        // while the frequency changes; p is its fractional part in [0, 1).
        phase += f / kRate;
        double p = phase - std::floor(phase), v;
        // The triangle runs from -1 at p = 0 to +1 at p = 0.5. The soft saw's three harmonics can
        // sum to as much as 1.75.
        if (shape == 0) v = std::sin(2 * kPi * p);
        else if (shape == 1) v = 1 - 4 * std::abs(p - 0.5);
        else v = std::sin(2 * kPi * p) + 0.5 * std::sin(4 * kPi * p) + 0.25 * std::sin(6 * kPi * p);
        // A linear rise over attack seconds is multiplied by a linear fall over the last release
        // seconds; with attack 0.01 the tone reaches full level after about 220 samples.
        double env = std::min(1.0, t / attack) * std::min(1.0, (seconds - t) / release);
        s[i] = static_cast<float>(0.35 * std::max(0.0, env) * v);
    }
    return s;
}

// Filtered noise: a one-pole low-pass (cut 0..1) and an exponential decay.
Samples Noise(double seconds, double cut, double decay, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> u(-1, 1);
    Samples s(static_cast<size_t>(seconds * kRate));
    double y = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // One-pole low-pass: y moves the fraction cut towards each new noise value. Cut 1 passes
        // the noise unchanged, and smaller values give a duller, quieter hiss.
        y += cut * (u(rng) - y);
        // With decay 90, a 0.05 s burst ends near exp(-4.5) ≈ 1 % of its starting level; the 2 ms
        // ramp softens the onset.
        s[i] = static_cast<float>(y * std::exp(-t * decay) * std::min(1.0, t / 0.002));
    }
    return s;
}

// A vowel-like voice: a buzzing source through two resonances.
Samples Voice(double f0, double f1, double seconds, double formant1, double formant2) {
    Samples src = Glide(f0, f1, seconds, 2, 0.04, 0.15);
    Samples out(src.size());
    auto resonate = [&](double fc, double q, double gain) {
        // The pole radius r shrinks with the bandwidth w/q, so a higher q rings longer and more
        // narrowly: fc 700 and q 6 give w ≈ 0.1995 and r ≈ 0.9835.
        double w = 2 * kPi * fc / kRate, r = std::exp(-w / (2 * q));
        double a1 = -2 * r * std::cos(w), a2 = r * r, y1 = 0, y2 = 0;
        // Each call starts with its own zeroed y1 and y2, so the two resonances filter the source
        // independently and only their outputs add into out.
        for (size_t i = 0; i < src.size(); ++i) {
            double y = (1 - r) * src[i] - a1 * y1 - a2 * y2;
            y2 = y1;
            y1 = y;
            out[i] += static_cast<float>(gain * y);
        }
    };
    resonate(formant1, 6, 2.2);
    resonate(formant2, 8, 1.2);
    return out;
}

void Normalize(Samples& s, double peak = 0.8) {
    float m = 0;
    for (float v : s) m = std::max(m, std::abs(v));
    // An empty or all-silent buffer is returned untouched, and the fade is skipped too.
    if (m <= 0) return;
    for (float& v : s) v = static_cast<float>(v * peak / m);
    // A short fade at the end avoids a click.
    size_t fade = std::min<size_t>(s.size(), kRate / 100);
    // The fade covers the last kRate / 100 = 220 samples, or the whole buffer if it is shorter.
    // The final sample becomes 0, and the sample 219 from the end keeps 219/220 of its value.
    for (size_t i = 0; i < fade; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
}

Samples Arpeggio(const std::vector<int>& notes, double step, double ring, double bright = 1.0) {
    Samples s;
    // Bell i starts step × i seconds in, and the tails overlap; {72, 76, 79, 84, 88} at 0.13 s
    // with ring 1.4 ends near 1.92 s.
    for (size_t i = 0; i < notes.size(); ++i) Mix(s, Bell(Freq(notes[i]), ring, bright), step * static_cast<double>(i));
    return s;
}

}  // namespace

// Writes a 44-byte PCM header (mono, 16-bit, kRate samples per second) followed by the samples,
// every field little-endian through u32 and u16. The result is the stream state after all writes,
// so a file that cannot be opened or written gives false.
bool WriteWave(const std::filesystem::path& file, const Samples& s) {
    std::ofstream out(file, std::ios::binary);
    if (!out) return false;
    auto u32 = [&](uint32_t v) { out.put(char(v & 255)).put(char((v >> 8) & 255)).put(char((v >> 16) & 255)).put(char(v >> 24)); };
    auto u16 = [&](uint16_t v) { out.put(char(v & 255)).put(char(v >> 8)); };
    const uint32_t bytes = static_cast<uint32_t>(s.size() * 2);
    out.write("RIFF", 4);
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    // Each sample is clamped to [-1, 1], scaled by 32000 and rounded, so 0.8 becomes 25600.
    // Passing through int16_t keeps the two's-complement bits of negative values for u16.
    for (float v : s) u16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32000.0f))));
    return static_cast<bool>(out);
}

bool MakeEffects(const std::filesystem::path& folder) {
    std::vector<std::pair<const char*, std::function<Samples()>>> effects = {
        {"Larkspire", [] { Samples s = Arpeggio({72, 76, 79, 84, 88}, 0.13, 1.4); Mix(s, Bell(Freq(60), 1.6, 0.4), 0.0, 0.6); return s; }},
        {"Applause", [] {
             Samples s = Silence(2.2);
             std::mt19937 rng(7);
             std::uniform_real_distribution<double> at(0, 1.9), g(0.3, 1.0);
             // Places 170 noise bursts at random times between 0 and 1.9 s. swell is a sine hump
             // peaking at 0.95 s, so the clapping builds and then fades. The fixed seeds make
             // every run identical.
             for (int i = 0; i < 170; ++i) {
                 double t = at(rng), swell = std::sin(kPi * std::min(1.0, t / 1.9));
                 Mix(s, Noise(0.05, 0.5, 90, static_cast<unsigned>(i + 1)), t, g(rng) * (0.3 + swell));
             }
             return s;
         }},
        {"Aww", [] { return Voice(330, 196, 0.9, 700, 1100); }},
        {"Goodbye", [] { return Arpeggio({79, 72, 67}, 0.22, 1.0, 0.7); }},
        {"Psycho", [] {
             Samples s;
             // Six 0.16 s saw tones start every 0.14 s and overlap by 0.02 s; the even ones hold
             // note 89, and the odd ones fall from 90 to 88.
             for (int i = 0; i < 6; ++i) Mix(s, Glide(Freq(i % 2 ? 90 : 89), Freq(i % 2 ? 88 : 89), 0.16, 2, 0.003, 0.05), 0.14 * i);
             return s;
         }},
        {"Shuffle", [] {
             Samples s = Silence(0.9);
             // Burst i starts at 0.02 × i × (1 − i/120), so the spacing tightens; i = 39 starts
             // near 0.527 s, before the longer closing burst at 0.78 s.
             for (int i = 0; i < 40; ++i) Mix(s, Noise(0.02, 0.7, 250, static_cast<unsigned>(100 + i)), 0.02 * i * (1.0 - i / 120.0), 0.6);
             Mix(s, Noise(0.12, 0.3, 30, 99), 0.78, 0.8);
             return s;
         }},
        {"Ding", [] { return Bell(Freq(84), 0.9); }},
        {"Completion", [] { return Arpeggio({67, 72, 76, 79}, 0.09, 0.8); }},
        {"BadNews", [] {
             Samples s;
             int notes[] = {67, 63, 60};
             for (int i = 0; i < 3; ++i) Mix(s, Glide(Freq(notes[i]), Freq(notes[i]), i == 2 ? 0.6 : 0.22, 1, 0.01, 0.1), 0.24 * i);
             return s;
         }},
        {"Boing", [] {
             Samples s(static_cast<size_t>(0.55 * kRate));
             double phase = 0;
             for (size_t i = 0; i < s.size(); ++i) {
                 double t = static_cast<double>(i) / kRate;
                 // The pitch starts at 400 Hz, sinks towards 140 Hz and wobbles ±25 Hz at 14 Hz,
                 // while the loudness falls as exp(-6t).
                 double f = 140 + 260 * std::exp(-t * 9) + 25 * std::sin(2 * kPi * 14 * t) * std::exp(-t * 4);
                 phase += f / kRate;
                 s[i] = static_cast<float>(std::exp(-t * 6) * std::sin(2 * kPi * phase));
             }
             return s;
         }},
        {"CardFlick", [] { Samples s = Noise(0.07, 0.8, 120, 3); Mix(s, Noise(0.03, 0.3, 200, 4), 0.01, 0.5); return s; }},
        {"ChimesHi", [] { return Arpeggio({88, 91, 96}, 0.08, 0.8, 1.2); }},
        {"Victory", [] {
             Samples s;
             const double beats[][2] = {{72, 0.0}, {72, 0.14}, {72, 0.28}, {76, 0.42}, {79, 0.7}, {76, 0.98}, {79, 1.12}};
             // Each row is {MIDI note, start seconds}; only the note at 1.12 s lasts 0.7 s, and
             // the others last 0.2 s.
             for (const auto& b : beats) Mix(s, Glide(Freq(static_cast<int>(b[0])), Freq(static_cast<int>(b[0])), b[1] > 1.1 ? 0.7 : 0.2, 1, 0.005, 0.06), b[1]);
             Mix(s, Bell(Freq(84), 1.0, 0.5), 1.12, 0.6);
             return s;
         }},
        {"Plink", [] { return Pluck(Freq(81), 0.35, 5); }},
        {"WaterDrop", [] { Samples s = Glide(600, 1500, 0.14, 0, 0.002, 0.05); Mix(s, Glide(900, 1800, 0.1, 0, 0.002, 0.05), 0.12, 0.3); return s; }},
        {"Hello", [] { Samples s = Voice(220, 240, 0.22, 530, 1850); Mix(s, Voice(260, 300, 0.4, 500, 900), 0.2); return s; }},
        {"Harmony", [] {
             Samples s;
             for (int n : {60, 64, 67, 72}) Mix(s, Glide(Freq(n), Freq(n), 1.3, 1, 0.25, 0.5), 0.0, 0.5);
             return s;
         }},
        {"KeyClick", [] { return Noise(0.025, 0.9, 300, 11); }},
        {"piesplat", [] {
             Samples s = Noise(0.45, 0.15, 9, 21);
             Mix(s, Glide(180, 60, 0.3, 0, 0.002, 0.1), 0.0, 0.8);
             return s;
         }},
    };
    bool ok = true;
    for (auto& [name, make] : effects) {
        Samples s = make();
        Normalize(s);
        // Because && ok comes last, every file is still attempted after a failure; the result is
        // true only if all the writes succeeded.
        ok = WriteWave(folder / (std::string(name) + ".wav"), s) && ok;
    }
    return ok;
}

bool MakeSkinEffects(const std::filesystem::path& folder, const std::string& skin) {
    std::vector<std::pair<const char*, std::function<Samples()>>> effects;
    // Only "harbour" selects the harbour set; any other name, "autumn" included, gets the autumn
    // set.
    if (skin == "harbour") {
        effects = {
            {"HarbourBells", [] {
                 Samples s;
                 for (int i = 0; i < 4; ++i) Mix(s, Bell(Freq(i % 2 ? 67 : 72), 1.4, 0.6), 0.45 * i, 0.8);
                 return s;
             }},
            {"ShipBell", [] { Samples s = Bell(Freq(76), 1.2); Mix(s, Bell(Freq(76), 1.2), 0.3); return s; }},
            {"FogHorn", [] {
                 Samples s = Glide(Freq(40), Freq(39), 1.6, 2, 0.15, 0.4);
                 Mix(s, Glide(Freq(52), Freq(51), 1.6, 1, 0.15, 0.4), 0.0, 0.4);
                 return s;
             }},
            {"Gulls", [] {
                 Samples s;
                 for (int i = 0; i < 3; ++i) Mix(s, Glide(1400, 900, 0.22, 0, 0.01, 0.08), 0.26 * i, 0.7);
                 return s;
             }},
        };
    } else {
        effects = {
            {"AutumnWelcome", [] { return Arpeggio({62, 66, 69, 74, 78}, 0.16, 1.2, 0.6); }},
            {"HarpsiWin", [] {
                 Samples s;
                 const int notes[] = {67, 71, 74, 79, 83};
                 for (int i = 0; i < 5; ++i) Mix(s, Pluck(Freq(notes[i]), 0.8, static_cast<unsigned>(i + 3)), 0.09 * i);
                 return s;
             }},
            {"LeafRustle", [] { Samples s = Noise(0.18, 0.4, 25, 17); Mix(s, Noise(0.1, 0.6, 40, 18), 0.06, 0.6); return s; }},
            {"TeaCup", [] { return Bell(Freq(91), 0.6, 1.4); }},
        };
    }
    bool ok = true;
    for (auto& [name, make] : effects) {
        Samples s = make();
        Normalize(s);
        ok = WriteWave(folder / (std::string(name) + ".wav"), s) && ok;
    }
    return ok;
}
