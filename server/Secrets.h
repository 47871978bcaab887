#pragma once
// Secrets of the accounts: random tokens and ids, their hashes (the service keeps only
// those), constant-time comparison, and the short transfer codes a player types.
#include <string>

namespace server {

// `bytes` random bytes from the system's generator, as URL-safe base64 (no padding).
std::string RandomToken(size_t bytes = 32);
// SHA-256 of `text`, lowercase hex.
std::string Sha256Hex(const std::string& text);
// Equal, in time that does not depend on where they differ.
bool SameSecret(const std::string& a, const std::string& b);

// A transfer code: 8 symbols from an alphabet without look-alikes (no 0/O, 1/I/L), shown
// as "ABCD-EFGH"; about 39 bits.
std::string NewTransferCode();
// What a player typed, as the code's canonical form: upper case, the dash and spaces
// dropped; "" if it cannot be a code.
std::string CanonicalTransferCode(const std::string& typed);

}  // namespace server
