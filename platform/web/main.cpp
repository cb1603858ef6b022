// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The program's entry in the browser: the same program, then the page learns that it ended
// (after the files it removed at exit are gone from the browser's storage too).
#include <emscripten.h>
#include <sys/stat.h>

#include <string>

#include "app/aplicatie.h"
#include "platform/core/system.h"
#include "worldfile/worldfile.h"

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

int main() {
    // The runtime starts with a mask of 0777, which makes every new file unreadable once the
    // browser's storage gives it back; files are made as on a usual desktop.
    umask(022);
    // Deviation: page-start-world
    // ?world=NAME.gvx opens that stored world, or else that sample, paused, as "d" would.
    char asked[64] = "";
    gx_js_start_world(asked, int(sizeof asked));
    std::string name = asked;
    CLume lume;
    bool have = !name.empty() && (DeschideLume(name.c_str(), lume) ||
                                  DeschideLume(("/seed/" + name).c_str(), lume));
    if (!name.empty() && !have) gx_js_start_world_missing(name.c_str());
    int status = gravix_main(have ? &lume : nullptr);
    gx::persist_saved_files();
    gx_js_ended(status);
    return status;
}
