// Which event kernels are alive, for tools and tests that check or drive the open dialog.
//
// The toolkit keeps no list of its kernels, so the link does it: consumers of the CMake target
// gravix_kernel_watch are linked with --wrap for the kernel's constructors and destructors and
// for operator delete (a kernel deleted through its vtable reaches only that), and this file
// supplies the wrappers. getch is wrapped too, so a test can type a key where the program waits
// for one instead of the scripted backend closing the window.
#pragma once
#include <functional>
#include <vector>

class CKernel;
class CFereastra;

namespace watch {

// Kernels still running (iDone not yet set), oldest first; the open dialog's is the last. A
// kernel whose run has ended is left out: its destructor polls while it takes the controls down.
std::vector<CKernel*> kernels();
CKernel* top();
// The window of the open dialog (its first control), or null.
CFereastra* window();
// A control of the open dialog by identifier, as a window, or null.
CFereastra* control(int id);
// Runs before every getch; empty to remove.
void on_getch(std::function<void()> hook);

} // namespace watch
