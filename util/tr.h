// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// The one lookup for every text a user reads. The Romanian text is the message id; tr() gives
// its translation in the language chosen at start-up, or the id itself when there is none.
// xgettext collects the ids from calls of tr() and marks of N_() (a text kept in a table and
// translated where it is shown).
//
// Deviation: languages
// The catalogs are the po/*.po files, compiled by msgfmt at build time and built into the
// program, the same way in the desktop and the browser builds. Romanian, the source language,
// has no catalog: it is the ids themselves.
#pragma once
#include <string>
#include <vector>

namespace gx {

// The translation of msgid in the current language; msgid itself in Romanian, for an id the
// catalog lacks, and for null. Never null for a non-null msgid.
const char* tr(const char* msgid);

// The languages Gravix speaks, by their catalog's name ("ro" first, then the po/*.po files:
// "en", ...).
std::vector<std::string> languages();
// A language's own name for itself ("romana", "English"): its translation of "romana".
std::string language_name(const std::string& code);
// Makes code the current language; false, with nothing changed, when Gravix lacks it.
bool set_language(const std::string& code);
// The current language's code; "ro" until set_language says otherwise.
const std::string& language();

// The language a list of preferred locale names or language tags asks for ("en_US.UTF-8",
// "en-GB", "pt_BR", "fr"): the first one Gravix has, by its full name or by its language alone;
// "ro" when none. "C" and "POSIX" ask for Romanian.
std::string language_from_list(const std::vector<std::string>& wanted);
// The language the environment asks for, read as gettext reads it (null: unset): the locale of
// messages is the first non-empty of LC_ALL, LC_MESSAGES, LANG; when that is C or POSIX (or
// unset), Romanian; otherwise the colon-separated LANGUAGE list when set, else that locale.
std::string language_from_environment(const char* language, const char* lc_all,
                                      const char* lc_messages, const char* lang);

// One message of a catalog: the id and its translation.
struct Message {
    const char* id;
    const char* str;
};
// Every message of a language's catalog, in the catalog's order (empty for Romanian).
std::vector<Message> catalog(const std::string& code);

} // namespace gx

#define N_(s) s
