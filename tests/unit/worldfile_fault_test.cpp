// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <vector>

#include "app/aplicatie.h"
#include "worldfile_support.h"

namespace {

// A valid world of three bodies, bare LF.
const char kLume[] = "1.1\n"
                     "319 174\n"
                     "3\n"
                     "2000\n"
                     "160 0\n"
                     "0 0\n"
                     "1.57076 7.905\n"
                     "12.93001\n"
                     "2\n"
                     "159 -1\n"
                     "160 0\n"
                     "13 4\n"
                     "1\n"
                     "100 0\n"
                     "0 0\n"
                     "1.57076 -10\n"
                     "5\n"
                     "0\n"
                     "10 1\n"
                     "10000\n"
                     "0 0\n"
                     "0 0\n"
                     "0 0\n"
                     "15.81139\n"
                     "1\n"
                     "0.5 0.5\n"
                     "11 2\n"
                     "1\n";

// The application's world: its text, which objects hold it, and every float unrounded.
struct Stare {
    std::string text;
    std::vector<CCorp*> corpuri;
    CCorp* follow;
    std::vector<float> numere;

    explicit Stare(const CAplicatie& a) : text(Text(a)), follow(a.pCorpFollow) {
        numere = {a.fZoom, a.cOrigine.x, a.cOrigine.y};
        for (CElementLista<CCorp>* e = a.cCorpuri.pCap; e; e = e->pUrmator) {
            const CCorp& c = *e->pElement;
            corpuri.push_back(e->pElement);
            numere.insert(numere.end(), {c.fMasa, c.cPozitie.x, c.cPozitie.y, c.cViteza.fDirectie,
                                         c.cViteza.fModul, c.fRaza});
            for (CElementLista<CPunct>* p = c.cTrail.cPuncte.pCap; p; p = p->pUrmator)
                numere.insert(numere.end(), {p->pElement->x, p->pElement->y});
        }
    }
    bool operator==(const Stare& o) const {
        return text == o.text && corpuri == o.corpuri && follow == o.follow && numere == o.numere;
    }
};

// An application with the default world after a few hundred steps, the second body followed.
std::unique_ptr<CAplicatie> Aplicatie() {
    std::unique_ptr<CAplicatie> a(new CAplicatie);
    for (int s = 0; s < 300; s++) {
        for (CElementLista<CCorp>* e = a->cCorpuri.pCap; e; e = e->pUrmator)
            e->pElement->CalculeazaAcceleratia(&a->cCorpuri);
        for (CElementLista<CCorp>* e = a->cCorpuri.pCap; e; e = e->pUrmator)
            e->pElement->Misca(e->pElement->cAcceleratie, 0.02f);
    }
    a->fZoom = 1.21f;
    a->pCorpFollow = a->cCorpuri.GetAt(1)->pElement;
    return a;
}

std::string Inlocuieste(std::string s, const std::string& din, const std::string& cu) {
    size_t p = s.find(din);
    EXPECT_NE(p, std::string::npos) << din;
    return p == std::string::npos ? s : s.replace(p, din.size(), cu);
}

} // namespace

// Every file that is not a well-formed world is refused and leaves the application exactly as
// it was; the valid one replaces the world.
TEST(WorldFileFault, Citire) {
    DirTemp d;
    testing::internal::CaptureStdout(); // the application's exit lines
    {
        std::unique_ptr<CAplicatie> a = Aplicatie();
        struct Case {
            std::string nume;
            std::string text; // written to "lume.gvx"; empty nume: no file at all
        };
        std::vector<Case> cases;
        const std::string lume = kLume;
        // Cut after every line but the last, and inside the last number.
        for (size_t p = lume.find('\n'); p + 1 < lume.size(); p = lume.find('\n', p + 1))
            cases.push_back({"taiat la " + std::to_string(p + 1), lume.substr(0, p + 1)});
        cases.push_back({"taiat in index", lume.substr(0, lume.size() - 2) + "-"});
        cases.push_back({"fara index", lume.substr(0, lume.size() - 2)});
        cases.push_back({"zoom litere", Inlocuieste(lume, "1.1\n", "abc\n")});
        cases.push_back({"origine litere", Inlocuieste(lume, "319 174", "319 x74")});
        cases.push_back({"N litere", Inlocuieste(lume, "174\n3\n", "174\ntrei\n")});
        cases.push_back({"masa litere", Inlocuieste(lume, "\n2000\n", "\nm2000\n")});
        cases.push_back({"trail litere", Inlocuieste(lume, "159 -1", "159 -q")});
        cases.push_back({"culoare litere", Inlocuieste(lume, "11 2\n", "11 z\n")});
        cases.push_back({"index litere", Inlocuieste(lume, "11 2\n1\n", "11 2\nunu\n")});
        cases.push_back({"exponent gol", Inlocuieste(lume, "\n2000\n", "\n2000e\n")});
        cases.push_back({"N negativ", Inlocuieste(lume, "174\n3\n", "174\n-3\n")});
        cases.push_back({"N -1", Inlocuieste(lume, "174\n3\n", "174\n-1\n")});
        cases.push_back({"N urias", Inlocuieste(lume, "174\n3\n", "174\n2000000000\n")});
        cases.push_back({"N peste 16 biti", Inlocuieste(lume, "174\n3\n", "174\n40000\n")});
        cases.push_back({"N prea mare", Inlocuieste(lume, "174\n3\n", "174\n4\n")});
        cases.push_back({"K negativ", Inlocuieste(lume, "12.93001\n2\n", "12.93001\n-2\n")});
        cases.push_back({"K urias", Inlocuieste(lume, "12.93001\n2\n", "12.93001\n99999\n")});
        cases.push_back({"K prea mare", Inlocuieste(lume, "12.93001\n2\n", "12.93001\n3\n")});
        cases.push_back({"masa prea mare", Inlocuieste(lume, "\n2000\n", "\n1e39\n")});
        cases.push_back({"zoom prea mare", Inlocuieste(lume, "1.1\n", "-4e38\n")});
        cases.push_back({"gol", ""});
        cases.push_back({"doar spatii", " \r\n\r\n\t"});
        cases.push_back({"binar", std::string("\x00\x01\xff", 3)});
        for (const Case& c : cases) {
            SCOPED_TRACE(c.nume);
            ScrieText("lume.gvx", c.text);
            const Stare inainte(*a);
            EXPECT_FALSE(DeschideLume("lume.gvx", *a));
            EXPECT_TRUE(Stare(*a) == inainte);
            std::istringstream in(c.text);
            EXPECT_TRUE(Deschide(in, *a).fail());
            EXPECT_TRUE(Stare(*a) == inainte);
        }
        // Names that give no file to read: nothing to open, or not a regular file (none of them
        // waits or reads), or larger than any world, or a file that grows while it is read.
        std::filesystem::create_directory("dosar.gvx");
        ASSERT_EQ(::mkfifo("fifo.gvx", 0644), 0);
        std::filesystem::create_symlink("/dev/zero", "zero.gvx");
        std::filesystem::create_symlink("/proc/self/status", "creste.gvx"); // size 0, yet text
        ScrieText("urias.gvx", lume);
        std::filesystem::resize_file("urias.gvx", uintmax_t(1) << 40);
        ScrieText("peste.gvx", lume);
        std::filesystem::resize_file("peste.gvx", kLumeMaxOcteti + 1);
        for (const char* nume : {"absent.gvx", "dosar.gvx", "", "fifo.gvx", "zero.gvx",
                                 "creste.gvx", "urias.gvx", "peste.gvx"}) {
            SCOPED_TRACE(nume);
            const Stare inainte(*a);
            EXPECT_FALSE(DeschideLume(nume, *a));
            EXPECT_TRUE(Stare(*a) == inainte);
        }

        // The sound file replaces everything; the followed index 1 names the second body.
        ScrieText("lume.gvx", lume);
        ASSERT_TRUE(DeschideLume("lume.gvx", *a));
        EXPECT_EQ(Text(*a), CrLf(lume));
        EXPECT_EQ(a->pCorpFollow, a->cCorpuri.GetAt(1)->pElement);

        // Any integer is a followed index: past the bodies or outside 16 bits it names none.
        struct Index {
            const char* k;
            int corp; // -1 none
        };
        const Index indici[] = {{"0", 0},
                                {"2", 2},
                                {"3", -1},
                                {"-1", -1},
                                {"-2", 0},
                                {"-32768", 0},
                                {"-32769", -1},
                                {"32767", -1},
                                {"40000", -1},
                                {"-40000", -1},
                                {"99999999999999999999", -1}};
        for (const Index& i : indici) {
            SCOPED_TRACE(i.k);
            const std::string text = lume.substr(0, lume.size() - 2) + i.k + "\n";
            ScrieText("lume.gvx", text);
            ASSERT_TRUE(DeschideLume("lume.gvx", *a));
            EXPECT_EQ(a->pCorpFollow, i.corp < 0 ? nullptr : a->cCorpuri.GetAt(i.corp)->pElement);
            std::istringstream in(text);
            ASSERT_FALSE(Deschide(in, *a).fail());
            EXPECT_EQ(a->pCorpFollow, i.corp < 0 ? nullptr : a->cCorpuri.GetAt(i.corp)->pElement);
        }
    }
    testing::internal::GetCapturedStdout();
}

// A save that fails says so and leaves the target as it was; a save that succeeds replaces the
// file whole, keeps its permissions and leaves nothing else behind.
TEST(WorldFileFault, Scriere) {
    DirTemp d;
    testing::internal::CaptureStdout();
    {
        std::unique_ptr<CAplicatie> a = Aplicatie();
        const std::string lume = Text(*a);
        ScrieText("fisier", "VECHI");
        std::filesystem::create_directory("dosar.gvx");

        struct Case {
            const char* nume;
            const char* martor; // the file that must be left as it was, with its content
            const char* continut;
        };
        const Case cases[] = {
            {"fisier/lume.gvx", "fisier", "VECHI"}, // a directory that is a regular file
            {"absent/lume.gvx", "fisier", "VECHI"}, {"/proc/gravix-lume.gvx", "fisier", "VECHI"},
            {"dosar.gvx", nullptr, nullptr},        {"", nullptr, nullptr},
            {"/dev/full", nullptr, nullptr},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.nume);
            const Stare inainte(*a);
            EXPECT_FALSE(SalveazaLume(c.nume, *a));
            EXPECT_TRUE(Stare(*a) == inainte);
            if (c.martor) {
                EXPECT_EQ(CitesteText(c.martor), c.continut);
            }
        }
        EXPECT_TRUE(std::filesystem::is_directory("dosar.gvx"));
        EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));

        // A write that stops half way (the file size limit stands in for a full disk): the old
        // file stays whole and no temporary file is left.
        ScrieText("lume.gvx", "VECHI");
        struct rlimit vechi;
        ::getrlimit(RLIMIT_FSIZE, &vechi);
        struct rlimit mic = vechi;
        mic.rlim_cur = 1000;
        void (*h)(int) = std::signal(SIGXFSZ, SIG_IGN);
        ::setrlimit(RLIMIT_FSIZE, &mic);
        const bool bScris = SalveazaLume("lume.gvx", *a);
        ::setrlimit(RLIMIT_FSIZE, &vechi);
        std::signal(SIGXFSZ, h);
        EXPECT_FALSE(bScris);
        EXPECT_EQ(CitesteText("lume.gvx"), "VECHI");

        // Success over an existing file, and through a symbolic link to it.
        ::chmod("lume.gvx", 0640);
        ASSERT_TRUE(SalveazaLume("lume.gvx", *a));
        EXPECT_EQ(CitesteText("lume.gvx"), lume);
        struct stat st;
        ASSERT_EQ(::stat("lume.gvx", &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0640u);
        std::filesystem::create_symlink("lume.gvx", "legatura.gvx");
        ScrieText("lume.gvx", "VECHI");
        ASSERT_TRUE(SalveazaLume("legatura.gvx", *a));
        EXPECT_TRUE(std::filesystem::is_symlink("legatura.gvx"));
        EXPECT_EQ(CitesteText("lume.gvx"), lume);

        std::vector<std::string> nume;
        for (const auto& e : std::filesystem::directory_iterator("."))
            nume.push_back(e.path().filename().string());
        std::sort(nume.begin(), nume.end());
        const std::vector<std::string> kAsteptat = {"dosar.gvx", "fisier", "legatura.gvx",
                                                    "lume.gvx", "save.tmp"};
        EXPECT_EQ(nume, kAsteptat);
    }
    testing::internal::GetCapturedStdout();
}

// The preview's round: the current world parked in a separate one while a file is shown, then
// put back as the very same objects, with nothing rounded.
TEST(WorldFileFault, SchimbaLumea) {
    DirTemp d;
    testing::internal::CaptureStdout();
    {
        std::unique_ptr<CAplicatie> a = Aplicatie();
        const Stare inainte(*a);
        ScrieText("lume.gvx", kLume);
        CLume l;
        ASSERT_TRUE(DeschideLume("lume.gvx", l));
        SchimbaLumea(*a, l);
        EXPECT_EQ(Text(*a), CrLf(kLume));
        EXPECT_EQ(a->pCorpFollow, a->cCorpuri.GetAt(1)->pElement);
        SchimbaLumea(*a, l);
        EXPECT_TRUE(Stare(*a) == inainte);
        EXPECT_EQ(Text(l), CrLf(kLume));
    }
    testing::internal::GetCapturedStdout();
}

// A directory that allows no new file: a new name fails, an existing writable file is written
// in place. Root ignores the permission bits, so as root this runs as an unprivileged user.
TEST(WorldFileFault, DosarFaraFisiereNoi) {
    DirTemp d;
    ::chmod(d.cale.c_str(), 0777);
    std::filesystem::create_directory("ro");
    ScrieText("ro/lume.gvx", "VECHI");
    ::chmod("ro/lume.gvx", 0666);
    ::chmod("ro", 0555);
    CLume l;
    l.cCorpuri.Adauga(Corp(5, {1, 2}, {0.5f, 3}, 5, {{1, 1}, {2, 2}}, 10, 1));
    const std::string text = Text(l);
    fflush(nullptr);
    pid_t pid = ::fork();
    if (pid == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(10);
        if (SalveazaLume("ro/nou.gvx", l) || ::access("ro/nou.gvx", F_OK) == 0) ::_exit(11);
        if (!SalveazaLume("ro/lume.gvx", l)) ::_exit(12);
        ::_exit(CitesteText("ro/lume.gvx") == text ? 0 : 13);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10 no unprivileged user, 11 new file, 12 in place, "
                                         "13 content";
    ::chmod("ro", 0755);
}

// Whatever the writer writes, the readers read back: bodies thrown to infinity or NaN reopen
// with the same values and save to the same text.
TEST(WorldFileFault, NefiniteRevin) {
    DirTemp d;
    CLume l;
    l.fZoom = 0;
    const float inf = INFINITY;
    l.cCorpuri.Adauga(Corp(inf, {-inf, -inf}, {NAN, inf}, 5, {{-inf, 1}, {NAN, -inf}}, 10, 1));
    l.cCorpuri.Adauga(Corp(-inf, {1, 2}, {0.5f, -inf}, 5, {}, 11, 2));
    const std::string text = Text(l);
    for (const char* w : {"-inf", "nan"})
        EXPECT_NE(text.find(w), std::string::npos) << w;
    ASSERT_TRUE(SalveazaLume("lume.gvx", l));
    CLume a, b;
    ASSERT_TRUE(DeschideLume("lume.gvx", a));
    EXPECT_EQ(Text(a), text);
    std::istringstream in(text);
    ASSERT_FALSE(Deschide(in, b).fail());
    EXPECT_EQ(Text(b), text);
    const CCorp& c = *a.cCorpuri.GetAt(1)->pElement; // the first added, now second
    EXPECT_EQ(c.fMasa, inf);
    EXPECT_EQ(c.cPozitie.x, -inf);
    EXPECT_TRUE(std::isnan(c.cViteza.fDirectie));
    // The words stand alone or signed; anything else made of letters is still refused.
    for (const char* bad : {"in", "-na", "infx", "Inf", "NaN", "- inf"}) {
        std::string t = text;
        t.replace(t.find("-inf"), 4, bad);
        CLume r;
        EXPECT_FALSE(DeschideText(t, r)) << bad;
        std::istringstream s(t);
        EXPECT_TRUE(Deschide(s, r).fail()) << bad;
    }
}
