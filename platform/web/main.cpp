// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The program's entry in the browser: the same program, then the page learns that it ended
// (after the files it removed at exit are gone from the browser's storage too).
#include <emscripten.h>
#include <sys/stat.h>

#include <cstring>

#include "app/aplicatie.h"
#include "app/comenzi.h"
#include "platform/core/system.h"
#include "util/tr.h"

// The page's key strip, from the command table.
EM_JS(void, gx_js_keys, (const char* text), {
    var strip = document.getElementById('keys');
    if (strip) strip.textContent = UTF8ToString(text);
});

EM_JS(void, gx_js_ended, (int status), {
    if (Module.gravixEnded) Module.gravixEnded(status);
});

// The page learns the language the program speaks, and one of its texts in it (its tests read
// them).
EM_JS(void, gx_js_spoken, (const char* code, const char* sample), {
    window.gravix = window.gravix || {};
    window.gravix.programLanguage = UTF8ToString(code);
    window.gravix.programSample = UTF8ToString(sample);
});

int main(int argc, char** argv) {
    // Deviation: languages
    // The page chose the language (platform/web/page/lang.js) and passes it as --lang=LL.
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--lang=", 7) == 0) gx::set_language(argv[i] + 7);
    gx_js_spoken(gx::language().c_str(), gx::tr("Renuntare"));
    // The runtime starts with a mask of 0777, which makes every new file unreadable once the
    // browser's storage gives it back; files are made as on a usual desktop.
    umask(022);
    gx_js_keys(FasiaPagina().c_str());
    int status = gravix_main();
    gx::persist_saved_files();
    gx_js_ended(status);
    return status;
}
