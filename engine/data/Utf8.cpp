/*
 * Checks UTF-8 one sequence at a time. IsValid and Valid advance by the length SequenceAt returns
 * and take 0 as a malformed byte, where IsValid stops and Valid substitutes and goes on.
 */
#include "engine/data/Utf8.h"

namespace hb {

namespace {
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }
}  // namespace

// `at` must be below text.size(), because the lead byte is read before any length check.
size_t Utf8::SequenceAt(std::string_view text, size_t at) {
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[at + i]); };
    unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    size_t length;
    // The smallest and largest second byte that keep the sequence shortest-form, below U+10FFFF
    // and outside the surrogates.
    unsigned char low = 0x80, high = 0xBF;
    // C0 and C1 are left out: they could only begin overlong forms of ASCII.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    // Must come before the continuation bytes are read, or a sequence cut off by the end would
    // read past it.
    if (at + length > text.size()) return 0;
    if (byte(1) < low || byte(1) > high) return 0;
    for (size_t i = 2; i < length; ++i)
        if (!IsContinuation(byte(i))) return 0;
    return length;
}

bool Utf8::IsValid(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        size_t length = SequenceAt(text, at);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

std::string Utf8::Valid(std::string_view text) {
    std::string valid;
    valid.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        size_t length = SequenceAt(text, at);
        if (length == 0) {
            valid += kReplacement;
            // Skips one byte only, so E2 41 becomes U+FFFD followed by "A" and the letter
            // survives.
            ++at;
        } else {
            valid += text.substr(at, length);
            at += length;
        }
    }
    return valid;
}

}  // namespace hb
