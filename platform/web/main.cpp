// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The program's entry in the browser: the same program, then the page learns that it ended
// (after the files it removed at exit are gone from the browser's storage too).
#include <emscripten.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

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

EM_JS(void, gx_js_ended, (int status), {
    if (Module.gravixEnded) Module.gravixEnded(status);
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
    mkdir("/share", 0755);
    const int link = gx_js_link_state();
    gModStabil = (link & 4) != 0;
    CLume lume;
    bool start = false;
    if ((link & 3) == 1) start = DeschideLume(kLinkFile, lume);
    if ((link & 3) != 0 && !start) gsMesajStart = N_("Fisier invalid!");
    int status = gravix_main(start ? &lume : nullptr);
    gx::persist_saved_files();
    gx_js_ended(status);
    return status;
}
