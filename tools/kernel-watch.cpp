// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The Gravix developers
#include "tools/kernel-watch.h"

#include <cstddef>

#include "gui/fereastra.h"
#include "gui/kernel.h"
#include "platform/scripted.h"

namespace watch {

// A kernel whose run has ended is being taken down: its destructor erases the controls (which
// polls, to hide the pointer) and deletes them, so it is no longer anyone's to look at.
std::vector<CKernel*> kernels() {
    std::vector<CKernel*> v;
    for (CKernel* k : CKernel::Deschise())
        if (!k->iDone) v.push_back(k);
    return v;
}
CKernel* top() {
    const std::vector<CKernel*>& v = CKernel::Deschise();
    for (size_t i = v.size(); i-- > 0;)
        if (!v[i]->iDone) return v[i];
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
void on_key_wait(std::function<void()> hook) {
    script::on_key_wait(std::move(hook));
}

} // namespace watch
