// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// What the program's window toolkit tells the platform about itself, so that a device without
// a keyboard can offer the right keys: whether a dialog runs (the browser page's bar then shows
// a dialog's keys) and which edit field has the keyboard (digits for a number). Nothing the
// program sees changes.
#pragma once

namespace gx {

// A dialog's event loop was made (opened) or destroyed; dialogs may nest.
void dialog_made(bool opened);
// An edit field was drawn: field identifies it (only compared, never read), focused says
// whether it has the keyboard now, numeric whether it takes a number.
void text_field_drawn(const void* field, bool focused, bool numeric);

} // namespace gx
