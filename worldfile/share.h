// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// Deviation: share-links
// A world in a link (docs/share-links.md): the page's address, then the fragment
//   #w1=DATA[&s=1]
// where DATA is base64url without padding of the raw DEFLATE of the world file's exact bytes
// (as TextFaraTrail writes them: trails left out) and s=1 asks for steady mode. The fragment
// never reaches a server. Compression is zlib's; the browser makes the same links with its own
// CompressionStream("deflate-raw").
#pragma once
#include <cstddef>
#include <string>

namespace share {

// A longer link is refused when it is made and when it is opened. It also bounds what a link
// can inflate to (DEFLATE packs at most 1032 bytes into one), some 25 MB.
constexpr size_t kLinkMax = 32000;

// "#w1=" and the data for the world's text, then "&s=1" when steady.
std::string fragment(const std::string& text, bool steady);

// Whether a command-line word is meant as a link: it holds "#w1=".
bool is_link(const std::string& arg);

// A link (an address with the fragment, or the fragment alone) to the world's text and its
// steady flag. False, with the reason, for a link longer than kLinkMax, without "#w1=", whose
// data is not base64url or not one whole raw DEFLATE stream, or that inflates past the largest
// world file (kLumeMaxOcteti). Whether the text is a world is the reader's to say.
bool decode(const std::string& link, std::string& text, bool& steady, std::string& why);

// base64url without padding, both ways; decoding fails on any other character or a length
// that no encoding has.
std::string base64url(const std::string& bytes);
bool from_base64url(const std::string& s, std::string& bytes);

} // namespace share
