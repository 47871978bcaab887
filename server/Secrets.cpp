/*
 * Turns bytes of OpenSSL's generator into long tokens for machines and short codes for people, and
 * hashes and compares them. A code made here and the same code typed back with other case or
 * dashes reduce to one string, so both give the same hash. Failures of OpenSSL throw instead of
 * yielding a weak value.
 */
#include "Secrets.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <stdexcept>
#include <vector>

namespace server {

namespace {

constexpr char kCodeAlphabet[] = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";
// Leaves out the terminating NUL: 31 symbols.
constexpr size_t kCodeSymbols = sizeof kCodeAlphabet - 1;
constexpr size_t kCodeLength = 8;

std::vector<unsigned char> RandomBytes(size_t n) {
    std::vector<unsigned char> out(n);
    if (RAND_bytes(out.data(), static_cast<int>(n)) != 1)
        throw std::runtime_error("the system's random generator failed");
    return out;
}

}  // namespace

// Three bytes make four characters: 12 bytes give 16, 32 give 43. The alphabet has no dot, which
// lets Authenticate split "device.token" at the first one.
std::string RandomToken(size_t bytes) {
    static const char* const kB64 =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    const std::vector<unsigned char> raw = RandomBytes(bytes);
    std::string out;
    unsigned bits = 0;
    int have = 0;
    for (unsigned char b : raw) {
        // At most 4 bits wait from before, so 12 are live; older ones are already written and the
        // mask drops them.
        bits = (bits << 8) | b;
        have += 8;
        while (have >= 6) {
            out += kB64[(bits >> (have - 6)) & 63];
            have -= 6;
        }
    }
    if (have > 0) out += kB64[(bits << (6 - have)) & 63];
    return out;
}

std::string Sha256Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("SHA-256 failed");
    static const char* const kHex = "0123456789abcdef";
    std::string out;
    for (unsigned i = 0; i < length; ++i) {
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 15];
    }
    return out;
}

bool SameSecret(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string NewTransferCode() {
    std::string code;
    while (code.size() < kCodeLength) {
        // Rejection sampling keeps every symbol equally likely.
        for (unsigned char b : RandomBytes(16)) {
            // 256 % 31 is 8, so bytes 248 to 255 are skipped; otherwise the first 8 symbols would
            // come up more often.
            if (b >= 256 - 256 % kCodeSymbols) continue;
            code += kCodeAlphabet[b % kCodeSymbols];
            if (code.size() == kCodeLength) break;
        }
    }
    return code;
}

std::string CanonicalTransferCode(const std::string& typed) {
    std::string code;
    for (char c : typed) {
        if (c == '-' || c == ' ') continue;
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (std::string_view(kCodeAlphabet).find(c) == std::string_view::npos) return "";
        code += c;
        // Stops at the ninth symbol, however long the input.
        if (code.size() > kCodeLength) return "";
    }
    return code.size() == kCodeLength ? code : "";
}

}  // namespace server
