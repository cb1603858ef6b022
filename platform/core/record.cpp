// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// Deviation: recording
#include "platform/core/record.h"

#include <fcntl.h>
#include <gif_lib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/core/core.h"
#include "platform/core/numbered.h"
#include "platform/graphics.h"
#include "platform/record.h"
#include "util/tr.h"

namespace {

// A file that grows by whole pieces: `good` is where the last complete one ends. A piece that
// cannot be written whole is cut off again.
struct PieceFile {
    int fd = -1;
    off_t good = 0;

    // Writes data at `at` (good, or good - 1 to replace a trailer byte) and moves good past it.
    bool put(const std::vector<uint8_t>& data, off_t at) {
        size_t done = 0;
        while (done < data.size()) {
            ssize_t n = ::pwrite(fd, data.data() + done, data.size() - done, at + off_t(done));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                if (n == 0) errno = ENOSPC;
                return false;
            }
            done += size_t(n);
        }
        good = at + off_t(data.size());
        return true;
    }
    void close() {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
};

// What one recording holds between frames.
struct Recording {
    bool on = false;
    int number = 0;
    PieceFile gif, csv;
    GifFileType* g = nullptr;
    std::vector<uint8_t> out; // what giflib wrote since the last piece
    std::vector<uint8_t> prev = std::vector<uint8_t>(size_t(gx::W) * gx::H);
    std::vector<uint8_t> cur = std::vector<uint8_t>(size_t(gx::W) * gx::H);
    bool first = true;
    uint64_t start = 0, last = 0;
    bool shown_pending = false;
    uint64_t shown_at = 0;
    // The frame captured last, written once the next one tells how long it was shown.
    bool pending = false;
    int px = 0, py = 0, pw = 0, ph = 0, ptrans = -1;
    std::vector<uint8_t> ppix;
    uint64_t pt = 0;
    std::string row;
    bool header_done = false;
};

Recording& R() {
    static Recording* r = new Recording();
    return *r;
}

std::string g_folder; // prefix of the files' names: "" the working directory
std::string g_title = "Gravix";
uint64_t g_title_gen = 0;
int g_last_number = 0;

void set_title(const std::string& t) {
    if (t == g_title) return;
    g_title = t;
    g_title_gen++;
}

int gif_out(GifFileType* g, const GifByteType* data, int n) {
    std::vector<uint8_t>& out = *static_cast<std::vector<uint8_t>*>(g->UserData);
    out.insert(out.end(), data, data + n);
    return n;
}

void close_files(Recording& r) {
    if (r.g) {
        int err = 0;
        EGifCloseFile(r.g, &err); // its trailer goes to `out`: the file has its own already
        r.g = nullptr;
    }
    r.gif.close();
    r.csv.close();
    r.on = false;
    r.pending = false;
    r.out.clear();
}

// Ends the recording over a failure: the files keep every complete frame and row.
void fail(Recording& r, int err) {
    if (r.gif.fd >= 0 && r.gif.good > 0) {
        // Back to the last complete frame, and its trailer again: the byte is the file's own,
        // so this needs no room on the disk.
        if (::ftruncate(r.gif.fd, r.gif.good) == 0) {
            static const char trailer = ';';
            if (::pwrite(r.gif.fd, &trailer, 1, r.gif.good - 1) != 1) {
            }
        }
    }
    if (r.csv.fd >= 0 && ::ftruncate(r.csv.fd, r.csv.good) != 0) {
    }
    close_files(r);
    const char* why = err == ENOENT ? gx::tr("directorul nu mai exista") : std::strerror(err);
    std::fprintf(stderr, gx::tr("gravix: inregistrarea %s s-a oprit: %s\n"),
                 gx::numbered_name(r.number, "gif").c_str(), why);
    char t[320];
    std::snprintf(t, sizeof t, gx::tr("Gravix - inregistrarea s-a oprit: %s"), why);
    set_title(t);
}

// giflib's bytes since the last piece, then the trailer, after the last complete frame.
bool put_gif(Recording& r) {
    r.out.push_back(';');
    const bool ok = r.gif.put(r.out, r.gif.good > 0 ? r.gif.good - 1 : 0);
    r.out.clear();
    return ok;
}

bool write_pending(Recording& r, uint64_t until) {
    if (!r.pending) return true;
    r.pending = false;
    // Centiseconds from the recording's start, so that rounding never adds up.
    long delay = long((until - r.start) / 10) - long((r.pt - r.start) / 10);
    if (delay < 3) delay = 3;
    GraphicsControlBlock gcb{};
    gcb.DisposalMode = DISPOSE_DO_NOT;
    gcb.UserInputFlag = false;
    gcb.DelayTime = int(delay > 65535 ? 65535 : delay);
    gcb.TransparentColor = r.ptrans >= 0 ? r.ptrans : NO_TRANSPARENT_COLOR;
    GifByteType ext[4];
    EGifGCBToExtension(&gcb, ext);
    bool ok = EGifPutExtension(r.g, GRAPHICS_EXT_FUNC_CODE, 4, ext) == GIF_OK &&
              EGifPutImageDesc(r.g, r.px, r.py, r.pw, r.ph, false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < r.ph; y++)
        ok = EGifPutLine(r.g, &r.ppix[size_t(y) * size_t(r.pw)], r.pw) == GIF_OK;
    if (!ok) {
        fail(r, EIO);
        return false;
    }
    if (!put_gif(r)) {
        fail(r, errno);
        return false;
    }
    return true;
}

// The program's row for the frame about to be taken, the header with the first. False when the
// program has none (no world yet): then the frame is not taken, so every frame has its row.
bool make_row(Recording& r) {
    r.row.clear();
    const record::Table table = gx::rec::table();
    if (!table) return true;
    table(r.row, !r.header_done);
    return !r.row.empty();
}

bool write_row(Recording& r) {
    if (r.row.empty()) return true;
    r.header_done = true;
    if (r.csv.put(std::vector<uint8_t>(r.row.begin(), r.row.end()), r.csv.good)) return true;
    fail(r, errno);
    return false;
}

// The changed rectangle of cur against prev, unchanged pixels in it transparent.
void take_pending(Recording& r, uint64_t now) {
    int x0 = gx::W, y0 = gx::H, x1 = -1, y1 = -1;
    if (r.first) {
        x0 = y0 = 0;
        x1 = gx::W - 1;
        y1 = gx::H - 1;
    } else {
        for (int y = 0; y < gx::H; y++) {
            const uint8_t* a = &r.prev[size_t(y) * gx::W];
            const uint8_t* b = &r.cur[size_t(y) * gx::W];
            if (std::memcmp(a, b, gx::W) == 0) continue;
            y0 = std::min(y0, y);
            y1 = y;
            int l = 0, h = gx::W - 1;
            while (a[l] == b[l])
                l++;
            while (a[h] == b[h])
                h--;
            x0 = std::min(x0, l);
            x1 = std::max(x1, h);
        }
    }
    r.px = x0;
    r.py = y0;
    r.pw = x1 - x0 + 1;
    r.ph = y1 - y0 + 1;
    // A colour no changed pixel has stands for "unchanged": long runs of it pack well.
    bool used[16] = {};
    for (int y = y0; y <= y1 && !r.first; y++)
        for (int x = x0; x <= x1; x++) {
            const size_t i = size_t(y) * gx::W + size_t(x);
            if (r.prev[i] != r.cur[i]) used[r.cur[i] & 15] = true;
        }
    r.ptrans = -1;
    for (int c = 0; c < 16 && !r.first; c++)
        if (!used[c]) {
            r.ptrans = c;
            break;
        }
    r.ppix.resize(size_t(r.pw) * size_t(r.ph));
    for (int y = 0; y < r.ph; y++)
        for (int x = 0; x < r.pw; x++) {
            const size_t i = size_t(y + y0) * gx::W + size_t(x + x0);
            const uint8_t v = r.cur[i] & 15;
            r.ppix[size_t(y) * size_t(r.pw) + size_t(x)] =
                r.ptrans >= 0 && r.prev[i] == r.cur[i] ? uint8_t(r.ptrans) : v;
        }
    r.pt = now;
    r.pending = true;
}

bool start(Recording& r, uint64_t now) {
    int err = 0;
    const bool claimed = gx::claim_first_free([&](int n) {
        const std::string g = g_folder + gx::numbered_name(n, "gif"),
                          c = g_folder + gx::numbered_name(n, "csv");
        const int fg = ::open(g.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fg < 0) return false;
        const int fc = ::open(c.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fc < 0) {
            const int e = errno;
            ::close(fg);
            ::unlink(g.c_str());
            errno = e;
            return false;
        }
        r.gif.fd = fg;
        r.csv.fd = fc;
        r.number = n;
        return true;
    });
    if (!claimed) {
        err = errno;
        const std::string why = gx::numbered_failure(err, "gif");
        std::fprintf(stderr, gx::tr("gravix: nu se poate porni o inregistrare: %s\n"), why.c_str());
        char t[320];
        std::snprintf(t, sizeof t, gx::tr("Gravix - inregistrarea nu a pornit: %s"), why.c_str());
        set_title(t);
        return false;
    }
    g_last_number = r.number;
    r.gif.good = r.csv.good = 0;
    r.out.clear();
    r.g = EGifOpen(&r.out, gif_out, &err);
    GifColorType colours[16];
    for (int i = 0; i < 16; i++) {
        colours[i].Red = GifByteType(kPalette[i] >> 16);
        colours[i].Green = GifByteType(kPalette[i] >> 8);
        colours[i].Blue = GifByteType(kPalette[i]);
    }
    ColorMapObject* map = GifMakeMapObject(16, colours);
    // Played in a loop, as slides show an animation.
    static const GifByteType kApp[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const GifByteType kLoop[] = {1, 0, 0};
    bool ok = r.g && map;
    if (ok) {
        EGifSetGifVersion(r.g, true);
        ok = EGifPutScreenDesc(r.g, gx::W, gx::H, 4, 0, map) == GIF_OK &&
             EGifPutExtensionLeader(r.g, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
             EGifPutExtensionBlock(r.g, sizeof kApp, kApp) == GIF_OK &&
             EGifPutExtensionBlock(r.g, sizeof kLoop, kLoop) == GIF_OK &&
             EGifPutExtensionTrailer(r.g) == GIF_OK;
    }
    if (map) GifFreeMapObject(map);
    r.on = true;
    r.first = true;
    r.pending = false;
    r.shown_pending = false;
    r.header_done = false;
    r.start = r.last = now;
    if (!ok) {
        fail(r, ENOMEM);
        return false;
    }
    if (!put_gif(r)) {
        fail(r, errno);
        return false;
    }
    set_title(gx::tr("Gravix - inregistrare"));
    return true;
}

} // namespace

namespace gx::rec {

void toggle(uint64_t now_ms) {
    Recording& r = R();
    if (r.on)
        stop(now_ms);
    else
        start(r, now_ms);
}

void set_folder(const std::string& dir) {
    g_folder = dir;
}

bool active() {
    return R().on;
}

void frame_shown(uint64_t now_ms) {
    Recording& r = R();
    if (!r.on) return;
    r.shown_pending = true;
    r.shown_at = now_ms;
}

void sample(uint64_t now_ms, bool at_pause) {
    Recording& r = R();
    if (!r.on) return;
    // A frame just shown is taken at its pause, once the program has drawn its pointer; a frame
    // that never pauses is taken a while later all the same.
    if (r.shown_pending && !at_pause && now_ms - r.shown_at < 100) return;
    if (!r.first && (now_ms - r.last) * 30 < 1000) return;
    r.shown_pending = false;
    gx::compose_shown(reinterpret_cast<uint8_t(*)[gx::W]>(r.cur.data()));
    if (!r.first && r.cur == r.prev) return; // the last frame is shown longer
    // The directory gone takes the files with it, though they can still be written.
    struct stat st;
    if (::fstat(r.gif.fd, &st) == 0 && st.st_nlink == 0) {
        fail(r, ENOENT);
        return;
    }
    if (!make_row(r)) return;
    if (!write_pending(r, now_ms)) return;
    take_pending(r, now_ms);
    if (!write_row(r)) return;
    r.prev.swap(r.cur);
    r.first = false;
    r.last = now_ms;
}

void stop(uint64_t now_ms) {
    Recording& r = R();
    if (!r.on) return;
    if (r.first) {
        // Ended before any frame was due: the screen as it is, so the animation has one.
        gx::compose_shown(reinterpret_cast<uint8_t(*)[gx::W]>(r.cur.data()));
        if (make_row(r)) {
            take_pending(r, now_ms);
            if (!write_row(r)) return;
            r.first = false;
        }
    }
    if (!write_pending(r, now_ms)) return;
    close_files(r);
    set_title("Gravix");
}

const std::string& title() {
    return g_title;
}

uint64_t title_generation() {
    return g_title_gen;
}

int last_number() {
    return g_last_number;
}

} // namespace gx::rec
