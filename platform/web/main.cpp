// The program's entry in the browser: the same program, then the page learns that it ended
// (after the files it removed at exit are gone from the browser's storage too).
#include <emscripten.h>

#include "app/aplicatie.h"
#include "platform/core/system.h"

EM_JS(void, gx_js_ended, (int status), {
    if (Module.gravixEnded) Module.gravixEnded(status);
});

int main() {
    int status = gravix_main();
    gx::persist_saved_files();
    gx_js_ended(status);
    return status;
}
