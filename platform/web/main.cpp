// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The program's entry in the browser: the same program, then the page learns that it ended
// (after the files it removed at exit are gone from the browser's storage too).
#include <emscripten.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "app/aplicatie.h"
#include "app/comenzi.h"
#include "platform/core/system.h"
#include "util/tr.h"
#include "worldfile/worldfile.h"

// The page's key strip, from the command table.
EM_JS(void, gx_js_keys, (const char* text), {
    var strip = document.getElementById('keys');
    if (strip) strip.textContent = UTF8ToString(text);
});

// The page's bar of command buttons, from the same table: one line a key, "code TAB label TAB
// words" (code as keys.h holds a key in one int).
EM_JS(void, gx_js_commands, (const char* text), {
    if (Module.gravixCommands) Module.gravixCommands(UTF8ToString(text));
});

namespace {

// Every key of the page's commands that the program reads (Esc stays off the bar: the page
// asks before it ends the program).
std::string BaraPagina() {
    std::string s;
    for (const Comanda& c : kComenzi) {
        if (!c.bPagina || !c.sScurt) continue;
        std::string taste = gx::tr(c.sTaste);
        int n = 0;
        while (n < 4 && c.iCoduri[n])
            ++n;
        for (int i = 0; i < n; ++i) {
            if (c.iCoduri[i] == keys::ESC) continue;
            // "+ - *": one key a word; otherwise the key's name.
            std::vector<std::string> cuvinte;
            for (size_t a = 0, b; a <= taste.size(); a = b + 1) {
                b = std::min(taste.find(' ', a), taste.size());
                cuvinte.push_back(taste.substr(a, b - a));
            }
            std::string eticheta = int(cuvinte.size()) == n ? cuvinte[size_t(i)] : taste;
            s += std::to_string(c.iCoduri[i]) + "\t" + eticheta + "\t" + gx::tr(c.sScurt) + "\n";
        }
    }
    return s;
}

} // namespace

EM_JS(void, gx_js_ended, (int status), {
    if (Module.gravixEnded) Module.gravixEnded(status);
});

// The world the page's address names (?world=NAME.gvx), checked by the page; "" for none.
EM_JS(void, gx_js_start_world, (char* out, int size), {
    var n = Module.gravixStartWorld ? Module.gravixStartWorld() : "";
    stringToUTF8(n || "", out, size);
});
EM_JS(void, gx_js_start_world_missing, (const char* name), {
    if (Module.gravixStartWorldMissing) Module.gravixStartWorldMissing(UTF8ToString(name));
});

// Deviation: share-links
// What the page found in its address before the program started (platform/web/share.js):
// 0 no link, 1 a link whose bytes are in kLinkFile, 2 a link that holds no world; 4 added for
// steady mode.
EM_JS(int, gx_js_link_state, (), {
    var l = Module.gravixLink;
    return l ? l.state | (l.steady ? 4 : 0) : 0;
});

namespace {

// Outside the stored folder: a link's world is stored nowhere until the user saves it.
const char kLinkFile[] = "/share/link.gvx";
const char kShareFile[] = "/share/out.gvx";

} // namespace

// The world as it is now, trails left out, for the page's "Share" button: 1 once written to
// kShareFile.
extern "C" EMSCRIPTEN_KEEPALIVE int gravix_share_write() {
    if (!apl) return 0;
    const std::string text = TextFaraTrail(*apl);
    std::ofstream f(kShareFile, std::ios::binary | std::ios::trunc);
    return f.write(text.data(), std::streamsize(text.size())) ? 1 : 0;
}

// Deviation: steady-mode
// The page's "Steady" box; the step changes at the next rate update, within a second.
extern "C" EMSCRIPTEN_KEEPALIVE void gravix_set_steady(int on) {
    gModStabil = on != 0;
    if (apl) apl->lStabilScadent = 0;
}

int main() {
    // The runtime starts with a mask of 0777, which makes every new file unreadable once the
    // browser's storage gives it back; files are made as on a usual desktop.
    umask(022);
    gx_js_keys(FasiaPagina().c_str());
    gx_js_commands(BaraPagina().c_str());
    mkdir("/share", 0755);
    const int link = gx_js_link_state();
    gModStabil = (link & 4) != 0;
    CLume lume;
    bool have = false;
    if (link & 3) {
        // A share link in the address: its world, or "Fisier invalid!" and the default one.
        have = (link & 3) == 1 && DeschideLume(kLinkFile, lume);
        if (!have) gsMesajStart = N_("Fisier invalid!");
    } else {
        // Deviation: page-start-world
        // ?world=NAME.gvx opens that stored world, or else that sample, paused, as "d" would.
        char asked[64] = "";
        gx_js_start_world(asked, int(sizeof asked));
        std::string name = asked;
        have = !name.empty() && (DeschideLume(name.c_str(), lume) ||
                                 DeschideLume(("/seed/" + name).c_str(), lume));
        if (!name.empty() && !have) gx_js_start_world_missing(name.c_str());
    }
    int status = gravix_main(have ? &lume : nullptr);
    gx::persist_saved_files();
    gx_js_ended(status);
    return status;
}
