#include "tools/kernel-watch.h"

#include <cstddef>

#include "gui/fereastra.h"
#include "gui/kernel.h"

namespace {
std::vector<CKernel*>& Vii() {
    static std::vector<CKernel*> v;
    return v;
}
std::function<void()>& HookGetch() {
    static std::function<void()> h;
    return h;
}
void Uita(void* p) {
    std::vector<CKernel*>& v = Vii();
    for (size_t i = 0; i < v.size(); i++)
        if (v[i] == p) {
            v.erase(v.begin() + static_cast<long>(i));
            return;
        }
}
} // namespace

namespace watch {

// A kernel whose run has ended is being taken down: its destructor erases the controls (which
// polls, to hide the pointer) and deletes them, so it is no longer anyone's to look at.
std::vector<CKernel*> kernels() {
    std::vector<CKernel*> v;
    for (CKernel* k : Vii())
        if (!k->iDone) v.push_back(k);
    return v;
}
CKernel* top() {
    for (size_t i = Vii().size(); i-- > 0;)
        if (!Vii()[i]->iDone) return Vii()[i];
    return nullptr;
}
CFereastra* window() {
    CKernel* k = top();
    return k && k->controls.pCap ? dynamic_cast<CFereastra*>(k->controls.pCap->pElement) : nullptr;
}
CFereastra* control(int id) {
    CKernel* k = top();
    return k ? dynamic_cast<CFereastra*>(k->GetFromID(id)) : nullptr;
}
void on_getch(std::function<void()> hook) {
    HookGetch() = std::move(hook);
}

} // namespace watch

extern "C" {
void __real__ZN7CKernelC1EP6CMouse(CKernel*, CMouse*);
void __real__ZN7CKernelC2EP6CMouse(CKernel*, CMouse*);
void __real__ZN7CKernelD0Ev(CKernel*);
void __real__ZN7CKernelD1Ev(CKernel*);
void __real__ZN7CKernelD2Ev(CKernel*);
void __real__ZdlPv(void*);
void __real__ZdlPvm(void*, size_t);
int __real__Z5getchv();

void __wrap__ZN7CKernelC1EP6CMouse(CKernel* k, CMouse* m) {
    __real__ZN7CKernelC1EP6CMouse(k, m);
    Vii().push_back(k);
}
void __wrap__ZN7CKernelC2EP6CMouse(CKernel* k, CMouse* m) {
    __real__ZN7CKernelC2EP6CMouse(k, m);
    Vii().push_back(k);
}
// The destructor erases and deletes the controls first: forget the kernel before it starts.
void __wrap__ZN7CKernelD0Ev(CKernel* k) {
    Uita(k);
    __real__ZN7CKernelD0Ev(k);
}
void __wrap__ZN7CKernelD1Ev(CKernel* k) {
    Uita(k);
    __real__ZN7CKernelD1Ev(k);
}
void __wrap__ZN7CKernelD2Ev(CKernel* k) {
    Uita(k);
    __real__ZN7CKernelD2Ev(k);
}
// The destructor polls nothing, so forgetting the kernel only here is still in time.
void __wrap__ZdlPv(void* p) {
    if (!Vii().empty()) Uita(p);
    __real__ZdlPv(p);
}
void __wrap__ZdlPvm(void* p, size_t n) {
    if (!Vii().empty()) Uita(p);
    __real__ZdlPvm(p, n);
}
int __wrap__Z5getchv() {
    if (HookGetch()) {
        std::function<void()> h = HookGetch(); // the hook may replace itself
        h();
    }
    return __real__Z5getchv();
}
}
