// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
// Share links on the desktop: --share prints the link of a world, "gravix LINK" starts with the
// world it holds, paused, exactly as read; a link that holds no world starts the default world
// with "Fisier invalid!", and never a crash.
#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/aplicatie.h"
#include "app/cmdline.h"
#include "platform/scripted.h"
#include "worldfile/share.h"
#include "worldfile/worldfile.h"

namespace fs = std::filesystem;

namespace {

const fs::path kLumi = fs::path(GRAVIX_TEST_WORLDS);

std::string Citeste(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// What the program started with: its world as "s" saves it, the pause, the steady mode and the
// heads-up lines, read at the third frame; and the exit status.
struct Start {
    int rc = -1;
    std::string lume, err;
    bool pauza = false, stabil = false;
    std::vector<std::string> linii;
};

Start Porneste(const std::vector<std::string>& args) {
    script::reset();
    script::set_pointer(300, 200); // off the edges, where the view would pan
    Start s;
    int frames = 0;
    script::on_frame([&] {
        if (!apl || ++frames != 3) return;
        std::ostringstream o;
        Salveaza(o, *apl);
        s.lume = o.str();
        s.pauza = apl->iPauza != 0;
        s.stabil = gModStabil;
        for (int i = 0; i < apl->cText.iNumar; i++)
            s.linii.push_back(apl->cText.sLinii[i]);
        script::close_window();
    });
    std::vector<const char*> argv = {"gravix"};
    for (const std::string& a : args)
        argv.push_back(a.c_str());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    s.rc = cmdline::run(int(argv.size()), argv.data());
    testing::internal::GetCapturedStdout();
    s.err = testing::internal::GetCapturedStderr();
    script::on_frame(nullptr);
    gModStabil = false;
    gsMesajStart = nullptr;
    return s;
}

std::string Deflate(const std::string& in) {
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&z, uLong(in.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = uInt(in.size());
    z.next_out = reinterpret_cast<Bytef*>(&out[0]);
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

class Share : public testing::Test {
  protected:
    void SetUp() override {
        char t[] = "/tmp/gx-share.XXXXXX";
        dir_ = mkdtemp(t);
        old_ = fs::current_path();
        fs::current_path(dir_);
    }
    void TearDown() override {
        fs::current_path(old_);
        fs::remove_all(dir_);
    }
    fs::path dir_, old_;
};

} // namespace

TEST(ShareLink, Base64url) {
    struct Case {
        std::string bytes, text;
    };
    const Case cases[] = {
        {"", ""}, {"f", "Zg"}, {"fo", "Zm8"}, {"foo", "Zm9v"}, {"\xfb\xff", "-_8"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(share::base64url(c.bytes), c.text) << c.text;
        std::string back;
        EXPECT_TRUE(share::from_base64url(c.text, back)) << c.text;
        EXPECT_EQ(back, c.bytes) << c.text;
    }
    std::string out;
    for (const char* bad : {"Z", "Zg=", "Z+8", "Zh", "a b"})
        EXPECT_FALSE(share::from_base64url(bad, out)) << bad;
}

// --share prints the fragment of the world's bytes (no page address in this build), and the
// link opens that world, paused, as read: the same bytes saved again. Sample worlds have no
// trails, so the link holds each file exactly.
TEST_F(Share, SampleWorldsTravelByLink) {
    for (const char* nume : {"implicit.gvx", "opt.gvx", "inel.gvx"}) {
        SCOPED_TRACE(nume);
        const std::string file = (kLumi / nume).string(), bytes = Citeste(file);
        std::string why;
        const std::string link = cmdline::share_line(file, false, why);
        ASSERT_EQ(link.rfind("#w1=", 0), 0u) << why;
        std::string text;
        bool steady = true;
        ASSERT_TRUE(share::decode(link, text, steady, why)) << why;
        EXPECT_TRUE(text == bytes) << "the link does not hold the file";
        EXPECT_FALSE(steady);
        std::printf("%-13s %zu bytes, link of %zu characters\n", nume, bytes.size(), link.size());

        for (const std::string& arg : {link, "https://example.org/gravix/" + link + "&s=1"}) {
            const Start s = Porneste({arg});
            EXPECT_EQ(s.rc, 0);
            EXPECT_TRUE(s.pauza);
            EXPECT_TRUE(s.lume == bytes) << "the world opened from the link is not the file";
            EXPECT_EQ(s.stabil, arg.find("&s=1") != std::string::npos);
        }
    }
}

// A world with trails: the link leaves them out, and --steady adds s=1; --share of something
// that is no world fails with status 1.
TEST_F(Share, TrailsLeftOut) {
    const fs::path src = kLumi / "binara.gvx";
    CLume l;
    ASSERT_TRUE(DeschideLume(src.c_str(), l));
    for (int i = 0; i < 200; i++) {
        l.cCorpuri.ForAll(CorpCalculeazaAcceleratia);
        for (CElementLista<CCorp>* e = l.cCorpuri.pCap; e; e = e->pUrmator)
            e->pElement->Misca(e->pElement->cAcceleratie, 1.0f / 60);
    }
    ASSERT_TRUE(SalveazaLume("moved.gvx", l));
    std::string why, text;
    bool steady = false;
    const std::string link = cmdline::share_line("moved.gvx", true, why);
    ASSERT_TRUE(share::decode(link, text, steady, why)) << why;
    EXPECT_TRUE(steady);
    EXPECT_EQ(text, TextFaraTrail(l));
    EXPECT_LT(text.size() * 2, Citeste("moved.gvx").size());

    // 3000 bodies scattered: a link far past the limit, refused with its size.
    CLume big;
    for (int i = 0; i < 3000; i++) {
        CCorp* c = new CCorp(1.0f + float(i % 97));
        c->cPozitie = CPunct(float((i * 7919) % 6007) / 7.0f, float((i * 104729) % 5003) / 3.0f);
        big.cCorpuri.AdaugaEnd(c);
    }
    ASSERT_TRUE(SalveazaLume("big.gvx", big));
    EXPECT_EQ(cmdline::share_line("big.gvx", false, why), "");
    const std::string size = why.substr(why.find_first_of("0123456789"));
    EXPECT_GT(std::stol(size), long(share::kLinkMax)) << why;
    const Start refused = Porneste({"--share", "big.gvx"});
    EXPECT_EQ(refused.rc, 1);
    EXPECT_EQ(refused.err, "gravix: cannot share 'big.gvx': " + why + "\n");

    std::ofstream("no.gvx") << "not a world";
    const Start s = Porneste({"--share", "no.gvx"});
    EXPECT_EQ(s.rc, 1);
    EXPECT_EQ(s.err, "gravix: cannot share 'no.gvx': not a world file\n");
}

// Links that hold no world: the default world, "Fisier invalid!" on screen, a line on standard
// error, status 0.
TEST_F(Share, BadLinks) {
    const std::string world = Citeste(kLumi / "implicit.gvx");
    const std::string good = share::fragment(world, false);
    struct Case {
        std::string name, link;
    };
    const Case cases[] = {
        {"empty data", "#w1="},
        {"not base64url", "#w1=@@@@"},
        {"not deflate", "#w1=" + share::base64url("\xff\xff\xff\xff")},
        {"cut short", good.substr(0, good.size() / 2)},
        {"data after the stream", "#w1=" + share::base64url(Deflate(world) + "xy")},
        {"not a world", "#w1=" + share::base64url(Deflate("hello"))},
        {"a world cut short", "#w1=" + share::base64url(Deflate(world.substr(0, 100)))},
        // Also what keeps a link from inflating to more than some 25 MB.
        {"too long", good + "&" + std::string(share::kLinkMax, 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Start s = Porneste({c.link});
        EXPECT_EQ(s.rc, 0);
        EXPECT_EQ(s.err.rfind("gravix: the link holds no world: ", 0), 0u) << s.err;
        EXPECT_FALSE(s.pauza);
        EXPECT_NE(std::find(s.linii.begin(), s.linii.end(), "Fisier invalid!"), s.linii.end());
        // The default world: five bodies, the sun last.
        CLume l;
        ASSERT_TRUE(DeschideText(s.lume, l));
        EXPECT_EQ(l.cCorpuri.iNumar, 5);
    }
}

// A desktop hands a file over as file://PATH.
TEST(ShareLink, FileUri) {
    struct Case {
        std::string arg, file;
    };
    const Case cases[] = {
        {"file:///home/a/my%20world.gvx", "/home/a/my world.gvx"},
        {"file://localhost/tmp/x.gvx", "/tmp/x.gvx"},
        {"file://otherhost/x.gvx", "file://otherhost/x.gvx"},
        {"plain.gvx", "plain.gvx"},
        {"file:///bad%zz.gvx", "/bad%zz.gvx"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cmdline::file_of_uri(c.arg), c.file) << c.arg;
}
