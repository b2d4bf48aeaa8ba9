// Everything the game knows about the pet. Numbers are signed 16-bit and wrap; no meter has a lower bound.
#pragma once

#include <cstdint>

struct PetRecord {
    std::int16_t satiety = 0;      // "Nälkä": 15 is fully fed
    std::int16_t happiness = 0;    // "Iloisuus"
    std::int16_t cleanliness = 0;  // "Puhtaus"
    std::int16_t discipline = 0;   // "Kuri"
    std::int16_t weight = 0;       // kilograms
    std::int16_t age = 0;          // years, 0-18
    std::int16_t days = 0;         // day of the pet's year; the birthday comes when it reaches 15
    std::int16_t sickness = 0;     // virus level
    bool lights_off = false;
    bool dreamed = false;          // this lights-off period has had its dream
    bool discipline_penalty_done = false;
    std::int16_t sleep_count = 0;
    std::int16_t satiety_loss_count = 0;
    std::int16_t happiness_loss_count = 0;
    std::int16_t discipline_loss_count = 0;
    std::int16_t cleanliness_loss_count = 0;
    std::int16_t virus_count = 0;
    std::int16_t airing_count = 0;
    std::int16_t training_count = 0;
    std::int16_t overeat_count = 0;

    bool operator==(const PetRecord&) const = default;
};
