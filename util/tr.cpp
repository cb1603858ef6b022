// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// Deviation: languages
// The lookup reads the GNU .mo files that msgfmt compiled from po/*.po, built into the program:
// a header, then two tables of (length, offset) pairs, the ids sorted by byte, the translations
// in the same order.
#include "util/tr.h"

#include <cstdint>
#include <algorithm>
#include <cstring>

#include "util/catalogs.h"

namespace gx {

namespace {

const char kSource[] = "ro";

// One compiled catalog, checked once when chosen: every string it names lies inside it and ends
// with its NUL.
class Mo {
  public:
    bool open(const unsigned char* data, std::size_t size) {
        d_ = data;
        size_ = size;
        if (size < 28) return false;
        const uint32_t magic = word(0);
        if (magic == 0x950412deu)
            swap_ = false;
        else if (magic == 0xde120495u)
            swap_ = true;
        else
            return false;
        n_ = word(8);
        ids_ = word(12);
        strs_ = word(16);
        if (n_ > size / 16 || ids_ > size - 8 * std::size_t(n_) ||
            strs_ > size - 8 * std::size_t(n_))
            return false;
        for (uint32_t i = 0; i < n_; ++i)
            if (!string_ok(ids_ + 8 * i) || !string_ok(strs_ + 8 * i)) return false;
        return true;
    }
    uint32_t count() const { return n_; }
    const char* id(uint32_t i) const { return at(ids_ + 8 * i); }
    const char* str(uint32_t i) const { return at(strs_ + 8 * i); }
    // The translation of msgid, or null. The empty id is the catalog's header, not a text.
    const char* find(const char* msgid) const {
        if (!*msgid) return nullptr;
        uint32_t lo = 0, hi = n_;
        while (lo < hi) {
            const uint32_t mid = lo + (hi - lo) / 2;
            const int c = std::strcmp(id(mid), msgid);
            if (c == 0) {
                const char* s = str(mid);
                return *s ? s : nullptr;
            }
            if (c < 0)
                lo = mid + 1;
            else
                hi = mid;
        }
        return nullptr;
    }

  private:
    const unsigned char* d_ = nullptr;
    std::size_t size_ = 0;
    bool swap_ = false;
    uint32_t n_ = 0, ids_ = 0, strs_ = 0;

    uint32_t word(std::size_t off) const {
        uint32_t v;
        std::memcpy(&v, d_ + off, 4);
        if (swap_) v = (v >> 24) | ((v >> 8) & 0xff00u) | ((v << 8) & 0xff0000u) | (v << 24);
        return v;
    }
    bool string_ok(std::size_t entry) const {
        const uint32_t len = word(entry), off = word(entry + 4);
        return off < size_ && len < size_ - off && d_[off + len] == '\0';
    }
    const char* at(std::size_t entry) const {
        return reinterpret_cast<const char*>(d_ + word(entry + 4));
    }
};

struct Current {
    std::string code = kSource;
    Mo mo;
    bool loaded = false;
};

Current& current() {
    static Current c;
    return c;
}

const EmbeddedCatalog* embedded(const std::string& code) {
    for (std::size_t i = 0; i < kEmbeddedCatalogCount; ++i)
        if (code == kEmbeddedCatalogs[i].code) return &kEmbeddedCatalogs[i];
    return nullptr;
}

bool has(const std::string& code) {
    return code == kSource || embedded(code) != nullptr;
}

// "en_US.UTF-8@euro" -> "en_US"; "en-GB" -> "en_GB".
std::string locale_base(std::string s) {
    const std::size_t cut = s.find_first_of(".@");
    if (cut != std::string::npos) s.erase(cut);
    for (char& c : s)
        if (c == '-') c = '_';
    return s;
}

bool c_locale(const std::string& s) {
    return s == "C" || s == "POSIX" || s.rfind("C.", 0) == 0;
}

const char* nonempty(const char* s) {
    return s && *s ? s : nullptr;
}

} // namespace

const char* tr(const char* msgid) {
    if (!msgid) return msgid;
    const Current& c = current();
    if (!c.loaded) return msgid;
    const char* s = c.mo.find(msgid);
    return s ? s : msgid;
}

std::vector<std::string> languages() {
    std::vector<std::string> v{kSource};
    for (std::size_t i = 0; i < kEmbeddedCatalogCount; ++i)
        v.push_back(kEmbeddedCatalogs[i].code);
    return v;
}

std::string language_name(const std::string& code) {
    // TRANSLATORS: the name of your language in your language ("English", "francais"), for
    // --help and the page's language menu.
    const char* id = N_("romana");
    for (const Message& m : catalog(code))
        if (std::strcmp(m.id, id) == 0 && *m.str) return m.str;
    return id;
}

bool set_language(const std::string& code) {
    Current& c = current();
    if (code == kSource) {
        c.code = code;
        c.loaded = false;
        return true;
    }
    const EmbeddedCatalog* e = embedded(code);
    Mo mo;
    if (!e || !mo.open(e->mo, e->size)) return false;
    c.code = code;
    c.mo = mo;
    c.loaded = true;
    return true;
}

const std::string& language() {
    return current().code;
}

std::string language_from_list(const std::vector<std::string>& wanted) {
    for (const std::string& w : wanted) {
        if (w.empty()) continue;
        if (c_locale(w)) return kSource;
        const std::string base = locale_base(w);
        if (has(base)) return base;
        const std::string lang = base.substr(0, base.find('_'));
        if (has(lang)) return lang;
    }
    return kSource;
}

std::string language_from_environment(const char* language, const char* lc_all,
                                      const char* lc_messages, const char* lang) {
    const char* locale = nonempty(lc_all);
    if (!locale) locale = nonempty(lc_messages);
    if (!locale) locale = nonempty(lang);
    // gettext translates nothing in the C locale, whatever LANGUAGE says.
    if (!locale || c_locale(locale)) return kSource;
    std::vector<std::string> wanted;
    if (nonempty(language)) {
        std::string l = language;
        for (std::size_t p = 0; p <= l.size();) {
            const std::size_t q = std::min(l.find(':', p), l.size());
            wanted.push_back(l.substr(p, q - p));
            p = q + 1;
        }
    } else {
        wanted.push_back(locale);
    }
    return language_from_list(wanted);
}

std::vector<Message> catalog(const std::string& code) {
    std::vector<Message> v;
    const EmbeddedCatalog* e = embedded(code);
    Mo mo;
    if (!e || !mo.open(e->mo, e->size)) return v;
    for (uint32_t i = 0; i < mo.count(); ++i)
        if (*mo.id(i)) v.push_back({mo.id(i), mo.str(i)});
    return v;
}

} // namespace gx
