#include "engine/random_source.h"

#include <chrono>

namespace kelvara {

namespace {

constexpr int kM = 397;
constexpr std::uint32_t kMatrixA = 0x9908b0dfu;
constexpr std::uint32_t kUpper = 0x80000000u;
constexpr std::uint32_t kLower = 0x7fffffffu;

inline std::uint32_t Twist(std::uint32_t cur, std::uint32_t next, std::uint32_t far) {
  const std::uint32_t y = (cur & kUpper) | (next & kLower);
  return far ^ (y >> 1) ^ ((0u - (y & 1u)) & kMatrixA);
}

}  // namespace

RandomSource::RandomSource(std::uint32_t seed) : seed_(seed) {
  state_[0] = seed;
  for (int i = 1; i < kN; ++i) state_[i] = 1812433253u * (state_[i - 1] ^ (state_[i - 1] >> 30)) + static_cast<std::uint32_t>(i);
}

std::uint32_t RandomSource::ClockSeed() {
  const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
  const auto t = static_cast<std::uint64_t>(ticks);
  return static_cast<std::uint32_t>(t ^ (t >> 32));
}

// The twist and the tempering are most of the cost of a shuffle's draws: with GCC they are
// vectorised whatever the optimisation level, and on x86-64 Linux also built for AVX2, chosen
// when the processor has it.
#if defined(__GNUC__) && !defined(__clang__)
#if defined(__x86_64__) && defined(__linux__)
#define KELVARA_VECTOR_LOOPS __attribute__((optimize("tree-vectorize", "vect-cost-model=dynamic"), target_clones("avx2", "default")))
#else
#define KELVARA_VECTOR_LOOPS __attribute__((optimize("tree-vectorize", "vect-cost-model=dynamic")))
#endif
#else
#define KELVARA_VECTOR_LOOPS
#endif

// One twist of the whole state, split where the far word starts to be a new one, so that each
// loop has no short dependence and the compiler can vectorise it; then the tempering.
KELVARA_VECTOR_LOOPS void RandomSource::Refill() {
  std::uint32_t* mt = state_.data();
  // Trip counts that are multiples of 4 (224 + 3, 396) keep the loops vectorisable at -O2.
  for (int i = 0; i < 224; ++i) mt[i] = Twist(mt[i], mt[i + 1], mt[i + kM]);
  for (int i = 224; i < kN - kM; ++i) mt[i] = Twist(mt[i], mt[i + 1], mt[i + kM]);
  for (int i = kN - kM; i < kN - 1; ++i) mt[i] = Twist(mt[i], mt[i + 1], mt[i + kM - kN]);
  mt[kN - 1] = Twist(mt[kN - 1], mt[0], mt[kM - 1]);
  for (int i = 0; i < kN; ++i) {
    std::uint32_t y = mt[i];
    y ^= y >> 11;
    y ^= (y << 7) & 0x9d2c5680u;
    y ^= (y << 15) & 0xefc60000u;
    y ^= y >> 18;
    out_[i] = y;
  }
  pos_ = 0;
}

std::uint32_t MixSeed(std::uint32_t seed, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  std::uint64_t x = (static_cast<std::uint64_t>(seed) << 32) ^ (static_cast<std::uint64_t>(a) * 0x9E3779B97F4A7C15ull) ^
                    (static_cast<std::uint64_t>(b) * 0xC2B2AE3D27D4EB4Full) ^ (static_cast<std::uint64_t>(c) * 0x165667B19E3779F9ull);
  x ^= x >> 33;
  x *= 0xFF51AFD7ED558CCDull;
  x ^= x >> 33;
  x *= 0xC4CEB9FE1A85EC53ull;
  x ^= x >> 33;
  return static_cast<std::uint32_t>(x);
}

}  // namespace kelvara
