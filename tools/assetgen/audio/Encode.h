// Turning rendered sound into the files the game reads: 16-bit PCM WAV, and
// MP3 through the `lame` encoder.
#pragma once

#include <cstdint>
#include <vector>

#include "audio/Dsp.h"

namespace assetgen::audio {

// Interleaved 16-bit samples, rounded to nearest; values past full scale
// are a bug upstream (finish() normalises below it) and are clamped.
std::vector<int16_t> toPcm16(const std::vector<const Samples*>& channels);

// A canonical 44-byte-header RIFF/WAVE file.
std::vector<uint8_t> encodeWav(const std::vector<int16_t>& interleaved, int channels, int rate);

// MP3 at a constant bit rate, with the LAME tag that tells decoders how many
// samples of encoder delay and padding to drop, so the decoded sound is
// exactly as long as the input and a looped track has no gap. Runs `lame`
// from PATH with a fixed argument list on files in a private temporary
// folder (removed afterwards). Throws with a plain message on any failure.
std::vector<uint8_t> encodeMp3(const std::vector<int16_t>& interleaved, int channels, int rate,
                               int kbps);

}  // namespace assetgen::audio
