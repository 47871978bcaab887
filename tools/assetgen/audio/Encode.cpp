/*
 * Rendered sound goes through here in stages: floating-point channels become one interleaved run
 * of 16-bit samples, that run gets a WAV header, and for MP3 the WAV goes to disk for the external
 * `lame` program to convert. The result is read back, so callers deal only in byte vectors.
 * Failures surface as exceptions, and the temporary folder is removed as the stack unwinds as well
 * as on success.
 */
#include "audio/Encode.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

extern char** environ;

namespace assetgen::audio {

namespace fs = std::filesystem;

namespace {

// Low byte first, as RIFF requires on every host: 0x1234 is stored as 34 12. Bits above the lowest
// 16 are dropped.
void put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v & 0xFF));
    b.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

void put32(std::vector<uint8_t>& b, uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

void putTag(std::vector<uint8_t>& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}

// A folder only this process can use, removed with everything in it.
class PrivateDir {
  public:
    PrivateDir() {
        std::string templ = (fs::temp_directory_path() / "assetgen-audio-XXXXXX").string();
        // mkdtemp fills in the XXXXXX inside the string itself, so templ must be writable and is
        // stored only afterwards.
        if (!mkdtemp(templ.data()))
            throw std::runtime_error(std::string("cannot make a temporary folder: ") +
                                     std::strerror(errno));
        path_ = templ;  // mkdtemp makes it 0700
    }
    ~PrivateDir() {
        // The error_code overload reports failure without a filesystem exception, which matters
        // because this may run while another exception is unwinding.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    // A copy would delete the folder while the other object still used it.
    PrivateDir(const PrivateDir&) = delete;
    PrivateDir& operator=(const PrivateDir&) = delete;
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

void writeBytes(const fs::path& p, const std::vector<uint8_t>& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + p.string());
}

std::vector<uint8_t> readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + p.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs a program found on PATH with exactly these arguments (no shell) and
// returns its exit status.
int run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    // These pointers borrow from args, which must stay unchanged until the spawn returns. The list
    // has to end in a null pointer.
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp returns the error number directly, hence strerror(err) and not errno.
    int err = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
    if (err != 0)
        throw std::runtime_error("cannot run " + args[0] + ": " + std::strerror(err) +
                                 " (install the lame package: scripts/install-deps.sh)");
    int status = 0;
    // A signal can interrupt the wait while the child is still running, so EINTR means wait again.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) throw std::runtime_error("lost track of " + args[0]);
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    // Death by a signal becomes 128 plus its number, as shells report it: signal 9 gives 137,
    // never mistaken for success.
    return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

}  // namespace

std::vector<int16_t> toPcm16(const std::vector<const Samples*>& channels) {
    if (channels.empty()) throw std::invalid_argument("no channels");
    const size_t n = channels[0]->size();
    // The interleaving loop below uses one index for every channel, so equal lengths are a
    // precondition.
    for (const Samples* c : channels)
        if (c->size() != n) throw std::invalid_argument("channels of different lengths");
    std::vector<int16_t> out;
    out.reserve(n * channels.size());
    for (size_t i = 0; i < n; ++i)
        for (const Samples* c : channels) {
            // 1.0 maps to 32767 and -1.0 to -32767. Clamping has to come before the cast, since
            // converting an out-of-range double to int16_t is undefined.
            double v = std::round((*c)[i] * 32767);
            if (v > 32767) v = 32767;
            if (v < -32768) v = -32768;
            out.push_back(static_cast<int16_t>(v));
        }
    return out;
}

std::vector<uint8_t> encodeWav(const std::vector<int16_t>& interleaved, int channels, int rate) {
    const uint32_t dataBytes = static_cast<uint32_t>(interleaved.size() * 2);
    std::vector<uint8_t> b;
    b.reserve(44 + dataBytes);
    putTag(b, "RIFF");
    // This size leaves out the first 8 bytes, the tag and the field itself: 44 - 8 = 36, plus the
    // samples.
    put32(b, 36 + dataBytes);
    putTag(b, "WAVE");
    putTag(b, "fmt ");
    put32(b, 16);
    put16(b, 1);  // PCM
    put16(b, static_cast<uint32_t>(channels));
    put32(b, static_cast<uint32_t>(rate));
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
    put32(b, static_cast<uint32_t>(rate * channels * 2));
    put16(b, static_cast<uint32_t>(channels * 2));
    put16(b, 16);
    putTag(b, "data");
    put32(b, dataBytes);
    for (int16_t s : interleaved) put16(b, static_cast<uint16_t>(s));
    return b;
}

std::vector<uint8_t> encodeMp3(const std::vector<int16_t>& interleaved, int channels, int rate,
                               int kbps) {
    if (channels != 1 && channels != 2)
        throw std::invalid_argument("MP3 needs one or two channels");
    PrivateDir dir;
    const fs::path in = dir.path() / "in.wav", out = dir.path() / "out.mp3";
    writeBytes(in, encodeWav(interleaved, channels, rate));
    // Constant bit rate, fixed quality and sample rate, no replay-gain
    // analysis and no ID3 tags: the same input gives the same bytes.
    char khz[16];
    // The argument is in kilohertz, and %g drops trailing zeros: 44100 becomes "44.1", 48000
    // becomes "48".
    std::snprintf(khz, sizeof khz, "%g", rate / 1000.0);
    int status =
        run({"lame", "--quiet", "--noreplaygain", "--cbr", "-b", std::to_string(kbps), "-q", "2",
             "-m", channels == 1 ? "m" : "j", "--resample", khz, in.string(), out.string()});
    if (status != 0)
        throw std::runtime_error("lame failed (exit status " + std::to_string(status) + ")");
    // The returned vector is filled before dir is destroyed, so the file still exists while it is
    // read.
    return readBytes(out);
}

}  // namespace assetgen::audio
