// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// Deviation: command-line
// Deviation: names-quoted-in-messages
#include "app/cmdline.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <system_error>

#include "app/aplicatie.h"
#include "app/comenzi.h"
#include "platform/core/window.h"
#include "platform/desktop.h"
#include "util/citare.h"
#include "util/tr.h"
#include "platform/core/files.h"
#include "worldfile/share.h"
#include "worldfile/worldfile.h"

#ifndef GRAVIX_VERSION
#error "GRAVIX_VERSION comes from the project's version in CMake"
#endif
#ifndef GRAVIX_PAGE_URL
#define GRAVIX_PAGE_URL ""
#endif
#ifndef GRAVIX_SAMPLES
#define GRAVIX_SAMPLES "../share/gravix/samples"
#endif

namespace fs = std::filesystem;

namespace cmdline {

namespace {

// The help, in parts so that a new option is a new message: the head, one line per option (its
// words wrap onto lines indented under the first), the languages, and the keys.
const char* const kUsageHead =
    N_("Utilizare: gravix [OPTIUNE]... [FISIER.gvx]\n"
       "Simuleaza un sistem planetar: un soare si planete sub atractia lor reciproca.\n"
       "Cu FISIER.gvx porneste cu acea lume, oprita, lucrand in directorul fisierului;\n"
       "fara, porneste cu lumea implicita, lucrand in directorul curent.\n");

struct Option {
    const char* name;
    const char* help;
};
const Option kOptions[] = {
    {"--fullscreen", N_("porneste pe tot ecranul")},
    {"--window WxH", N_("fereastra de W x H pixeli, cel putin 640x452 (si --window=WxH)")},
    {"--user-worlds", N_("fara FISIER, lucreaza in $XDG_DATA_HOME/gravix/worlds\n"
                         "(~/.local/share/gravix/worlds), cu exemplele care lipsesc")},
    {"--error-box", N_("o esuare la pornire si intr-o caseta (implicit: fara terminal)")},
    {"--no-error-box", N_("spune esuarile doar la iesirea de erori")},
    {"--steady", N_("aceleasi orbite pe orice masina: 60 de cadre fixe pe secunda")},
    {"--share FILE", N_("scrie legatura care imparte lumea FILE (fara urme)")},
    {"--lang=LL", nullptr}, // the languages there are, below
    {"--help, --version", N_("arata acest ajutor, sau versiunea, si iese")},
    {"--", N_("sfarsitul optiunilor: FISIER.gvx poate incepe cu -")},
};

// printf into a string.
template <typename... A> std::string format(const char* f, A... a) {
    const int n = std::snprintf(nullptr, 0, f, a...);
    std::string s(n > 0 ? size_t(n) : 0, '\0');
    if (n > 0) std::snprintf(&s[0], s.size() + 1, f, a...);
    return s;
}

// "ro (romana), en (English)"
std::string language_list() {
    std::string s;
    for (const std::string& l : gx::languages())
        s += (s.empty() ? "" : ", ") + l + " (" + gx::language_name(l) + ")";
    return s;
}

std::string usage() {
    std::string s = gx::tr(kUsageHead);
    s += "\n";
    for (const Option& o : kOptions) {
        std::string h =
            o.help ? gx::tr(o.help) : format(gx::tr("limba: %s"), language_list().c_str());
        for (size_t p = 0; (p = h.find('\n', p)) != std::string::npos; p += 19)
            h.insert(p + 1, 18, ' ');
        s += format("  %-15s %s\n", o.name, h.c_str());
    }
    return s;
}

// The keys of app/comenzi.h, "KEY words" packed four spaces apart into lines of 80 columns.
std::string KeysHelp() {
    const std::string first = gx::tr("Taste: "), indent(first.size(), ' ');
    std::string out, line = first;
    for (const Comanda& c : kComenzi) {
        if (!c.sScurt) continue;
        const std::string item = Eticheta(c);
        if (line.size() > indent.size() && line.size() + 4 + item.size() > 80) {
            out += line + "\n";
            line = indent;
        }
        if (line.size() > indent.size()) line += "    ";
        line += item;
    }
    return out + line + "\n";
}

Parsed mistake(const std::string& what) {
    Parsed p;
    p.status = 2;
    p.err = "gravix: " + what + "\n" + gx::tr("Incercati 'gravix --help'.\n");
    return p;
}

// "WxH", two decimal numbers each up to 5 digits; false for anything else.
bool size_of(const char* s, int& w, int& h) {
    auto number = [](const char*& p, int& v) {
        int digits = 0;
        v = 0;
        while (*p >= '0' && *p <= '9' && digits < 6) {
            v = v * 10 + (*p++ - '0');
            ++digits;
        }
        return digits > 0 && digits <= 5;
    };
    const char* p = s;
    if (!number(p, w) || (*p != 'x' && *p != 'X')) return false;
    ++p;
    return number(p, h) && *p == '\0';
}

} // namespace

Parsed parse(int argc, const char* const* argv) {
    Parsed r;
    // Deviation: languages
    // --lang first, so that every answer below is already in that language.
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--") break;
        if (a.rfind("--lang=", 0) != 0) continue;
        r.opt.lang = a.substr(7);
        if (!gx::set_language(r.opt.lang))
            return mistake(format(gx::tr("limba necunoscuta %s (exista: %s)"),
                                  CiteazaNume(r.opt.lang).c_str(), language_list().c_str()));
    }
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (options && a == "--") {
            options = false;
        } else if (options && a == "--help") {
            Parsed p;
            p.out = usage() + KeysHelp();
            return p;
        } else if (options && a == "--version") {
            Parsed p;
            p.out = "gravix " GRAVIX_VERSION "\n";
            return p;
        } else if (options && a.rfind("--lang=", 0) == 0) {
            // chosen above
        } else if (options && a == "--fullscreen") {
            r.opt.fullscreen = true;
        } else if (options && a == "--user-worlds") {
            r.opt.user_worlds = true;
        } else if (options && a == "--steady") {
            // Deviation: steady-mode
            r.opt.steady = true;
        } else if (options && (a == "--share" || a.rfind("--share=", 0) == 0)) {
            // Deviation: share-links
            if (a == "--share" && i + 1 >= argc)
                return mistake(gx::tr("optiunea '--share' cere un fisier de lume"));
            r.opt.share = a == "--share" ? argv[++i] : a.substr(8);
            if (r.opt.share.empty())
                return mistake(gx::tr("optiunea '--share' cere un fisier de lume"));
        } else if (options && (a == "--error-box" || a == "--no-error-box")) {
            r.opt.error_box = a == "--error-box";
        } else if (options && (a == "--window" || a.rfind("--window=", 0) == 0)) {
            std::string v;
            if (a == "--window") {
                if (i + 1 >= argc) return mistake(gx::tr("optiunea '--window' cere o marime, WxH"));
                v = argv[++i];
            } else {
                v = a.substr(9);
            }
            int w = 0, h = 0;
            if (!size_of(v.c_str(), w, h))
                return mistake(
                    format(gx::tr("marime de fereastra gresita %s: se asteapta WxH, ca 1280x903"),
                           CiteazaNume(v).c_str()));
            if (w < gx::MIN_WINDOW_W || h < gx::MIN_WINDOW_H || w > 16384 || h > 16384)
                return mistake(
                    format(gx::tr("marime de fereastra gresita %s: de la 640x452 la 16384x16384"),
                           CiteazaNume(v).c_str()));
            r.opt.window_w = w;
            r.opt.window_h = h;
        } else if (options && a.size() > 1 && a[0] == '-') {
            return mistake(format(gx::tr("optiune necunoscuta %s"), CiteazaNume(a).c_str()));
        } else if (!r.opt.world.empty()) {
            return mistake(format(gx::tr("cel mult un fisier de lume (%s, apoi %s)"),
                                  CiteazaNume(r.opt.world).c_str(), CiteazaNume(a).c_str()));
        } else {
            r.opt.world = a;
        }
    }
    r.run = true;
    return r;
}

namespace {

// The names in the list of samples already copied, one per line.
std::set<std::string> read_list(const std::string& list) {
    std::set<std::string> names;
    std::string text;
    if (!gx::files::read(list.c_str(), text, 1 << 20, gx::files::Kind::Kept)) return names;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) names.insert(line);
    return names;
}

// One sample into the worlds folder, through the file service's atomic write: a temporary file
// renamed into place, removed again on any failure, so a full disk leaves no empty or cut-off
// world. False with the reason.
bool copy_sample(const fs::path& from, const fs::path& to, std::string& why) {
    std::string text;
    errno = 0;
    if (!gx::files::read(from.c_str(), text, kLumeMaxOcteti, gx::files::Kind::Kept)) {
        why = errno ? std::strerror(errno) : "unreadable";
        return false;
    }
    errno = 0;
    if (gx::files::write(to.c_str(), text, gx::files::Kind::Kept)) return true;
    why = errno ? std::strerror(errno) : "write failed";
    return false;
}

// Deviation: seeding-keeps-user-choices
// Each sample not copied before (by the list), and not there already, is copied; a failed copy
// is not listed, so the next start tries it again. A world the user deleted stays deleted.
void seed_worlds(const std::string& samples, const std::string& dir, const std::string& list,
                 std::vector<std::string>& failures) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(samples, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code e2;
        if (it->path().extension() == ".gvx" && it->is_regular_file(e2))
            names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    std::set<std::string> copied = read_list(list);
    const size_t before = copied.size();
    std::error_code e3;
    // A folder made before the list was kept was seeded when it was made: what is missing
    // from it now the user deleted.
    if (!fs::exists(list, e3)) copied.insert(names.begin(), names.end());
    for (const std::string& n : names) {
        if (copied.count(n)) continue;
        const fs::path to = fs::path(dir) / n;
        std::error_code e4;
        if (fs::symlink_status(to, e4).type() != fs::file_type::not_found) {
            copied.insert(n); // the user's own file of that name is never replaced
            continue;
        }
        std::string why;
        if (copy_sample(fs::path(samples) / n, to, why))
            copied.insert(n);
        else
            failures.push_back(std::string(gx::tr("nu pot copia lumea exemplu")) + " " +
                               CiteazaNume(n) + " -> " + CiteazaNume(dir) + ": " + why);
    }
    if (copied.size() == before && fs::exists(list, e3)) return;
    std::string text;
    for (const std::string& n : copied)
        text += n + "\n";
    // Not kept: the samples copied this time are found in the folder next time and kept there.
    if (!gx::files::write(list.c_str(), text, gx::files::Kind::Kept))
        failures.push_back(std::string(gx::tr("nu pot scrie lista")) + " " + CiteazaNume(list) +
                           ": " + std::strerror(errno ? errno : EIO));
}

} // namespace

bool user_worlds_dir(const char* xdg_data_home, const char* home, const std::string& samples,
                     std::string& dir, std::string& why, std::vector<std::string>* failures) {
    fs::path base;
    if (xdg_data_home && xdg_data_home[0] == '/') {
        base = xdg_data_home;
    } else if (home && home[0] == '/') {
        base = fs::path(home) / ".local" / "share";
    } else {
        why = gx::tr("nici XDG_DATA_HOME, nici HOME nu numesc un director");
        return false;
    }
    const fs::path d = base / "gravix" / "worlds";
    dir = d.string();
    std::error_code ec;
    const std::string list = (base / "gravix" / "samples-copied").string();
    if (!fs::is_directory(d, ec)) {
        if (const int err = gx::files::make_directories(dir.c_str())) {
            why = format(gx::tr("nu se poate crea %s: %s"), CiteazaNume(dir).c_str(),
                         err == ENOTDIR ? gx::tr("nu este un director") : std::strerror(err));
            return false;
        }
        // The list first, empty, so that a folder with a list is one this program seeds from
        // it: a folder without one is taken as seeded by an older Gravix. Without the list the
        // new folder goes again, and the next start makes it afresh.
        errno = 0;
        if (!gx::files::write(list.c_str(), "", gx::files::Kind::Kept)) {
            why = format(gx::tr("nu se poate scrie %s: %s"), CiteazaNume(list).c_str(),
                         std::strerror(errno ? errno : EIO));
            fs::remove(d, ec);
            return false;
        }
    }
    std::vector<std::string> ignored;
    seed_worlds(samples, dir, list, failures ? *failures : ignored);
    return true;
}

std::string unreadable(const std::string& path) {
    const int err = gx::files::check_readable(path.c_str());
    if (err == 0) return std::string();
    return err < 0 ? gx::tr("nu este un fisier obisnuit") : std::strerror(err);
}

std::string file_of_uri(const std::string& arg) {
    if (arg.rfind("file://", 0) != 0 || share::is_link(arg)) return arg;
    // file://HOST/PATH: only the local host, empty or "localhost".
    std::string rest = arg.substr(7);
    if (rest.rfind("localhost/", 0) == 0) rest = rest.substr(9);
    if (rest.empty() || rest[0] != '/') return arg;
    std::string path;
    for (size_t i = 0; i < rest.size(); i++) {
        auto hex = [](char c) {
            return c >= '0' && c <= '9'   ? c - '0'
                   : c >= 'a' && c <= 'f' ? c - 'a' + 10
                   : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                          : -1;
        };
        if (rest[i] == '%' && i + 2 < rest.size() && hex(rest[i + 1]) >= 0 &&
            hex(rest[i + 2]) >= 0) {
            path += char(hex(rest[i + 1]) * 16 + hex(rest[i + 2]));
            i += 2;
        } else {
            path += rest[i];
        }
    }
    return path;
}

std::string share_line(const std::string& file, bool steady, std::string& why) {
    CLume lume;
    why = unreadable(file);
    if (why.empty() && !DeschideLume(file.c_str(), lume)) why = gx::tr("nu este un fisier de lume");
    if (!why.empty()) return std::string();
    const std::string line = GRAVIX_PAGE_URL + share::fragment(TextFaraTrail(lume), steady);
    if (line.size() > share::kLinkMax) {
        char buf[160];
        std::snprintf(buf, sizeof buf,
                      gx::tr("legatura ar avea %zu caractere, peste limita de %zu"), line.size(),
                      share::kLinkMax);
        why = buf;
        return std::string();
    }
    return line;
}

namespace {

// The sample worlds installed beside the program: relative to the executable, so that an
// installed tree or an unpacked package finds its own.
std::string samples_dir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return std::string();
    return (exe.parent_path() / GRAVIX_SAMPLES).lexically_normal().string();
}

int fail(const std::string& what) {
    desktop::report(what);
    return 1;
}

} // namespace

int run(int argc, const char* const* argv) {
    // Deviation: languages
    gx::set_language(gx::language_from_environment(std::getenv("LANGUAGE"), std::getenv("LC_ALL"),
                                                   std::getenv("LC_MESSAGES"),
                                                   std::getenv("LANG")));
    const Parsed p = parse(argc, argv);
    std::fputs(p.out.c_str(), stdout);
    std::fputs(p.err.c_str(), stderr);
    if (!p.run) return p.status;
    const Options& o = p.opt;
    // Started from the desktop, standard error goes where no user looks.
    desktop::set_message_boxes(o.error_box < 0 ? !::isatty(STDERR_FILENO) : o.error_box == 1);

    if (!o.share.empty()) {
        std::string why;
        const std::string line = share_line(o.share, o.steady, why);
        if (line.empty())
            return fail(format(gx::tr("nu se poate imparti %s: %s"), CiteazaNume(o.share).c_str(),
                               why.c_str()));
        std::printf("%s\n", line.c_str());
        return 0;
    }

    // The world is read before any window opens, by the reader "Deschide" uses.
    CLume lume;
    std::string dir;
    bool steady = o.steady;
    const std::string world = file_of_uri(o.world);
    bool start = !world.empty();
    if (share::is_link(world)) {
        // Deviation: share-links
        // A link that holds no world starts the default one and says "Fisier invalid!", as the
        // open dialog says of a file that is no world; nothing is read from disk or network.
        std::string text, why;
        bool linkSteady = false;
        if (share::decode(world, text, linkSteady, why) && !DeschideText(text, lume))
            why = gx::tr("ce contine nu este o lume");
        if (why.empty()) {
            steady = steady || linkSteady;
        } else {
            std::fprintf(stderr, "gravix: %s\n",
                         format(gx::tr("legatura nu contine nicio lume: %s"), why.c_str()).c_str());
            gsMesajStart = N_("Fisier invalid!");
            start = false;
        }
        if (o.user_worlds && !user_worlds_dir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"),
                                              samples_dir(), dir, why))
            return fail(format(gx::tr("nu se poate folosi directorul de lumi: %s"), why.c_str()));
    } else if (!world.empty()) {
        std::string why = unreadable(world);
        if (why.empty() && !DeschideLume(world.c_str(), lume))
            why = gx::tr("nu este un fisier de lume");
        if (!why.empty())
            return fail(format(gx::tr("nu se poate deschide lumea %s: %s"),
                               CiteazaNume(world).c_str(), why.c_str()));
        dir = fs::path(world).parent_path().string();
    } else if (o.user_worlds) {
        std::string why;
        std::vector<std::string> failures;
        if (!user_worlds_dir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"), samples_dir(), dir,
                             why, &failures))
            return fail(format(gx::tr("nu se poate folosi directorul de lumi: %s"), why.c_str()));
        // The folder is usable all the same; the missing samples come at the next start.
        std::string all;
        for (const std::string& f : failures)
            all += (all.empty() ? "" : "\ngravix: ") + f;
        if (!all.empty()) desktop::report(all);
    }
    // The save and open dialogs list the worlds of the working directory.
    if (!dir.empty() && ::chdir(dir.c_str()) != 0)
        return fail(format(gx::tr("nu se poate lucra in %s: %s"), CiteazaNume(dir).c_str(),
                           std::strerror(errno)));

    desktop::set_window({o.window_w, o.window_h, o.fullscreen});
    gModStabil = steady;
    return gravix_main(start ? &lume : nullptr);
}

} // namespace cmdline
