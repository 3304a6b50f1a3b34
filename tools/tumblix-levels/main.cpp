// Entry of tumblix-levels. The subcommands (generate, check, measure, solve) are added with the
// level records; until then the program only says so.
#include <cstdio>

int main() {
    std::fputs("tumblix-levels: no subcommands in this build yet\n", stderr);
    return 2;
}
