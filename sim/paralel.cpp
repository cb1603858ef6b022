// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
#include "sim/paralel.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "platform/core/system.h"
#include "sim/corp.h"

#if GRAVIX_FIRE
#include <atomic>
#include <chrono>
#include <cstdint>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#endif

namespace {

int iFireCerute = 0; // 0: the environment decides
int iPrag = kPragParalel;
bool (*pVerificare)() = nullptr;
bool bIntrerupt = false;

// The check of SeteazaVerificareOprire, made at most every few milliseconds on the calling
// thread: true once it said stop.
class CCeas {
  public:
    bool Opreste() {
        if (!pVerificare) return false;
        if (++iPasi < 8) return false; // the clock only every few bodies
        iPasi = 0;
        const auto t = std::chrono::steady_clock::now();
        if (t - tUltim < std::chrono::milliseconds(5)) return false;
        tUltim = t;
        return pVerificare();
    }
    bool Inceput() {
        tUltim = std::chrono::steady_clock::now();
        return pVerificare && pVerificare();
    }

  private:
    int iPasi = 0;
    std::chrono::steady_clock::time_point tUltim{};
};

#if GRAVIX_FIRE

int FireDinMediu() {
    if (const char* s = std::getenv("GRAVIX_THREADS")) {
        char* sfarsit = nullptr;
        long n = std::strtol(s, &sfarsit, 10);
        if (sfarsit != s && *sfarsit == 0 && n >= 1) return int(std::min<long>(n, kFireMaxime));
    }
    unsigned h = std::thread::hardware_concurrency();
    return h ? int(std::min<unsigned>(h, kFireMaxime)) : 1;
}

// A step's other pass (the moves) and the start of the next take a few microseconds per
// hundred bodies; a frame's drawing and pause take milliseconds.
constexpr auto kSpin = std::chrono::microseconds(200);

void Asteapta() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

// The workers of the pool and the pass they share. iStare holds the pass number and whether it
// is open (lowest bit). A worker joins an open pass by counting itself in iActivi and then
// seeing the same pass still open; the caller closes the pass once its own share is done and
// waits until iActivi is back to 0. A worker that comes late sees the pass closed, or a later
// one, and leaves without touching the bodies: it never reads a pass that is being set up.
class CBazin {
  public:
    explicit CBazin(int iFire) : cLocuri(size_t(std::max(iFire - 1, 0))) {
        // The workers never take a signal that ends the program: it goes to the program's own
        // thread, which holds it while a file is being written.
        gx::HeldSignals h;
        try {
            for (CLoc& l : cLocuri) {
                cFire.emplace_back([this, &l] { Lucreaza(l); });
            }
        } catch (const std::system_error&) {
            // Fewer threads than asked for: the pass runs on those that started.
        }
    }
    ~CBazin() {
        bOprire.store(true);
        for (size_t i = 0; i < cFire.size(); i++)
            Trezeste(cLocuri[i]);
        for (std::thread& t : cFire)
            t.join();
    }
    int Fire() const { return 1 + int(cFire.size()); }

    // f(pContext, i) for every i from 0 to n - 1, each call whole on one thread; with the stop
    // check of SeteazaVerificareOprire on the calling thread when bVerifica is set.
    void Ruleaza(int n, void (*f)(void*, int), void* pContext_, bool bVerifica) {
        iNumar = n;
        pFunctie = f;
        pContext = pContext_;
        // Blocks of items, about four for each thread: fewer trips to the shared counter, still
        // small enough to even out at the end.
        iBloc = std::max(1, n / (4 * Fire()));
        iUrmator.store(0, std::memory_order_relaxed);
        iPas += 2;
        iStare.store(iPas | 1);
        // Each thread woken should get a few bodies' worth of work: a wake-up costs about as
        // much as the chains of a few small bodies, and a woken thread the system cannot run at
        // once holds the pass up.
        const size_t iTreziti = std::min(cFire.size(), size_t(n) / size_t(kCorpuriPeFir));
        for (size_t i = 0; i < iTreziti; i++)
            if (cLocuri[i].bDoarme.load()) Trezeste(cLocuri[i]);
        Ia(bVerifica);
        iStare.store(iPas);
        for (int i = 0; iActivi.load() != 0; i++)
            if (i < 4096)
                Asteapta();
            else
                std::this_thread::yield(); // a worker that joined was put off its core
    }

  private:
    // Where one worker sleeps: a mutex and condition variable of its own, so that waking the
    // pool does not make the workers queue for one mutex.
    struct CLoc {
        std::mutex m;
        std::condition_variable cv;
        std::atomic<bool> bDoarme{false};
    };

    static void Trezeste(CLoc& l) {
        // Taking the mutex orders the wake-up after a worker that is just falling asleep: it
        // either saw the change or is waiting already.
        { std::lock_guard<std::mutex> g(l.m); }
        l.cv.notify_one();
    }

    // Whole items (bodies), a block at a time, until none is left. The calling thread also makes
    // the stop check when asked to, after every item: once it says stop, no thread takes another.
    void Ia(bool bVerifica = false) {
        const int n = iNumar, k = iBloc;
        CCeas ceas;
        for (int i; (i = iUrmator.fetch_add(k, std::memory_order_relaxed)) < n;) {
            for (int j = i, e = std::min(n, i + k); j < e; j++) {
                pFunctie(pContext, j);
                if (bVerifica && ceas.Opreste()) {
                    bIntrerupt = true;
                    iUrmator.store(n, std::memory_order_relaxed);
                    return;
                }
            }
        }
    }

    // An open pass other than the last one seen, or 0 once the pool stops. The steps of one
    // frame follow each other within microseconds: a worker first watches for the next pass for
    // a short while (kSpin), and only then sleeps, so that a frame wakes each worker once
    // instead of once a step. A paused simulation or an open dialog runs no passes: the workers
    // sleep then.
    uint32_t Urmatorul(CLoc& l, uint32_t iVazut) {
        const auto iPana = std::chrono::steady_clock::now() + kSpin;
        for (int i = 1;; i++) {
            const uint32_t s = iStare.load();
            if (bOprire.load()) return 0;
            if ((s & 1) && s != iVazut) return s;
            Asteapta();
            if (i % 64 != 0) continue;
            if (std::chrono::steady_clock::now() >= iPana) break;
            std::this_thread::yield(); // a busy machine's other threads first
        }
        std::unique_lock<std::mutex> g(l.m);
        l.bDoarme.store(true);
        uint32_t s = 0;
        l.cv.wait(g, [&] { return bOprire.load() || (((s = iStare.load()) & 1) && s != iVazut); });
        l.bDoarme.store(false);
        return bOprire.load() ? 0 : s;
    }

    void Lucreaza(CLoc& l) {
        for (uint32_t iVazut = 0;;) {
            uint32_t s = Urmatorul(l, iVazut);
            if (!s) return;
            iVazut = s;
            iActivi.fetch_add(1);
            if (iStare.load() == s) Ia();
            iActivi.fetch_sub(1);
        }
    }

    std::vector<CLoc> cLocuri;
    std::vector<std::thread> cFire;
    std::atomic<bool> bOprire{false};
    // The open pass: set by the caller before it opens, read by the workers that joined it.
    int iNumar = 0;
    void (*pFunctie)(void*, int) = nullptr;
    void* pContext = nullptr;
    int iBloc = 1;
    uint32_t iPas = 0;
    std::atomic<uint32_t> iStare{0};
    std::atomic<int> iUrmator{0};
    std::atomic<int> iActivi{0};
};

std::unique_ptr<CBazin>& Bazin() {
    static std::unique_ptr<CBazin> p;
    return p;
}

#endif

} // namespace

int FireAcceleratie() {
#if GRAVIX_FIRE
    return iFireCerute > 0 ? std::min(iFireCerute, int(kFireMaxime)) : FireDinMediu();
#else
    return 1;
#endif
}

void SeteazaFireAcceleratie(int iFire, int iPrag_) {
    iFireCerute = std::max(iFire, 0);
    iPrag = iPrag_;
#if GRAVIX_FIRE
    Bazin().reset();
#endif
}

namespace {

bool PeFire(int n, void (*f)(void*, int), void* pContext, bool bVerifica) {
#if GRAVIX_FIRE
    if (n < iPrag) return false;
    std::unique_ptr<CBazin>& b = Bazin();
    if (!b) b.reset(new CBazin(FireAcceleratie()));
    if (b->Fire() < 2) return false;
    b->Ruleaza(n, f, pContext, bVerifica);
    return true;
#else
    (void)n;
    (void)f;
    (void)pContext;
    (void)bVerifica;
    (void)iPrag;
    return false;
#endif
}

} // namespace

bool RuleazaPeFire(int n, void (*f)(void*, int), void* pContext) {
    return PeFire(n, f, pContext, false);
}

void SeteazaVerificareOprire(bool (*f)()) {
    pVerificare = f;
}

bool AcceleratiaIntrerupta() {
    return bIntrerupt;
}

namespace {

struct CPasAcceleratie {
    std::vector<CCorp*> cCorpuri;
    CLista<CCorp>* pLista;
};

void AcceleratiaUnuiCorp(void* p, int i) {
    CPasAcceleratie& a = *static_cast<CPasAcceleratie*>(p);
    a.cCorpuri[size_t(i)]->CalculeazaAcceleratia(a.pLista);
}

} // namespace

bool CorpuriCalculeazaAcceleratiaParalel(CLista<CCorp>* pCorpuri) {
    bIntrerupt = false;
    if (pCorpuri->iNumar < iPrag) return false;
    CCeas ceas;
    if (ceas.Inceput()) {
        bIntrerupt = true;
        return true;
    }
    static CPasAcceleratie a; // kept, so a pass allocates nothing once the list stops growing
    a.cCorpuri.clear();
    for (CElementLista<CCorp>* e = pCorpuri->pCap; e; e = e->pUrmator)
        if (e->pElement) a.cCorpuri.push_back(e->pElement);
    a.pLista = pCorpuri;
    if (PeFire(int(a.cCorpuri.size()), AcceleratiaUnuiCorp, &a, true)) return true;
    // One thread: the serial pass, in list order, with the check.
    for (CCorp* c : a.cCorpuri) {
        c->CalculeazaAcceleratia(pCorpuri);
        if (ceas.Opreste()) {
            bIntrerupt = true;
            break;
        }
    }
    return true;
}
