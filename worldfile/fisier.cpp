// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
#include "worldfile/fisier.h"

#include <cerrno>
#include <csignal>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/core/system.h"

namespace {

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

// Deviation: scratch-files-regular-only
bool ScrieScratch(const char* nume, const std::string& text) {
    // Never through a link, never waiting on a pipe; what was opened is checked before use.
    int fd = ::open(nume, O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1;
    // Overwrite, then cut to length: the same file as O_TRUNC gives, without the forced flush
    // that some file systems start when a file with data is truncated to zero and rewritten
    // (the body writer rewrites "save.tmp" once per body).
    ok = ok && ScrieTot(fd, text) && ::ftruncate(fd, off_t(text.size())) == 0;
    // close() reports the errors some file systems only notice at the end.
    if (::close(fd) != 0) ok = false;
    return ok;
}

// A device the user named (such as /dev/null): written as it is.
bool ScrieDispozitiv(const char* nume, const std::string& text) {
    int fd = ::open(nume, O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0 && (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode));
    if (ok) {
        int f = ::fcntl(fd, F_GETFL);
        ok = f >= 0 && ::fcntl(fd, F_SETFL, f & ~O_NONBLOCK) == 0;
    }
    ok = ok && ScrieTot(fd, text);
    if (::close(fd) != 0) ok = false;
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
bool ScrieInLoc(const char* nume, const struct stat& st, const std::string& text) {
    int fd = ::open(nume, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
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
    fd = ::open(nume, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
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

bool PoateScrie(const char* nume) {
    // As the shell decides it: a file the user may not write is not written, by any path.
    return ::faccessat(AT_FDCWD, nume, W_OK, AT_EACCESS) == 0;
}

// Deviation: atomic-save
bool ScrieAtomic(const char* nume, const std::string& text) {
    std::string tinta = nume;
    struct stat st;
    bool bExista = ::lstat(nume, &st) == 0;
    if (bExista && S_ISLNK(st.st_mode)) {
        // Replace what the link points at, not the link.
        char* real = ::realpath(nume, nullptr);
        if (real) {
            tinta = real;
            std::free(real);
            bExista = ::lstat(tinta.c_str(), &st) == 0;
        } else {
            bExista = false; // a dangling link: the new file takes its name, as opening would
        }
    }
    if (bExista) {
        // Deviation: save-target-kinds
        if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return ScrieDispozitiv(tinta.c_str(), text);
        if (!S_ISREG(st.st_mode)) return false; // a directory, a pipe, a socket
        // Deviation: save-read-only-refused
        if (!PoateScrie(tinta.c_str())) return false;
        // Deviation: save-hard-links-in-place
        // Every name of the file sees the new world, not only this one.
        if (st.st_nlink > 1) return ScrieInLoc(tinta.c_str(), st, text);
    }

    size_t slash = tinta.rfind('/');
    std::string temp = slash == std::string::npos ? std::string() : tinta.substr(0, slash + 1);
    temp += ".gravix-XXXXXX";
    int fd = ::mkstemp(&temp[0]);
    if (fd < 0) {
        // A directory that lets us write the file but not create one beside it: the file is
        // written in place rather than not at all.
        if (bExista && (errno == EACCES || errno == EPERM))
            return ScrieInLoc(tinta.c_str(), st, text);
        return false;
    }
    bool ok = true;
    if (bExista) {
        // Deviation: save-keeps-owner
        // The owner where the system allows it (root may, others only their own groups), then
        // the permissions, which a change of owner can clear.
        if (::fchown(fd, st.st_uid, st.st_gid) != 0) (void)!::fchown(fd, uid_t(-1), st.st_gid);
        ok = ::fchmod(fd, st.st_mode & 07777) == 0;
    } else {
        ok = ::fchmod(fd, ModImplicit()) == 0;
    }
    ok = ok && ScrieTot(fd, text) && ::fsync(fd) == 0;
    if (::close(fd) != 0) ok = false;
    ok = ok && ::rename(temp.c_str(), tinta.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    // A save counts only once it lasts: in the browser, once its storage has it.
    return ok && gx::persist_saved_files();
}

} // namespace

bool ScrieFisier(const char* nume, const std::string& text, TipFisier tip) {
    // Deviation: file-size-limit
    // A write past the file-size limit then fails with an error, and the failure path runs,
    // instead of the signal ending the program half way through a save.
    // Set at every call: cheap, and nothing can have put the default back in between.
    std::signal(SIGXFSZ, SIG_IGN);
    if (!nume || !*nume) return false;
    return tip == TipFisier::Scratch ? ScrieScratch(nume, text) : ScrieAtomic(nume, text);
}

// Deviation: reader-regular-bounded
bool CitesteFisier(const char* nume, std::string& text, size_t nMax, TipFisier tip) {
    text.clear();
    if (!nume || !*nume) return false;
    int f = O_RDONLY | O_NONBLOCK | O_CLOEXEC | (tip == TipFisier::Scratch ? O_NOFOLLOW : 0);
    int fd = ::open(nume, f);
    if (fd < 0) return false;
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 0 &&
              uintmax_t(st.st_size) <= nMax;
    if (ok && tip == TipFisier::Scratch && st.st_nlink != 1) ok = false;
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
