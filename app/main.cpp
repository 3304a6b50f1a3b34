#include <cstdio>

// Entry of the tumblix executable; the backends and the loop are wired here.
int main() {
    std::puts("Tumblix");
    return 0;
}
