// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
#include "platform/core/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <new>
#include <random>
#include <vector>

#include "platform/core/system.h"

namespace {

#ifdef O_PATH
constexpr int kDirOpen = O_PATH | O_DIRECTORY | O_CLOEXEC;
#else
constexpr int kDirOpen = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
#endif

// A file descriptor that closes itself.
struct Fd {
    int fd = -1;
    Fd() = default;
    explicit Fd(int f) : fd(f) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { reset(); }
    void reset(int f = -1) {
        if (fd >= 0) ::close(fd);
        fd = f;
    }
    int release() {
        int f = fd;
        fd = -1;
        return f;
    }
};

bool ScrieTot(int fd, const char* p, size_t rest, off_t poz) {
    while (rest > 0) {
        ssize_t n = ::pwrite(fd, p, rest, poz);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        poz += n;
        rest -= size_t(n);
    }
    return true;
}

bool ScrieTot(int fd, const std::string& text) {
    const char* p = text.data();
    size_t rest = text.size();
    while (rest > 0) {
        ssize_t n = ::write(fd, p, rest);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        rest -= size_t(n);
    }
    return true;
}

// Exactly n bytes from poz on, and nothing after them: a file that grows or shrinks while it is
// read is not the file that was sized.
bool CitesteExact(int fd, char* p, size_t n, off_t poz) {
    while (n > 0) {
        ssize_t k = ::pread(fd, p, n, poz);
        if (k < 0 && errno == EINTR) continue;
        if (k <= 0) return false;
        p += k;
        poz += k;
        n -= size_t(k);
    }
    char c;
    for (;;) {
        ssize_t k = ::pread(fd, &c, 1, poz);
        if (k < 0 && errno == EINTR) continue;
        return k == 0;
    }
}

bool Acelasi(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// --- Scratch files ---

// The scratch files this run created, each as this run last left it: a file under the name
// that is not one of these (the user's own, or ours changed by someone else) is not ours.
struct Scratch {
    std::string name;
    dev_t dev;
    ino_t ino;
    struct timespec ctime;
};

std::vector<Scratch>& Facute() {
    static std::vector<Scratch>* v = new std::vector<Scratch>();
    return *v;
}

bool AcelasiTimp(const struct timespec& a, const struct timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

[[maybe_unused]] Scratch* AlNostru(const char* name, const struct stat& st) {
    for (Scratch& s : Facute())
        if (s.name == name && s.dev == st.st_dev && s.ino == st.st_ino &&
            AcelasiTimp(s.ctime, st.st_ctim))
            return &s;
    return nullptr;
}

bool EsteScratch(const std::string& leaf) {
    for (const char* n : gx::files::kScratchNames)
        if (leaf == n) return true;
    return false;
}

// A regular file of one name that this run made and nobody changed since.
bool Folosibil(const char* name, const struct stat& st) {
#ifdef __EMSCRIPTEN__
    // The browser's folder holds only what the program wrote and the worlds uploaded (".gvx"
    // names): a scratch file there is an earlier visit's own, kept by the storage.
    return S_ISREG(st.st_mode) && st.st_nlink == 1 && name;
#else
    return S_ISREG(st.st_mode) && st.st_nlink == 1 && AlNostru(name, st);
#endif
}

// Deviation: scratch-files-regular-only
// Deviation: scratch-files-own-only
bool ScrieScratch(const char* nume, const std::string& text) {
    // Never through a link, never waiting on a pipe; what was opened is checked before use.
    Fd fd(::open(nume, O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st;
    if (fd.fd >= 0) {
        if (::fstat(fd.fd, &st) != 0 || !Folosibil(nume, st)) return false;
    } else {
        // A free name only: a file that appeared meanwhile is not ours either.
        if (errno != ENOENT) return false;
        fd.reset(
            ::open(nume, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666));
        if (fd.fd < 0 || ::fstat(fd.fd, &st) != 0) return false;
        Facute().push_back({nume, st.st_dev, st.st_ino, st.st_ctim});
    }
    // Overwrite, then cut to length: the same file as O_TRUNC gives, without the forced flush
    // that some file systems start when a file with data is truncated to zero and rewritten
    // (the body writer rewrites "save.tmp" once per body).
    bool ok = ScrieTot(fd.fd, text) && ::ftruncate(fd.fd, off_t(text.size())) == 0;
    // What this run left, to know the file again.
    struct stat dupa;
    if (::fstat(fd.fd, &dupa) == 0)
        for (Scratch& s : Facute())
            if (s.name == nume && s.dev == dupa.st_dev && s.ino == dupa.st_ino)
                s.ctime = dupa.st_ctim;
    // close() reports the errors some file systems only notice at the end.
    if (::close(fd.release()) != 0) ok = false;
    return ok;
}

// --- Files the user keeps ---

// A device the user named (such as /dev/null): written as it is.
bool ScrieDispozitiv(int dir, const char* leaf, const std::string& text) {
    Fd fd(::openat(dir, leaf, O_WRONLY | O_NONBLOCK | O_CLOEXEC));
    if (fd.fd < 0) return false;
    struct stat st;
    bool ok = ::fstat(fd.fd, &st) == 0 && (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode));
    if (ok) {
        int f = ::fcntl(fd.fd, F_GETFL);
        ok = f >= 0 && ::fcntl(fd.fd, F_SETFL, f & ~O_NONBLOCK) == 0;
    }
    ok = ok && ScrieTot(fd.fd, text);
    if (::close(fd.release()) != 0) ok = false;
    return ok;
}

bool Restaureaza(int fd, const std::string& vechi) {
    if (!ScrieTot(fd, vechi.data(), vechi.size(), 0) || ::ftruncate(fd, off_t(vechi.size())) != 0 ||
        ::fsync(fd) != 0)
        return false;
    std::string verificat(vechi.size(), '\0');
    return CitesteExact(fd, &verificat[0], verificat.size(), 0) && verificat == vechi;
}

// Deviation: in-place-save-restores
// The file the name had when it was looked at (st), rewritten; on any failure its old content
// goes back.
bool ScrieInLoc(int dir, const char* leaf, const struct stat& st, const std::string& text) {
    int fd = ::openat(dir, leaf, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat acum;
    bool ok = ::fstat(fd, &acum) == 0 && S_ISREG(acum.st_mode) && Acelasi(st, acum);
    std::string vechi;
    try {
        if (ok) vechi.resize(size_t(acum.st_size));
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    ok = ok && CitesteExact(fd, &vechi[0], vechi.size(), 0);
    if (!ok) {
        ::close(fd);
        return false;
    }
    ok = ScrieTot(fd, text.data(), text.size(), 0) && ::ftruncate(fd, off_t(text.size())) == 0 &&
         ::fsync(fd) == 0;
    if (!ok) {
        Restaureaza(fd, vechi);
        ::close(fd);
        return false;
    }
    if (::close(fd) == 0) return true;
    // A late error: the new content may not all be there, so the old one goes back.
    fd = ::openat(dir, leaf, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        if (::fstat(fd, &acum) == 0 && Acelasi(st, acum)) Restaureaza(fd, vechi);
        ::close(fd);
    }
    return false;
}

mode_t ModImplicit() {
    mode_t m = ::umask(0); // the only way to read it; the program has one thread
    ::umask(m);
    return 0666 & ~m;
}

// The file a name stands for: its directory (open) and its last component, with any symbolic
// links followed relative to their own directories, so that no absolute path is ever built.
struct Tinta {
    Fd dir;
    std::string leaf;
    bool exista = false;
    struct stat st {};
};

// Splits a path into its directory (opened relative to dir) and its last component.
bool Imparte(int dir, const std::string& cale, Tinta& t) {
    size_t slash = cale.rfind('/');
    std::string d = slash == std::string::npos ? "." : cale.substr(0, slash + 1);
    t.leaf = slash == std::string::npos ? cale : cale.substr(slash + 1);
    if (t.leaf.empty() || t.leaf == "." || t.leaf == "..") return false; // a directory
    int fd = ::openat(dir, d.c_str(), kDirOpen);
    if (fd < 0) return false;
    t.dir.reset(fd);
    return true;
}

bool Rezolva(const char* nume, Tinta& t) {
    if (!Imparte(AT_FDCWD, nume, t)) return false;
    // As many links as the system itself follows.
    for (int n = 0; n < 40; n++) {
        if (::fstatat(t.dir.fd, t.leaf.c_str(), &t.st, AT_SYMLINK_NOFOLLOW) != 0) {
            // Deviation: dangling-link-creates-target
            // A new name, or the file a dangling link names: created where it would be opened.
            t.exista = false;
            return errno == ENOENT;
        }
        if (!S_ISLNK(t.st.st_mode)) {
            t.exista = true;
            return true;
        }
        std::string legatura(size_t(t.st.st_size > 0 ? t.st.st_size : 64) + 1, '\0');
        ssize_t k;
        while ((k = ::readlinkat(t.dir.fd, t.leaf.c_str(), &legatura[0], legatura.size())) >=
               ssize_t(legatura.size()))
            legatura.resize(legatura.size() * 2);
        if (k <= 0) return false;
        legatura.resize(size_t(k));
        Fd baza(t.dir.release());
        if (!Imparte(baza.fd, legatura, t)) return false;
    }
    return false; // a loop of links
}

// Deviation: save-scratch-name-refused
// The target is one of the working directory's scratch files, however the name reached it.
bool NumeScratch(const Tinta& t) {
    if (!EsteScratch(t.leaf)) return false;
    struct stat d, aici;
    return ::fstat(t.dir.fd, &d) == 0 && ::stat(".", &aici) == 0 && Acelasi(d, aici);
}

constexpr char kPrefix[] = ".gravix-";
constexpr size_t kSufix = 6;

bool NumeTemporar(const char* n) {
    if (std::strncmp(n, kPrefix, sizeof kPrefix - 1) != 0) return false;
    const char* s = n + sizeof kPrefix - 1;
    size_t k = 0;
    for (; s[k]; k++)
        if (!std::isalnum(static_cast<unsigned char>(s[k]))) return false;
    return k == kSufix;
}

std::string NumeNou() {
    static std::mt19937 gen(std::random_device{}() ^
                            unsigned(std::chrono::steady_clock::now().time_since_epoch().count()));
    static const char kLitere[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string n = kPrefix;
    for (size_t i = 0; i < kSufix; i++)
        n += kLitere[gen() % (sizeof kLitere - 1)];
    return n;
}

// Deviation: stale-temporary-removed
// Hidden temporary files of this program's pattern that no writer holds (a writer keeps its own
// locked while it exists) and that nobody touched for a minute: what a save cut off on a file
// system without unnamed files left behind.
void StergeVechi(int dir) {
    int fd = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    DIR* d = ::fdopendir(fd);
    if (!d) {
        ::close(fd);
        return;
    }
    const time_t acum = std::time(nullptr);
    while (dirent* e = ::readdir(d)) {
        if (!NumeTemporar(e->d_name)) continue;
        struct stat st;
        if (::fstatat(dir, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
            st.st_nlink != 1 || st.st_uid != ::geteuid() || acum - st.st_mtime < 60)
            continue;
        Fd f(::openat(dir, e->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat fst;
        if (f.fd < 0 || ::fstat(f.fd, &fst) != 0 || !Acelasi(st, fst)) continue;
        if (::flock(f.fd, LOCK_EX | LOCK_NB) != 0) continue; // a writer has it
        ::unlinkat(dir, e->d_name, 0);
    }
    ::closedir(d);
}

// An unnamed file in the directory, where the file system has them: an interruption cannot
// leave it under any name. -1 otherwise.
int FisierAnonim(int dir) {
#if defined(O_TMPFILE) && !defined(__EMSCRIPTEN__)
    int fd = ::openat(dir, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    struct stat st;
    if (fd >= 0 && (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(fd); // a system that took the flags for something else
        errno = EOPNOTSUPP;
        return -1;
    }
    return fd;
#else
    (void)dir;
    errno = EOPNOTSUPP;
    return -1;
#endif
}

// Gives the unnamed file fd a fresh hidden name in dir; that name, or empty.
std::string Numeste(int fd, int dir) {
    for (int i = 0; i < 100; i++) {
        std::string n = NumeNou();
        int r = -1;
#ifdef AT_EMPTY_PATH
        r = ::linkat(fd, "", dir, n.c_str(), AT_EMPTY_PATH);
#endif
        if (r != 0 && errno != EEXIST) {
            char p[64];
            std::snprintf(p, sizeof p, "/proc/self/fd/%d", fd);
            r = ::linkat(AT_FDCWD, p, dir, n.c_str(), AT_SYMLINK_FOLLOW);
        }
        if (r == 0) return n;
        if (errno != EEXIST) return std::string();
    }
    return std::string();
}

// A new hidden file in dir, locked while it is written; its name in nume.
int FisierAscuns(int dir, std::string& nume) {
    for (int i = 0; i < 100; i++) {
        nume = NumeNou();
        int fd =
            ::openat(dir, nume.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            (void)::flock(fd, LOCK_EX | LOCK_NB);
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    return -1;
}

// The new file's owner, group and permissions, then the text, flushed.
bool Umple(int fd, const Tinta& t, const std::string& text) {
    bool ok;
    if (t.exista) {
        // Deviation: save-keeps-owner
        // The owner where the system allows it (root may, others only their own groups), then
        // the permissions, which a change of owner can clear.
        if (::fchown(fd, t.st.st_uid, t.st.st_gid) != 0)
            (void)!::fchown(fd, uid_t(-1), t.st.st_gid);
        ok = ::fchmod(fd, t.st.st_mode & 07777) == 0;
    } else {
        ok = ::fchmod(fd, ModImplicit()) == 0;
    }
    return ok && ScrieTot(fd, text) && ::fsync(fd) == 0;
}

// Deviation: atomic-save
bool ScrieAtomic(const char* nume, const std::string& text) {
    Tinta t;
    if (!Rezolva(nume, t) || NumeScratch(t)) return false;
    const int dir = t.dir.fd;
    const char* leaf = t.leaf.c_str();
    if (t.exista) {
        // Deviation: save-target-kinds
        if (S_ISCHR(t.st.st_mode) || S_ISBLK(t.st.st_mode)) return ScrieDispozitiv(dir, leaf, text);
        if (!S_ISREG(t.st.st_mode)) return false; // a directory, a pipe, a socket
        // Deviation: save-read-only-refused
        // As the shell decides it: a file the user may not write is not written, by any path.
        if (::faccessat(dir, leaf, W_OK, AT_EACCESS) != 0) return false;
        // Deviation: save-hard-links-in-place
        // Every name of the file sees the new world, not only this one.
        if (t.st.st_nlink > 1) return ScrieInLoc(dir, leaf, t.st, text);
    }
    StergeVechi(dir);

    // Deviation: no-temporary-left
    // The text goes to an unnamed file, which gets a name only once it is whole and on disk.
    std::string temp;
    bool ok = false, scris = false;
    Fd fd(FisierAnonim(dir));
    if (fd.fd >= 0) {
        scris = true;
        ok = Umple(fd.fd, t, text);
        if (ok) {
            temp = Numeste(fd.fd, dir);
            if (temp.empty()) scris = false; // no way to name it: a named file below
        }
        if (!scris) fd.reset();
    }
    int err = errno;
    if (!scris) {
        fd.reset(FisierAscuns(dir, temp));
        if (fd.fd < 0) {
            // A directory that lets us write the file but not create one beside it: the file is
            // written in place rather than not at all.
            if (t.exista && (errno == EACCES || errno == EPERM || err == EACCES || err == EPERM))
                return ScrieInLoc(dir, leaf, t.st, text);
            return false;
        }
        ok = Umple(fd.fd, t, text);
    }
    if (::close(fd.release()) != 0) ok = false;
    ok = ok && !temp.empty() && ::renameat(dir, temp.c_str(), dir, leaf) == 0;
    if (!ok && !temp.empty()) ::unlinkat(dir, temp.c_str(), 0);
    // A save counts only once it lasts: in the browser, once its storage has it.
    return ok && gx::persist_saved_files();
}

} // namespace

namespace gx::files {

bool write(const char* name, const std::string& text, Kind kind) {
    // Deviation: file-size-limit
    // A write past the file-size limit then fails with an error, and the failure path runs,
    // instead of the signal ending the program half way through a save.
    // Set at every call: cheap, and nothing can have put the default back in between.
    std::signal(SIGXFSZ, SIG_IGN);
    if (!name || !*name) return false;
    // Deviation: signals-held-while-writing
    gx::HeldSignals held;
    return kind == Kind::Scratch ? ScrieScratch(name, text) : ScrieAtomic(name, text);
}

// Deviation: reader-regular-bounded
bool read(const char* name, std::string& text, size_t max, Kind kind) {
    text.clear();
    if (!name || !*name) return false;
    int f = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (kind == Kind::Scratch ? O_NOFOLLOW : 0);
    int fd = ::open(name, f);
    if (fd < 0) return false;
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 0 &&
              uintmax_t(st.st_size) <= max;
    if (ok && kind == Kind::Scratch && !Folosibil(name, st)) ok = false;
    try {
        if (ok) text.resize(size_t(st.st_size));
    } catch (const std::bad_alloc&) {
        ok = false;
    }
    ok = ok && CitesteExact(fd, &text[0], text.size(), 0);
    ::close(fd);
    if (!ok) std::string().swap(text);
    return ok;
}

// Deviation: scratch-files-own-only
void remove_scratch(const char* name) {
    struct stat st;
    if (name && ::lstat(name, &st) == 0 && Folosibil(name, st)) ::unlink(name);
    std::vector<Scratch>& v = Facute();
    for (size_t i = v.size(); i-- > 0;)
        if (v[i].name == name) v.erase(v.begin() + long(i));
}

int check_readable(const char* name) {
    const int fd = ::open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno;
    struct stat st {};
    int err = 0;
    if (::fstat(fd, &st) != 0)
        err = errno;
    else if (S_ISDIR(st.st_mode))
        err = EISDIR;
    else if (!S_ISREG(st.st_mode))
        err = -1;
    ::close(fd);
    return err;
}

int make_directories(const char* dir) {
    std::string path(dir);
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
    // The parents first, each made only where missing.
    for (size_t p = path.find('/', 1); p != std::string::npos; p = path.find('/', p + 1)) {
        const std::string part = path.substr(0, p);
        if (::mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) return errno;
    }
    if (::mkdir(path.c_str(), 0777) != 0 && errno != EEXIST) return errno;
    if (::stat(path.c_str(), &st) != 0) return errno;
    return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
}

} // namespace gx::files
