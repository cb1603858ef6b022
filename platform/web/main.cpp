// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The program's entry in the browser: the same program, then the page learns that it ended
// (after the files it removed at exit are gone from the browser's storage too).
#include <emscripten.h>
#include <sys/stat.h>

#include "app/aplicatie.h"
#include "app/comenzi.h"
#include "platform/core/system.h"

// The page's key strip, from the command table.
EM_JS(void, gx_js_keys, (const char* text), {
    var strip = document.getElementById('keys');
    if (strip) strip.textContent = UTF8ToString(text);
});

EM_JS(void, gx_js_ended, (int status), {
    if (Module.gravixEnded) Module.gravixEnded(status);
});

int main() {
    // The runtime starts with a mask of 0777, which makes every new file unreadable once the
    // browser's storage gives it back; files are made as on a usual desktop.
    umask(022);
    gx_js_keys(FasiaPagina().c_str());
    int status = gravix_main();
    gx::persist_saved_files();
    gx_js_ended(status);
    return status;
}
