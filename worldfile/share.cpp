// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// Deviation: share-links
#include "worldfile/share.h"

#include <zlib.h>

#include <cstring>

#include "worldfile/worldfile.h"

namespace share {

namespace {

// Turns a world's text into a link fragment and back. Going out, fragment packs the text with
// Deflate, spells the bytes with base64url and puts the marker in front. Coming in, decode finds
// that marker, splits the data from the parameters, then runs from_base64url and Inflate, each of
// which can refuse the link. No state is kept between calls, and the result is text that nothing
// here parses as a world.
const char kAlfabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
const char kVersiune[] = "#w1=";

int Valoare(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-') return 62;
    if (c == '_') return 63;
    return -1;
}

bool Deflate(const std::string& in, std::string& out) {
    z_stream z{};
    // Negative window bits mean raw DEFLATE, with no zlib header or checksum; Inflate must pass
    // the same -15.
    if (deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return false;
    // deflateBound gives the worst-case size, so the single Z_FINISH call below can end the
    // stream; the string is then cut to what was written.
    out.resize(deflateBound(&z, uLong(in.size())));
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = uInt(in.size());
    z.next_out = reinterpret_cast<Bytef*>(&out[0]);
    z.avail_out = uInt(out.size());
    const int rc = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return rc == Z_STREAM_END;
}

// One whole raw DEFLATE stream, nothing after it, at most `max` bytes out.
bool Inflate(const std::string& in, std::string& out, size_t max, std::string& why) {
    z_stream z{};
    if (inflateInit2(&z, -15) != Z_OK) {
        why = "no memory to inflate";
        return false;
    }
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = uInt(in.size());
    out.clear();
    char buf[65536];
    int rc = Z_OK;
    while (rc == Z_OK) {
        z.next_out = reinterpret_cast<Bytef*>(buf);
        z.avail_out = sizeof buf;
        rc = inflate(&z, Z_NO_FLUSH);
        const size_t n = sizeof buf - z.avail_out;
        // Checked before the append, so out never grows past max however far the data expands;
        // exactly max bytes still pass.
        if (out.size() + n > max) {
            why = "it inflates past the largest world";
            inflateEnd(&z);
            return false;
        }
        out.append(buf, n);
        if (rc == Z_BUF_ERROR && z.avail_in == 0) break; // the data ended before the stream did
    }
    // Input left over after the stream's end is refused too, so nothing can trail the world
    // unnoticed.
    const bool whole = rc == Z_STREAM_END && z.avail_in == 0;
    inflateEnd(&z);
    if (!whole) why = rc == Z_STREAM_END ? "data after the world" : "its data is not a whole world";
    return whole;
}

} // namespace

std::string base64url(const std::string& bytes) {
    std::string s;
    s.reserve((bytes.size() * 4 + 2) / 3);
    size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        // The cast to uint8_t keeps a negative char from spreading its sign over the other bytes.
        const unsigned v = unsigned(uint8_t(bytes[i])) << 16 |
                           unsigned(uint8_t(bytes[i + 1])) << 8 | unsigned(uint8_t(bytes[i + 2]));
        for (int k = 18; k >= 0; k -= 6)
            s += kAlfabet[(v >> k) & 63];
    }
    // One byte left gives two characters, two give three: "A" (0x41) becomes "QQ", its last four
    // bits zero.
    const size_t rest = bytes.size() - i;
    if (rest) {
        unsigned v = unsigned(uint8_t(bytes[i])) << 16;
        if (rest == 2) v |= unsigned(uint8_t(bytes[i + 1])) << 8;
        s += kAlfabet[(v >> 18) & 63];
        s += kAlfabet[(v >> 12) & 63];
        if (rest == 2) s += kAlfabet[(v >> 6) & 63];
    }
    return s;
}

bool from_base64url(const std::string& s, std::string& bytes) {
    // A lone last character carries 6 bits, too few for a byte.
    if (s.size() % 4 == 1) return false;
    bytes.clear();
    bytes.reserve(s.size() * 3 / 4);
    unsigned v = 0;
    int biti = 0;
    for (char c : s) {
        const int x = Valoare(c);
        if (x < 0) return false;
        // At most 12 bits are pending here, so the mask drops only bits already written out.
        v = (v << 6 | unsigned(x)) & 0xFFFFFF;
        biti += 6;
        if (biti >= 8) {
            biti -= 8;
            bytes += char((v >> biti) & 0xFF);
        }
    }
    // The bits left over are padding: zero in every encoding.
    return (v & ((1u << biti) - 1)) == 0;
}

std::string fragment(const std::string& text, bool steady) {
    std::string z;
    if (!Deflate(text, z)) return std::string();
    return kVersiune + base64url(z) + (steady ? "&s=1" : "");
}

bool is_link(const std::string& arg) {
    return arg.find(kVersiune) != std::string::npos;
}

// On failure, steady may already be set and text may hold part of the output; use them only when
// this returns true.
bool decode(const std::string& link, std::string& text, bool& steady, std::string& why) {
    steady = false;
    if (link.size() > kLinkMax) {
        why = "the link is " + std::to_string(link.size()) + " characters, more than " +
              std::to_string(kLinkMax);
        return false;
    }
    const size_t at = link.find(kVersiune);
    if (at == std::string::npos) {
        why = "no world in it (no #w1=)";
        return false;
    }
    // The data, then parameters after '&': s=1 is steady mode; others are for later versions.
    const std::string rest = link.substr(at + std::strlen(kVersiune));
    const size_t amp = rest.find('&');
    const std::string data = rest.substr(0, amp);
    // For "AAAA&s=1", amp is 4 and next is npos, so param runs to the end: "s=1". Without '&' the
    // loop is skipped.
    for (size_t p = amp; p != std::string::npos;) {
        const size_t next = rest.find('&', p + 1);
        const std::string param =
            rest.substr(p + 1, next == std::string::npos ? next : next - p - 1);
        if (param == "s=1") steady = true;
        p = next;
    }
    std::string z;
    if (!from_base64url(data, z)) {
        why = "its data is not base64url";
        return false;
    }
    return Inflate(z, text, kLumeMaxOcteti, why);
}

} // namespace share
