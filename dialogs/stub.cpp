// Placeholder until the dialogs exist: every dialog closes at once.
#include "dialogs/dialogs.h"

void FerAdauga(CAplicatie*, int, CCorp*) {}
void FerSalveaza(CAplicatie*) {}
void FerDeschide(CAplicatie*) {}
