// The game's random generator: a 32-bit linear congruential generator seeded from the time of day, so
// that two reseeds within the same hundredth of a second give the same draws.
#pragma once

#include <cstdint>

struct ClockReading {
    int hours = 0;       // 0-23
    int minutes = 0;     // 0-59
    int seconds = 0;     // 0-59
    int hundredths = 0;  // 0-99
};

class RandomGenerator {
public:
    void reseed(const ClockReading& t) {
        seed_ = (static_cast<std::uint32_t>(t.seconds * 256 + t.hundredths) << 16) +
                static_cast<std::uint32_t>(t.hours * 256 + t.minutes);
    }
    // 0 ... n-1, from the top bits of the advanced seed.
    int random_below(int n) {
        seed_ = seed_ * 134775813u + 1u;
        return static_cast<int>((static_cast<std::uint64_t>(seed_) * static_cast<std::uint32_t>(n)) >> 32);
    }
    std::uint32_t seed() const { return seed_; }
    void set_seed(std::uint32_t s) { seed_ = s; }

private:
    std::uint32_t seed_ = 0;
};
