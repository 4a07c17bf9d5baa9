// The stand-in for libFuzzer in the ordinary build: it runs a target over its
// seed files and then over a fixed number of deterministic mutations of them,
// so that the tests replay the same inputs on every machine without clang.
//
//   fuzz_<target> [-n N] [-seed S] [-v] file-or-folder...
//
// Folders give their regular files in name order. A crash, an abort or an
// uncaught exception ends the process abnormally, which fails the test; the
// input at fault is then printed in hex and written to
// fuzz-crash-<target>.bin in the working folder, to be replayed by naming it.
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

#if defined(__SANITIZE_ADDRESS__)
#define FUZZ_DRIVER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FUZZ_DRIVER_ASAN 1
#endif
#endif
#ifdef FUZZ_DRIVER_ASAN
extern "C" void __sanitizer_set_death_callback(void (*callback)(void));
#endif

namespace {

using Bytes = std::vector<uint8_t>;

// Mutated inputs stay small, as libFuzzer's do by default.
constexpr size_t MaxInputSize = 64 * 1024;

// What the fatal handlers report: set before each run, read only there.
const Bytes* g_current = nullptr;
char g_label[128] = "";
char g_crashPath[512] = "fuzz-crash.bin";

void writeAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = ::write(fd, p, size);
        if (n <= 0)
            return;
        p += n;
        size -= static_cast<size_t>(n);
    }
}

// Only async-signal-safe calls: it runs inside a signal handler.
void dumpCurrentInput() {
    static bool dumped = false;
    if (dumped || !g_current)
        return;
    dumped = true;
    const char head[] = "\nfuzz driver: the run failed on ";
    writeAll(2, head, sizeof head - 1);
    writeAll(2, g_label, std::strlen(g_label));
    const char hexHead[] = "\ninput (hex):\n";
    writeAll(2, hexHead, sizeof hexHead - 1);
    static const char digits[] = "0123456789abcdef";
    char line[66];
    const size_t shown = std::min<size_t>(g_current->size(), 4096);
    for (size_t i = 0; i < shown; i += 32) {
        size_t k = 0;
        for (size_t j = i; j < std::min(shown, i + 32); ++j) {
            line[k++] = digits[(*g_current)[j] >> 4];
            line[k++] = digits[(*g_current)[j] & 15];
        }
        line[k++] = '\n';
        writeAll(2, line, k);
    }
    const int fd = ::open(g_crashPath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        writeAll(fd, g_current->data(), g_current->size());
        ::close(fd);
        const char saved[] = "input saved as ";
        writeAll(2, saved, sizeof saved - 1);
        writeAll(2, g_crashPath, std::strlen(g_crashPath));
        writeAll(2, "\n", 1);
    }
}

void onFatalSignal(int sig) {
    dumpCurrentInput();
    std::signal(sig, SIG_DFL);
    std::raise(sig);
}

void onTerminate() {
    if (std::exception_ptr e = std::current_exception()) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            std::fprintf(stderr, "fuzz driver: uncaught exception: %s\n", ex.what());
        } catch (...) {
            std::fprintf(stderr, "fuzz driver: uncaught exception of an unknown type\n");
        }
    }
    std::abort(); // the abort handler dumps the input
}

void installHandlers() {
    std::set_terminate(onTerminate);
    std::signal(SIGABRT, onFatalSignal);
#ifdef FUZZ_DRIVER_ASAN
    // The sanitizer reports memory faults itself and then calls back here.
    __sanitizer_set_death_callback(dumpCurrentInput);
#else
    for (int sig : {SIGSEGV, SIGBUS, SIGFPE, SIGILL})
        std::signal(sig, onFatalSignal);
#endif
}

// xorshift64*: small, fast and the same on every platform.
class Random {
public:
    explicit Random(uint64_t seed) : m_state(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    uint64_t next() {
        m_state ^= m_state >> 12;
        m_state ^= m_state << 25;
        m_state ^= m_state >> 27;
        return m_state * 2685821657736338717ull;
    }
    // Uniform enough in [0, n); n > 0.
    size_t below(size_t n) { return static_cast<size_t>(next() % n); }

private:
    uint64_t m_state;
};

// Values that sit on the edges readers test: zero, one, sign bits, the
// largest of each width, all ones.
const uint64_t InterestingValues[] = {
    0,
    1,
    2,
    0x7F,
    0x80,
    0xFF,
    0x100,
    0x7FFF,
    0x8000,
    0xFFFF,
    0x10000,
    0x7FFFFFFF,
    0x80000000,
    0xFFFFFFFF,
    0x100000000ull,
    0x7FFFFFFFFFFFFFFFull,
    0x8000000000000000ull,
    0xFFFFFFFFFFFFFFFFull,
};
// Bits of text the text formats give meaning to.
const char* const Tokens[] = {
    "\n",
    "\r\n",
    "\r",
    "=",
    "[",
    "]",
    ";",
    ",",
    "\t",
    "\"",
    " ",
    "-",
    "0",
    "1",
    "-1",
    "100",
    "32767",
    "32768",
    "-32769",
    "2147483647",
    "2147483648",
    "-2147483649",
    "99999999999999999999",
    "\xEF\xBB\xBF",
    "\x82\xA0",
    "\xE3\x81\x82",
    "\xFF",
    "\\",
};

void mutateOnce(Bytes& b, const std::vector<Bytes>& seeds, Random& rng) {
    switch (rng.below(9)) {
    case 0: // flip one bit
        if (!b.empty())
            b[rng.below(b.size())] ^= static_cast<uint8_t>(1u << rng.below(8));
        break;
    case 1: // set one byte
        if (!b.empty())
            b[rng.below(b.size())] = static_cast<uint8_t>(rng.next());
        break;
    case 2: { // insert random bytes
        const size_t at = rng.below(b.size() + 1);
        const size_t n = 1 + rng.below(8);
        for (size_t i = 0; i < n; ++i)
            b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), static_cast<uint8_t>(rng.next()));
        break;
    }
    case 3: { // delete a range
        if (b.empty())
            break;
        const size_t at = rng.below(b.size());
        const size_t n = std::min(b.size() - at, 1 + rng.below(16));
        b.erase(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at + n));
        break;
    }
    case 4: // truncate
        b.resize(rng.below(b.size() + 1));
        break;
    case 5: { // copy a range of the input over another place of it
        if (b.size() < 2)
            break;
        const size_t from = rng.below(b.size());
        const size_t n = std::min(b.size() - from, 1 + rng.below(32));
        const Bytes chunk(b.begin() + static_cast<std::ptrdiff_t>(from),
                          b.begin() + static_cast<std::ptrdiff_t>(from + n));
        const size_t to = rng.below(b.size() + 1);
        b.insert(b.begin() + static_cast<std::ptrdiff_t>(to), chunk.begin(), chunk.end());
        break;
    }
    case 6: { // splice: this input's head with another seed's tail
        const Bytes& other = seeds[rng.below(seeds.size())];
        const size_t keep = rng.below(b.size() + 1);
        const size_t from = rng.below(other.size() + 1);
        b.resize(keep);
        b.insert(b.end(), other.begin() + static_cast<std::ptrdiff_t>(from), other.end());
        break;
    }
    case 7: { // an interesting value in 1, 2, 4 or 8 bytes, either byte order
        if (b.empty())
            break;
        const uint64_t v = InterestingValues[rng.below(std::size(InterestingValues))];
        const size_t width = size_t(1) << rng.below(4);
        const bool bigEndian = rng.below(2) == 1;
        const size_t at = rng.below(b.size());
        for (size_t i = 0; i < width && at + i < b.size(); ++i) {
            const size_t shift = 8 * (bigEndian ? width - 1 - i : i);
            b[at + i] = static_cast<uint8_t>(v >> shift);
        }
        break;
    }
    default: { // insert a token
        const char* t = Tokens[rng.below(std::size(Tokens))];
        const size_t at = rng.below(b.size() + 1);
        b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), t, t + std::strlen(t));
        break;
    }
    }
    if (b.size() > MaxInputSize)
        b.resize(MaxInputSize);
}

bool readFile(const std::filesystem::path& path, Bytes& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

[[noreturn]] void usage(const char* program) {
    std::fprintf(stderr, "usage: %s [-n mutations] [-seed number] [-v] file-or-folder...\n", program);
    std::exit(2);
}

void run(const Bytes& input, bool verbose) {
    g_current = &input;
    if (verbose)
        std::fprintf(stderr, "%s (%zu bytes)\n", g_label, input.size());
    LLVMFuzzerTestOneInput(input.data(), input.size());
    g_current = nullptr;
}

} // namespace

int main(int argc, char** argv) {
    long mutations = 3000;
    uint64_t seed = 1;
    bool verbose = false;
    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "-n" && i + 1 < argc)
            mutations = std::strtol(argv[++i], nullptr, 10);
        else if (arg == "-seed" && i + 1 < argc)
            seed = std::strtoull(argv[++i], nullptr, 10);
        else if (arg == "-v")
            verbose = true;
        else if (!arg.empty() && arg[0] == '-')
            usage(argv[0]);
        else
            inputs.emplace_back(arg);
    }
    if (inputs.empty() || mutations < 0)
        usage(argv[0]);

    const std::string name = std::filesystem::path(argv[0]).filename().string();
    std::snprintf(g_crashPath, sizeof g_crashPath, "%s-crash.bin", name.c_str());
    installHandlers();

    std::vector<std::filesystem::path> files;
    for (const auto& p : inputs) {
        if (std::filesystem::is_directory(p)) {
            std::vector<std::filesystem::path> found;
            for (const auto& entry : std::filesystem::directory_iterator(p))
                if (entry.is_regular_file())
                    found.push_back(entry.path());
            std::sort(found.begin(), found.end());
            files.insert(files.end(), found.begin(), found.end());
        } else {
            files.push_back(p);
        }
    }
    std::vector<Bytes> seeds;
    for (const auto& f : files) {
        Bytes b;
        if (!readFile(f, b)) {
            std::fprintf(stderr, "%s: cannot read %s\n", name.c_str(), f.string().c_str());
            return 2;
        }
        seeds.push_back(std::move(b));
    }
    if (seeds.empty()) {
        std::fprintf(stderr, "%s: no input files\n", name.c_str());
        return 2;
    }

    const auto start = std::chrono::steady_clock::now();
    for (size_t i = 0; i < seeds.size(); ++i) {
        std::snprintf(g_label, sizeof g_label, "seed file %s", files[i].filename().string().c_str());
        run(seeds[i], verbose);
    }
    Random rng(seed);
    for (long m = 0; m < mutations; ++m) {
        const size_t from = rng.below(seeds.size());
        Bytes b = seeds[from];
        const size_t steps = 1 + rng.below(4);
        for (size_t s = 0; s < steps; ++s)
            mutateOnce(b, seeds, rng);
        std::snprintf(g_label, sizeof g_label, "mutation %ld of seed file %s (-seed %llu)", m + 1,
                      files[from].filename().string().c_str(), static_cast<unsigned long long>(seed));
        run(b, verbose);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%s: %zu seed files and %ld mutations in %.2f s, no crash\n", name.c_str(), seeds.size(), mutations,
                seconds);
    return 0;
}
