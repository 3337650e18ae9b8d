// A program of the sanitizer build that leaks on purpose: memory an outside
// library allocated and never freed ("outside": fontconfig, which Qt loads in
// every program with windows) is left out of LeakSanitizer's report, while
// memory our own code leaks ("ours") is still reported and fails the run.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{

void* volatile g_sink = nullptr;

// Drops the only pointer to the block, so that nothing reaches it.
void Lose(void* block)
{
    g_sink = block;
    g_sink = nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && std::strcmp(argv[1], "outside") == 0) {
        void* fontconfig = dlopen("libfontconfig.so.1", RTLD_NOW);
        if (!fontconfig) {
            std::fprintf(stderr, "no libfontconfig.so.1: %s\n", dlerror());
            return 2;
        }
        auto create = reinterpret_cast<void* (*)()>(dlsym(fontconfig, "FcPatternCreate"));
        if (!create)
            return 2;
        Lose(create());
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "ours") == 0) {
        Lose(std::malloc(64));
        return 0;
    }
    std::fprintf(stderr, "usage: leak_suppressions outside|ours\n");
    return 2;
}
