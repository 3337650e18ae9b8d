// The largest input libFuzzer makes for a target whose inputs cost in
// proportion to their size (a frame buffer per record, say): a fuzzing run
// keeps to small inputs and tries many more of them, unless the command
// line names its own -max_len. Seeds read in are cut to it while fuzzing;
// the corpus replay test still runs every seed whole.
#pragma once

#include <cstring>
#include <string>
#include <vector>

#define FUZZ_MAX_LENGTH(bytes)                                                                               \
    extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)                                             \
    {                                                                                                        \
        for (int i = 1; i < *argc; ++i) {                                                                    \
            if (std::strncmp((*argv)[i], "-max_len=", 9) == 0)                                               \
                return 0;                                                                                    \
        }                                                                                                    \
        static std::string option = "-max_len=" + std::to_string(bytes);                                     \
        static std::vector<char*> args((*argv), (*argv) + *argc);                                            \
        args.insert(args.begin() + 1, option.data());                                                        \
        args.push_back(nullptr);                                                                             \
        *argc = static_cast<int>(args.size()) - 1;                                                           \
        *argv = args.data();                                                                                 \
        return 0;                                                                                            \
    }
