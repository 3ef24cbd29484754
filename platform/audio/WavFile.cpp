/*
 * Writes a clip as a 44-byte header and 16-bit samples, and reads such a file back by walking its
 * chunks. The file is built or loaded whole in memory, and the little-endian helpers keep the byte
 * order independent of the machine.
 */
#include "platform/audio/WavFile.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace kv {

namespace {
void put16(std::vector<char>& b, uint16_t v) {
    b.push_back(char(v & 0xFF));
    b.push_back(char(v >> 8));
}
void put32(std::vector<char>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(char((v >> (8 * i)) & 0xFF));
}
void putTag(std::vector<char>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }
// Goes through uint8_t because char may be signed: a byte of 0xFF would otherwise spread ones over
// the higher bytes.
uint32_t get(const std::vector<char>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= uint32_t(uint8_t(b[at + i])) << (8 * i);
    return v;
}
}  // namespace

bool WavFile::write(const AudioClip& clip, const std::string& path) {
    const uint32_t dataBytes = uint32_t(clip.sampleCount() * 2);
    std::vector<char> b;
    b.reserve(44 + dataBytes);
    putTag(b, "RIFF");
    // The size leaves out the first 8 bytes: 100 samples are 200 data bytes, so 236 is stored in a
    // file of 244.
    put32(b, 36 + dataBytes);
    putTag(b, "WAVE");
    putTag(b, "fmt ");
    put32(b, 16);
    put16(b, 1);  // PCM
    put16(b, 1);  // mono
    put32(b, AudioClip::sampleRate);
    put32(b, AudioClip::sampleRate * 2);
    put16(b, 2);
    put16(b, 16);
    putTag(b, "data");
    put32(b, dataBytes);
    for (float x : clip.samples()) {
        // Full scale is 32767 both ways, and read() divides by the same number.
        const long v = std::lround(std::clamp(x, -1.0f, 1.0f) * 32767.0f);
        put16(b, uint16_t(int16_t(v)));
    }
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(b.data(), std::streamsize(b.size()));
    // False if opening or writing failed.
    return bool(f);
}

std::optional<AudioClip> WavFile::read(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return std::nullopt;
    std::vector<char> b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return std::nullopt;
    bool formatOk = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        const uint32_t size = get(b, at + 4, 4);
        const size_t body = at + 8;
        // A chunk that claims more than the file holds ends the read before its body is touched.
        if (body + size > b.size()) return std::nullopt;
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && size >= 16) {
            formatOk = get(b, body, 2) == 1 && get(b, body + 2, 2) == 1 &&
                       get(b, body + 4, 4) == uint32_t(AudioClip::sampleRate) && get(b, body + 14, 2) == 16;
        } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
            // The format must come before the data, as the samples can't be judged without it.
            if (!formatOk) return std::nullopt;
            std::vector<float> s(size / 2);
            for (size_t i = 0; i < s.size(); ++i) s[i] = float(int16_t(get(b, body + 2 * i, 2))) / 32767.0f;
            // Without a slash, npos + 1 wraps to 0 and the whole path is kept; "sounds/jump.wav"
            // gives "jump".
            std::string name = path.substr(path.find_last_of('/') + 1);
            if (auto dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
            return AudioClip(std::move(name), std::move(s));
        }
        // Chunks are padded to even length: one of 5 bytes is passed by moving on 6.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

}  // namespace kv
