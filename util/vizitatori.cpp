#include "util/vizitatori.h"

CContextVizitare* pContextApl = nullptr;
