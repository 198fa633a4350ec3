// Stands in for a newer client library: small, and easy to tell from the built-in one.

#include "launcher/Entry.h"

#include <cstdio>

int RudarMain(int, char**) {
    std::puts("the patched library runs");
    return 0;
}
