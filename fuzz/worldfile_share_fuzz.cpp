// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// Share links over arbitrary bytes: the decoder and then the world reader, as "gravix LINK"
// runs them. The first byte chooses what the rest is: 0, the link's text as typed; otherwise
// the raw DEFLATE data, put into a link as the program makes them, so that the fuzzer reaches
// the inflater and the reader behind it. Whatever the input, the decoder answers (a text and
// true, or a reason and false), never more than the largest world; a world it yields, shared
// again, decodes to the same text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/scripted.h"
#include "worldfile/share.h"
#include "worldfile/worldfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static bool once = [] {
        script::reset();
        return true;
    }();
    (void)once;
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string link = data[0] == 0 ? rest : "#w1=" + share::base64url(rest) + "&s=1";
    std::string text, why;
    bool steady = false;
    if (!share::decode(link, text, steady, why)) {
        if (why.empty()) std::abort();
        return 0;
    }
    if (text.size() > kLumeMaxOcteti) std::abort();
    CLume l;
    if (!DeschideText(text, l)) return 0;
    // A world read from a link travels on: its link holds the same world.
    const std::string again = TextFaraTrail(l), link2 = share::fragment(again, steady);
    std::string text2;
    bool steady2 = false;
    if (!share::decode(link2, text2, steady2, why) || text2 != again || steady2 != steady)
        std::abort();
    return 0;
}
