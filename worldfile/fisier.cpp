#include "worldfile/fisier.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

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

bool ScrieDirect(const char* nume, const std::string& text) {
    // Overwrite, then cut to length: the same file as O_TRUNC gives, without the forced flush
    // that some file systems start when a file with data is truncated to zero and rewritten
    // (the body writer rewrites "save.tmp" once per body).
    int fd = ::open(nume, O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    struct stat st;
    bool ok = ScrieTot(fd, text);
    if (ok && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))
        ok = ::ftruncate(fd, off_t(text.size())) == 0;
    // close() reports the errors some file systems only notice at the end.
    if (::close(fd) != 0) ok = false;
    return ok;
}

bool ScrieInLoc(const char* nume, const std::string& text) {
    int fd = ::open(nume, O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ScrieTot(fd, text) && ::fsync(fd) == 0;
    if (::close(fd) != 0) ok = false;
    return ok;
}

mode_t ModImplicit() {
    mode_t m = ::umask(0); // the only way to read it; the program has one thread
    ::umask(m);
    return 0666 & ~m;
}

} // namespace

// Deviation: atomic-save
bool ScrieFisier(const char* nume, const std::string& text, bool bAtomic) {
    if (!nume || !*nume) return false;
    if (!bAtomic) return ScrieDirect(nume, text);

    std::string tinta = nume;
    struct stat st;
    bool bExista = ::lstat(nume, &st) == 0;
    if (bExista && S_ISLNK(st.st_mode)) {
        // Replace what the link points at, not the link.
        char* real = ::realpath(nume, nullptr);
        if (real) {
            tinta = real;
            std::free(real);
            bExista = ::stat(tinta.c_str(), &st) == 0;
        } else {
            bExista = false; // a dangling link: the new file takes its name, as opening would
        }
    }
    if (bExista && S_ISDIR(st.st_mode)) return false;
    if (bExista && !S_ISREG(st.st_mode)) return ScrieDirect(tinta.c_str(), text);

    size_t slash = tinta.rfind('/');
    std::string temp = slash == std::string::npos ? std::string() : tinta.substr(0, slash + 1);
    temp += ".gravix-XXXXXX";
    int fd = ::mkstemp(&temp[0]);
    if (fd < 0) {
        // A directory that lets us write the file but not create one beside it: the file is
        // written in place, as it always was, rather than not at all.
        if (bExista && (errno == EACCES || errno == EPERM) && ::access(tinta.c_str(), W_OK) == 0)
            return ScrieInLoc(tinta.c_str(), text);
        return false;
    }
    bool ok = ::fchmod(fd, bExista ? (st.st_mode & 07777) : ModImplicit()) == 0;
    ok = ok && ScrieTot(fd, text) && ::fsync(fd) == 0;
    if (::close(fd) != 0) ok = false;
    ok = ok && ::rename(temp.c_str(), tinta.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

bool CitesteFisier(const char* nume, std::string& text) {
    text.clear();
    if (!nume || !*nume) return false;
    int fd = ::open(nume, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0 && !S_ISDIR(st.st_mode);
    // Straight into the string; one byte more than the size, so the end shows without
    // growing it (and a file that grows while being read is still read whole).
    size_t citit = 0;
    if (ok) text.resize(S_ISREG(st.st_mode) && st.st_size > 0 ? size_t(st.st_size) + 1 : 4096);
    while (ok) {
        if (citit == text.size()) text.resize(text.size() * 2);
        ssize_t n = ::read(fd, &text[citit], text.size() - citit);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        citit += size_t(n);
    }
    ::close(fd);
    text.resize(ok ? citit : 0);
    return ok;
}
