// The toolkit's rectangle in the world-file number format; no world file holds one.
#include "gui/rect.h"

#include <ostream>

#include "worldfile/worldfile.h"

std::ostream& CRect::Salveaza(std::ostream& out) {
    ::Salveaza(out, p1);
    return ::Salveaza(out, p2);
}
