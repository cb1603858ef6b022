// The dialogs' way to the world files.
#include "dialogs/comun.h"

namespace dialog {

// Provisional until the world-file writers and readers are in: every save and every file fails.
bool SalveazaLumea(const char*, CAplicatie&) {
    return false;
}

bool DeschideLumea(const char*, CAplicatie&) {
    return false;
}

} // namespace dialog
