#pragma once
// The software GL driver keeps a few small allocations for good once it has
// drawn or presented; they are the driver's, not ours, so the leak checker skips
// whatever is allocated while one of these is alive on the stack.
#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

namespace clackrun {

struct DriverAllocations {
#ifdef __SANITIZE_ADDRESS__
    DriverAllocations() {
        __lsan_disable();
    }
    ~DriverAllocations() {
        __lsan_enable();
    }
    DriverAllocations(const DriverAllocations&) = delete;
    DriverAllocations& operator=(const DriverAllocations&) = delete;
#endif
};

}  // namespace clackrun
