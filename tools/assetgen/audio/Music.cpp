/*
 * Turns the written form of a track into samples: Grid converts eighth-note positions to sample
 * offsets, the parsers turn text into midi notes and chord intervals, and Loop sums rendered
 * sounds into one circular buffer. A track adds its sounds first and calls mix() last, because
 * mix() works in place on the buffers that add() fills. Malformed text throws
 * std::invalid_argument, so a typing slip stops the build of the track.
 */
#include "audio/Music.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <stdexcept>

#include "audio/Instruments.h"

namespace assetgen::audio {

// Each beat is split at `swing`: the first eighth is stretched over 0..swing, the second over
// swing..1. With swing 0.6 and 30240 samples a beat, position 3 is beat 1, r = 1, so 1.6 beats or
// sample 48384. Floor, not truncation, keeps positions before the loop start in the right beat.
long Grid::at(double eighths) const {
    double beat = std::floor(eighths / 2);
    double r = eighths - 2 * beat;  // 0 .. 2 within the beat
    double within = r < 1 ? r * swing : swing + (r - 1) * (1 - swing);
    return std::lround((beat + within) * beatSamples);
}

// Needs both ends, not just a length, since under swing an eighth on the beat lasts longer than
// one off it.
double Grid::seconds(double fromEighth, double toEighth) const {
    return static_cast<double>(at(toEighth) - at(fromEighth)) / kRate;
}

int parseNote(const std::string& name) {
    static const int semitone[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    if (name.size() < 2) throw std::invalid_argument("bad note \"" + name + "\"");
    char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    if (letter < 'a' || letter > 'g') throw std::invalid_argument("bad note \"" + name + "\"");
    int pc = semitone[letter - 'a'];
    size_t i = 1;
    // "bb4" is B flat: 11 - 1 = 10, giving 12 * 5 + 10 = 70. The pitch class isn't wrapped, so
    // "b#4" comes out as 72, the same as "c5".
    if (name[i] == '#')
        ++pc, ++i;
    else if (name[i] == 'b' && i + 1 < name.size())
        --pc, ++i;
    // Exactly one octave digit must remain. The length test comes first, so a name that ends after
    // its accidental is rejected before the digit is read.
    if (i + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[i])))
        throw std::invalid_argument("bad note \"" + name + "\"");
    int octave = name[i] - '0';
    return 12 * (octave + 1) + pc;
}

std::vector<Note> parseLine(const std::string& text, int bars, double offsetEighths) {
    std::vector<Note> out;
    std::istringstream in(text);
    std::string token;
    double pos = 0;
    while (in >> token) {
        std::string name = token;
        double length = 1;
        if (auto dash = token.find('-'); dash != std::string::npos) {
            name = token.substr(0, dash);
            length = std::stod(token.substr(dash + 1));
        }
        if (length <= 0) throw std::invalid_argument("bad length in \"" + token + "\"");
        // A rest only moves the position on. The offset shifts the onsets but not the bar count
        // checked below.
        if (name != "r") out.push_back({offsetEighths + pos, length, parseNote(name)});
        pos += length;
    }
    // An exact comparison, so lengths should be sums of binary fractions such as 0.5 or 1.5.
    if (pos != 8.0 * bars)
        throw std::invalid_argument("a line of " + std::to_string(pos) + " eighths where " +
                                    std::to_string(bars) + " bars were meant: " + text);
    return out;
}

// "Bb7" gives root 11, then (11 + 11) % 12 = 10, and the rest, "7", must match a quality in full.
// Adding 11 lowers by a semitone without going negative.
Chord parseChord(const std::string& symbol) {
    if (symbol.empty()) throw std::invalid_argument("empty chord");
    int root = parseNote(symbol.substr(0, 1) + "4") % 12;
    size_t i = 1;
    if (i < symbol.size() && symbol[i] == '#')
        root = (root + 1) % 12, ++i;
    else if (i < symbol.size() && symbol[i] == 'b')
        root = (root + 11) % 12, ++i;
    std::string quality = symbol.substr(i);
    static const std::vector<std::pair<std::string, std::vector<int>>> qualities{
        {"", {0, 4, 7}},          {"m", {0, 3, 7}},        {"7", {0, 4, 7, 10}},
        {"m7", {0, 3, 7, 10}},    {"maj7", {0, 4, 7, 11}}, {"m7b5", {0, 3, 6, 10}},
        {"mmaj7", {0, 3, 7, 11}},
    };
    for (const auto& [name, intervals] : qualities)
        if (name == quality) return {root, intervals};
    throw std::invalid_argument("unknown chord \"" + symbol + "\"");
}

// For pc 4 near 39 the candidate below is 28; that is 11 away, so 40 is returned. At a distance of
// exactly 6 the lower note wins.
int nearest(int pc, int near) {
    int n = near - ((near - pc) % 12 + 12) % 12;  // at or below `near`
    return near - n > 6 ? n + 12 : n;
}

Loop::Loop(const Grid& grid)
    : n_(grid.length()),
      left_(static_cast<size_t>(n_), 0.0),
      right_(static_cast<size_t>(n_), 0.0),
      reverb_(static_cast<size_t>(n_), 0.0),
      echo_(static_cast<size_t>(n_), 0.0) {}

void Loop::add(const Samples& sound, long at, double gain, double pan, double reverbSend,
               double echoSend) {
    auto [gl, gr] = panGains(pan);
    // Feel can push an onset before sample 0; the second modulo wraps it to the end of the loop.
    long start = ((at % n_) + n_) % n_;
    for (size_t i = 0; i < sound.size(); ++i) {
        size_t k = static_cast<size_t>((start + static_cast<long>(i)) % n_);
        double v = gain * sound[i];
        left_[k] += gl * v;
        right_[k] += gr * v;
        // The sends are mono and taken before panning, so `pan` moves only the dry sound.
        reverb_[k] += reverbSend * v;
        echo_[k] += echoSend * v;
    }
}

// Call once, after the last add(): the wet signals and the final gain are written into the same
// buffers.
Stereo Loop::mix(double reverbWet, double roomSize, double echoSeconds, double echoFeedback,
                 double peakDb) {
    const size_t n = static_cast<size_t>(n_);
    // Echo first (its repeats go to the reverb too), each run round the loop
    // twice and kept from the second pass.
    if (echoSeconds > 0) {
        Samples line(static_cast<size_t>(std::max(1, samplesFor(echoSeconds))), 0.0);
        size_t w = 0;
        OnePole dark;
        dark.set(3000);
        Samples wet(n, 0.0);
        for (int pass = 0; pass < 2; ++pass)
            for (size_t i = 0; i < n; ++i) {
                // Reading before writing makes the delay one full line length. The lowpass sits in
                // the feedback, so each further repeat is duller than the one before.
                double out = line[w];
                line[w] = echo_[i] + dark.lowpass(out) * echoFeedback;
                if (++w == line.size()) w = 0;
                if (pass == 1) wet[i] = out;
            }
        for (size_t i = 0; i < n; ++i) {
            left_[i] += 0.8 * wet[i];
            right_[i] += 0.8 * wet[i];
            reverb_[i] += 0.5 * wet[i];
        }
    }
    Reverb room(roomSize, 0.4);
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < n; ++i) {
            // The first pass only fills the room with the loop's tail, and its output is dropped.
            // This has to follow the echo, which has just added to reverb_.
            auto [l, r] = room.run(reverb_[i]);
            if (pass == 1) {
                left_[i] += reverbWet * l;
                right_[i] += reverbWet * r;
            }
        }
    double p = std::max(peak(left_), peak(right_));
    if (p <= 0) throw std::logic_error("silent music");
    // One gain for both channels keeps the stereo balance; the check above keeps a silent mix from
    // dividing by zero.
    double gain = dbToGain(peakDb) / p;
    for (size_t i = 0; i < n; ++i) {
        left_[i] *= gain;
        right_[i] *= gain;
    }
    return {left_, right_};
}

}  // namespace assetgen::audio
