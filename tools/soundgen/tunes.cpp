// The jukebox's tunes: our own arrangements of public-domain melodies (folk
// songs, a hymn, a classical theme), written as standard MIDI files.
// A voice is "note:eighths" tokens ("C5:2", "F#4:1", "R:4" a rest); "|" marks bars.
#include "soundgen.h"

#include <fstream>
#include <sstream>

namespace {

// The header division is 2 × 240 = 480 ticks per quarter note, so a token length of 2 eighths
// becomes 480 ticks.
constexpr int kTicksPerEighth = 240;

// One voice becomes one track on its own channel. Every note gets velocity and is shifted by
// transpose. startEighths is silence before the first note, and repeats plays the string that many
// times back to back.
struct Voice {
    const char* notes;
    int program;    // General MIDI instrument
    int velocity;
    int transpose;  // semitones
    int startEighths = 0;
    int repeats = 1;
};

// file is joined to the output folder, and tempo becomes microseconds per quarter in the tempo
// track. The voices take channels 0, 1, 2… in order.
struct Tune {
    const char* file;
    int tempo;  // quarter notes per minute
    std::vector<Voice> voices;
};

// The letter gives the semitone above C, and a following # or b moves it one step. One octave
// digit (4 if absent) places it with C4 = 60: "F#4" is 12 × 5 + 6 = 66. Anything not starting A–G,
// such as "R", returns -1 and is played as a rest.
int NoteNumber(const std::string& name) {
    static const int base[] = {9, 11, 0, 2, 4, 5, 7};  // A..G
    if (name.empty() || name[0] < 'A' || name[0] > 'G') return -1;
    int n = base[name[0] - 'A'];
    size_t i = 1;
    if (i < name.size() && name[i] == '#') { ++n; ++i; }
    else if (i < name.size() && name[i] == 'b') { --n; ++i; }
    int octave = i < name.size() ? name[i] - '0' : 4;
    return 12 * (octave + 1) + n;
}

void VarLen(std::string& out, uint32_t v) {
    char bytes[5];
    int n = 0;
    // Writes a MIDI variable-length number: seven bits per byte, most significant group first,
    // with 0x80 set on every byte but the last. The groups are gathered low first and emitted in
    // reverse, so 480 = 3 × 128 + 96 becomes 0x83 0x60.
    bytes[n++] = static_cast<char>(v & 0x7f);
    while (v >>= 7) bytes[n++] = static_cast<char>((v & 0x7f) | 0x80);
    while (n) out += bytes[--n];
}

std::string Track(const std::string& events) {
    std::string t = "MTrk";
    uint32_t len = static_cast<uint32_t>(events.size());
    for (int s = 24; s >= 0; s -= 8) t += static_cast<char>((len >> s) & 255);
    return t + events;
}

// Emits a program change at time 0, then a note-on/note-off pair for each note. wait carries the
// delta before the next event: the start offset, any rests, and the gap left by the previous
// shortened note. It runs on across repeats, so they join without a gap.
std::string VoiceTrack(const Voice& v, int channel) {
    std::string ev;
    VarLen(ev, 0);
    ev += static_cast<char>(0xC0 | channel);
    ev += static_cast<char>(v.program);
    uint32_t wait = static_cast<uint32_t>(v.startEighths * kTicksPerEighth);
    for (int r = 0; r < v.repeats; ++r) {
        std::istringstream in(v.notes);
        std::string tok;
        while (in >> tok) {
            // Bar marks and tokens without a colon are ignored, so bar lengths are never checked.
            if (tok == "|") continue;
            size_t colon = tok.find(':');
            if (colon == std::string::npos) continue;
            const uint32_t ticks = static_cast<uint32_t>(std::stoi(tok.substr(colon + 1)) * kTicksPerEighth);
            const int note = NoteNumber(tok.substr(0, colon));
            if (note < 0) {
                wait += ticks;
                continue;
            }
            // The transposed number is written as one data byte, so it must stay within MIDI's
            // 0–127.
            const int n = note + v.transpose;
            // Notes are held a little short of their length so repeated notes stay clear.
            const uint32_t held = ticks - ticks / 8;
            VarLen(ev, wait);
            ev += static_cast<char>(0x90 | channel);
            ev += static_cast<char>(n);
            ev += static_cast<char>(v.velocity);
            VarLen(ev, held);
            ev += static_cast<char>(0x80 | channel);
            ev += static_cast<char>(n);
            ev += static_cast<char>(0);
            // A quarter note (480 ticks) sounds for 420 ticks and leaves 60, which are added to
            // the next event's delta.
            wait = ticks - held;
        }
    }
    // End-of-track follows any pending wait plus 960 ticks (two quarters) of trailing silence. The
    // meta event's zero length byte is appended on its own because appending a literal stops at a
    // NUL.
    VarLen(ev, wait + kTicksPerEighth * 4);
    ev += "\xFF\x2F";
    ev += '\0';
    return Track(ev);
}

// Builds a format-1 file: a 6-byte MThd header, then a track holding only the tempo, then one
// track per voice. The result is the stream state after writing, so a file that cannot be opened
// gives false.
bool WriteTune(const std::filesystem::path& file, const Tune& tune) {
    std::string midi = "MThd";
    const int tracks = static_cast<int>(tune.voices.size()) + 1;
    // The explicit length 6 is needed because these bytes (header length 6, format 1) contain
    // NULs.
    midi += std::string("\0\0\0\6\0\1", 6);
    midi += static_cast<char>(tracks >> 8);
    midi += static_cast<char>(tracks & 255);
    midi += static_cast<char>((kTicksPerEighth * 2) >> 8);
    midi += static_cast<char>((kTicksPerEighth * 2) & 255);
    std::string tempo;
    VarLen(tempo, 0);
    // The tempo is microseconds per quarter in three big-endian bytes: 120 gives 500000
    // (0x07A120), and 112 gives 535714 after integer division.
    const uint32_t usPerQuarter = 60000000u / static_cast<uint32_t>(tune.tempo);
    tempo += "\xFF\x51\x03";
    tempo += static_cast<char>((usPerQuarter >> 16) & 255);
    tempo += static_cast<char>((usPerQuarter >> 8) & 255);
    tempo += static_cast<char>(usPerQuarter & 255);
    VarLen(tempo, 0);
    tempo += "\xFF\x2F";
    tempo += '\0';
    midi += Track(tempo);
    int channel = 0;
    for (const Voice& v : tune.voices) midi += VoiceTrack(v, channel++);
    std::ofstream out(file, std::ios::binary);
    out.write(midi.data(), static_cast<std::streamsize>(midi.size()));
    return static_cast<bool>(out);
}

const char* const kOde =
    "E5:2 E5:2 F5:2 G5:2 | G5:2 F5:2 E5:2 D5:2 | C5:2 C5:2 D5:2 E5:2 | E5:3 D5:1 D5:4 |"
    "E5:2 E5:2 F5:2 G5:2 | G5:2 F5:2 E5:2 D5:2 | C5:2 C5:2 D5:2 E5:2 | D5:3 C5:1 C5:4 |"
    "D5:2 D5:2 E5:2 C5:2 | D5:2 E5:1 F5:1 E5:2 C5:2 | D5:2 E5:1 F5:1 E5:2 D5:2 | C5:2 D5:2 G4:4 |"
    "E5:2 E5:2 F5:2 G5:2 | G5:2 F5:2 E5:2 D5:2 | C5:2 C5:2 D5:2 E5:2 | D5:3 C5:1 C5:4";
// Each bass group spans 32 eighths, four melody bars, so the four groups total 128 eighths, like
// the melody's sixteen 8-eighth bars.
const char* const kOdeBass =
    "C3:8 G2:8 C3:8 G2:4 G2:4 | C3:8 G2:8 C3:8 G2:4 C3:4 | G2:4 C3:4 G2:4 C3:4 G2:8 C3:4 G2:4 |"
    "C3:8 G2:8 C3:8 G2:4 C3:4";

const char* const kJacques =
    "C5:2 D5:2 E5:2 C5:2 | C5:2 D5:2 E5:2 C5:2 | E5:2 F5:2 G5:4 | E5:2 F5:2 G5:4 |"
    "G5:1 A5:1 G5:1 F5:1 E5:2 C5:2 | G5:1 A5:1 G5:1 F5:1 E5:2 C5:2 | C5:2 G4:2 C5:4 | C5:2 G4:2 C5:4";

const char* const kTwinkle =
    "C5:2 C5:2 G5:2 G5:2 A5:2 A5:2 G5:4 | F5:2 F5:2 E5:2 E5:2 D5:2 D5:2 C5:4 |"
    "G5:2 G5:2 F5:2 F5:2 E5:2 E5:2 D5:4 | G5:2 G5:2 F5:2 F5:2 E5:2 E5:2 D5:4 |"
    "C5:2 C5:2 G5:2 G5:2 A5:2 A5:2 G5:4 | F5:2 F5:2 E5:2 E5:2 D5:2 D5:2 C5:4";
// Both Twinkle voices total 96 eighths in six 16-eighth phrases, so their repeats stay in step.
const char* const kTwinkleBass =
    "C3:8 F2:4 C3:4 | F2:4 C3:4 G2:4 C3:4 | C3:4 G2:4 C3:4 G2:4 | C3:4 G2:4 C3:4 G2:4 |"
    "C3:8 F2:4 C3:4 | F2:4 C3:4 G2:4 C3:4";

const char* const kGrace =
    "G4:2 | C5:4 E5:1 C5:1 | E5:4 D5:2 | C5:4 A4:2 | G4:4 G4:2 | C5:4 E5:1 C5:1 | E5:4 D5:1 E5:1 | G5:6 |"
    "G5:4 E5:1 G5:1 | G5:4 E5:1 C5:1 | E5:4 D5:2 | C5:4 A4:2 | G4:4 G4:2 | C5:4 E5:1 C5:1 | E5:4 D5:2 |"
    "C5:6 | C5:4";
// Both Grace voices run 2 + 96 + 4 = 102 eighths. The opening R:2 matches the melody's pickup, and
// each bar is six eighths.
const char* const kGraceBass =
    "R:2 | C3:6 | C3:6 | F2:6 | C3:6 | C3:6 | G2:6 | G2:6 | C3:6 | C3:6 | G2:6 | F2:6 | C3:6 | C3:6 | G2:6 |"
    "C3:6 | C3:4";

const char* const kGreensleeves =
    "A4:2 | C5:4 D5:2 | E5:3 F5:1 E5:2 | D5:4 B4:2 | G4:3 A4:1 B4:2 | C5:4 A4:2 | A4:3 G#4:1 A4:2 |"
    "B4:4 G#4:2 | E4:4 A4:2 | C5:4 D5:2 | E5:3 F5:1 E5:2 | D5:4 B4:2 | G4:3 A4:1 B4:2 | C5:3 B4:1 A4:2 |"
    "G#4:3 F#4:1 G#4:2 | A4:6 |"
    "G5:6 | G5:3 F#5:1 E5:2 | D5:4 B4:2 | G4:3 A4:1 B4:2 | C5:4 A4:2 | A4:3 G#4:1 A4:2 | B4:4 G#4:2 | E4:6 |"
    "G5:6 | G5:3 F#5:1 E5:2 | D5:4 B4:2 | G4:3 A4:1 B4:2 | C5:3 B4:1 A4:2 | G#4:3 F#4:1 G#4:2 | A4:6 | A4:4";
const char* const kGreensleevesBass =
    "R:2 | A2:6 | C3:6 | G2:6 | E2:6 | A2:6 | A2:6 | E2:6 | E2:6 | A2:6 | C3:6 | G2:6 | E2:6 | A2:6 | E2:6 | A2:6 |"
    "C3:6 | C3:6 | G2:6 | E2:6 | A2:6 | A2:6 | E2:6 | E2:6 | C3:6 | C3:6 | G2:6 | E2:6 | A2:6 | E2:6 | A2:6 | A2:4";

}  // namespace

bool MakeTunes(const std::filesystem::path& folder) {
    // Voice initialisers read {notes, program, velocity, transpose, startEighths, repeats}, and
    // the last two default to 0 and 1. The second Ode voice doubles the tune an octave down and
    // quieter.
    const std::vector<Tune> tunes = {
        {"OdeToJoy.mid", 112, {{kOde, 0, 92, 0}, {kOde, 48, 52, -12, 0, 1}, {kOdeBass, 32, 80, 0}}},
        // A round: four voices, each entering two bars after the last.
        {"FrereJacques.mid", 120,
         {{kJacques, 10, 90, 0, 0, 3}, {kJacques, 73, 80, 0, 16, 3}, {kJacques, 71, 78, -12, 32, 3},
          {kJacques, 70, 76, -24, 48, 3}}},
        {"Twinkle.mid", 100, {{kTwinkle, 8, 95, 0, 0, 2}, {kTwinkleBass, 0, 70, 12, 0, 2}}},
        {"AmazingGrace.mid", 80, {{kGrace, 73, 96, 0, 0, 2}, {kGraceBass, 48, 60, 12, 0, 2}, {kGraceBass, 32, 75, 0, 0, 2}}},
        {"Greensleeves.mid", 96, {{kGreensleeves, 24, 96, 0, 0, 2}, {kGreensleevesBass, 24, 70, 12, 0, 2}, {kGreensleeves, 73, 50, 12, 0, 2}}},
    };
    bool ok = true;
    for (const Tune& t : tunes) ok = WriteTune(folder / t.file, t) && ok;
    return ok;
}

namespace {

// The "Parlour Tunes" music plug-in: three more public-domain pieces.
const char* const kSailor =
    "A4:2 A4:1 A4:1 A4:2 A4:1 A4:1 | A4:2 D4:2 F4:2 A4:2 | G4:2 G4:1 G4:1 G4:2 G4:1 G4:1 | G4:2 C4:2 E4:2 G4:2 |"
    "A4:2 A4:1 A4:1 A4:2 A4:1 A4:1 | A4:2 B4:2 C5:2 D5:2 | C5:2 A4:2 G4:2 E4:2 | D4:4 D4:4 |"
    "A4:4 A4:4 | A4:2 D4:2 F4:2 A4:2 | G4:4 G4:4 | G4:2 C4:2 E4:2 G4:2 | A4:4 A4:4 | A4:2 B4:2 C5:2 D5:2 |"
    "C5:2 A4:2 G4:2 E4:2 | D4:4 D4:4";
const char* const kSailorBass =
    "D3:4 A2:4 | D3:4 A2:4 | C3:4 G2:4 | C3:4 G2:4 | D3:4 A2:4 | D3:4 A2:4 | C3:4 G2:4 | D3:4 D3:4 |"
    "D3:4 A2:4 | D3:4 A2:4 | C3:4 G2:4 | C3:4 G2:4 | D3:4 A2:4 | D3:4 A2:4 | C3:4 G2:4 | D3:4 D3:4";

const char* const kScarborough =
    "D4:4 D4:2 | A4:4 A4:2 | E4:3 F4:1 E4:2 | D4:6 | R:2 A4:2 C5:2 | D5:4 C5:2 | A4:2 B4:2 G4:2 | A4:6 |"
    "R:4 D5:2 | D5:4 D5:2 | C5:4 A4:2 | A4:2 G4:2 F4:2 | E4:2 C4:4 | D4:4 A4:2 | G4:4 F4:2 | E4:2 D4:2 C4:2 | D4:6";
const char* const kScarboroughBass =
    "D3:6 | D3:6 | C3:6 | D3:6 | F2:6 | D3:6 | G2:6 | A2:6 | D3:6 | D3:6 | F2:6 | F2:6 | C3:6 | D3:6 | C3:6 | C3:6 | D3:6";

const char* const kMinuet =
    "D5:2 G4:1 A4:1 B4:1 C5:1 | D5:2 G4:2 G4:2 | E5:2 C5:1 D5:1 E5:1 F#5:1 | G5:2 G4:2 G4:2 |"
    "C5:2 D5:1 C5:1 B4:1 A4:1 | B4:2 C5:1 B4:1 A4:1 G4:1 | F#4:2 G4:1 A4:1 B4:1 G4:1 | A4:6 |"
    "D5:2 G4:1 A4:1 B4:1 C5:1 | D5:2 G4:2 G4:2 | E5:2 C5:1 D5:1 E5:1 F#5:1 | G5:2 G4:2 G4:2 |"
    "C5:2 D5:1 C5:1 B4:1 A4:1 | B4:2 C5:1 B4:1 A4:1 G4:1 | A4:2 B4:1 A4:1 G4:1 F#4:1 | G4:6";
// Both minuet voices have sixteen six-eighth bars, so their two repeats stay aligned.
const char* const kMinuetBass =
    "G3:4 A3:2 | B3:6 | C4:6 | B3:6 | A3:6 | G3:6 | D3:6 | D3:2 E3:2 F#3:2 |"
    "G3:4 A3:2 | B3:6 | C4:6 | B3:6 | A3:6 | G3:6 | D3:4 D3:2 | G2:6";

}  // namespace

bool MakeCatalogueTunes(const std::filesystem::path& folder) {
    // Written the same way as MakeTunes: each file is attempted even after an earlier one fails.
    const std::vector<Tune> tunes = {
        {"DrunkenSailor.mid", 132, {{kSailor, 21, 92, 0, 0, 2}, {kSailorBass, 32, 78, 0, 0, 2}}},
        {"ScarboroughFair.mid", 84, {{kScarborough, 73, 92, 0, 0, 2}, {kScarboroughBass, 24, 70, 12, 0, 2}}},
        {"MinuetInG.mid", 104, {{kMinuet, 6, 90, 0, 0, 2}, {kMinuetBass, 6, 70, 0, 0, 2}}},
    };
    bool ok = true;
    for (const Tune& t : tunes) ok = WriteTune(folder / t.file, t) && ok;
    return ok;
}
