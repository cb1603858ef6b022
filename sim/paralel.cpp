#include "sim/paralel.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "sim/corp.h"

#if GRAVIX_FIRE
#include <atomic>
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

int FireDinMediu() {
#if GRAVIX_FIRE
    if (const char* s = std::getenv("GRAVIX_THREADS")) {
        char* sfarsit = nullptr;
        long n = std::strtol(s, &sfarsit, 10);
        if (sfarsit != s && *sfarsit == 0 && n >= 1) return int(std::min<long>(n, kFireMaxime));
    }
    unsigned h = std::thread::hardware_concurrency();
    return h ? int(std::min<unsigned>(h, kFireMaxime)) : 1;
#else
    return 1;
#endif
}

#if GRAVIX_FIRE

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
    explicit CBazin(int iFire) {
        try {
            for (int i = 1; i < iFire; i++)
                cFire.emplace_back([this] { Lucreaza(); });
        } catch (const std::system_error&) {
            // Fewer threads than asked for: the pass runs on those that started.
        }
    }
    ~CBazin() {
        {
            std::lock_guard<std::mutex> g(m);
            bOprire.store(true);
        }
        cv.notify_all();
        for (std::thread& t : cFire)
            t.join();
    }
    int Fire() const { return 1 + int(cFire.size()); }

    void Ruleaza(CLista<CCorp>* pLista_) {
        cCorpuri.clear();
        for (CElementLista<CCorp>* e = pLista_->pCap; e; e = e->pUrmator)
            if (e->pElement) cCorpuri.push_back(e->pElement);
        pLista = pLista_;
        iUrmator.store(0, std::memory_order_relaxed);
        iPas += 2;
        iStare.store(iPas | 1);
        if (iDorm.load() > 0) {
            // Taking the mutex orders the wake-up after a worker that is just falling asleep:
            // it either saw the pass open or is waiting already.
            { std::lock_guard<std::mutex> g(m); }
            cv.notify_all();
        }
        Ia();
        iStare.store(iPas);
        for (int i = 0; iActivi.load() != 0; i++)
            if (i < 4096)
                Asteapta();
            else
                std::this_thread::yield(); // a worker that joined was put off its core
    }

  private:
    // Whole bodies, one at a time, until none is left.
    void Ia() {
        const int n = int(cCorpuri.size());
        for (int i; (i = iUrmator.fetch_add(1, std::memory_order_relaxed)) < n;)
            cCorpuri[size_t(i)]->CalculeazaAcceleratia(pLista);
    }

    // An open pass other than the last one seen, or 0 once the pool stops. Workers do not spin
    // between passes: the benchmarks show a spin gains nothing a wake-up does not, and it costs
    // CPU the rest of the machine could use.
    uint32_t Urmatorul(uint32_t iVazut) {
        std::unique_lock<std::mutex> g(m);
        iDorm.fetch_add(1);
        uint32_t s = 0;
        cv.wait(g, [&] { return bOprire.load() || (((s = iStare.load()) & 1) && s != iVazut); });
        iDorm.fetch_sub(1);
        return bOprire.load() ? 0 : s;
    }

    void Lucreaza() {
        for (uint32_t iVazut = 0;;) {
            uint32_t s = Urmatorul(iVazut);
            if (!s) return;
            iVazut = s;
            iActivi.fetch_add(1);
            if (iStare.load() == s) Ia();
            iActivi.fetch_sub(1);
        }
    }

    std::vector<std::thread> cFire;
    std::mutex m; // only for sleeping and waking
    std::condition_variable cv;
    std::atomic<bool> bOprire{false};
    std::atomic<int> iDorm{0};
    // The open pass: set by the caller before it opens, read by the workers that joined it.
    std::vector<CCorp*> cCorpuri;
    CLista<CCorp>* pLista = nullptr;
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
    return iFireCerute > 0 ? std::min(iFireCerute, int(kFireMaxime)) : FireDinMediu();
}

void SeteazaFireAcceleratie(int iFire, int iPrag_) {
    iFireCerute = std::max(iFire, 0);
    iPrag = iPrag_;
#if GRAVIX_FIRE
    Bazin().reset();
#endif
}

bool CorpuriCalculeazaAcceleratiaParalel(CLista<CCorp>* pCorpuri) {
#if GRAVIX_FIRE
    if (pCorpuri->iNumar < iPrag) return false;
    std::unique_ptr<CBazin>& b = Bazin();
    if (!b) b.reset(new CBazin(FireAcceleratie()));
    if (b->Fire() < 2) return false;
    b->Ruleaza(pCorpuri);
    return true;
#else
    (void)pCorpuri;
    (void)iPrag;
    return false;
#endif
}
