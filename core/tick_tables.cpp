// The four tick tables. An idle scene comes up 10 times in 26, satiety_loss_event 5, happiness_loss_event
// 4, the discipline, cleanliness and virus events 2 each and the day event once.
#include "core/tick_tables.h"

#include <array>

#include "core/life_rules.h"
#include "scenes/idle_walks.h"
#include "scenes/idle_special_scenes.h"

namespace {

using Table = std::array<TickEntry, 26>;

// Leaves the scene pointer null and the change at 0; run_tick_entry tests the event pointer first
// and uses neither for such a row.
constexpr TickEntry event(void (*e)(Game&)) { return {e, nullptr, 0}; }
constexpr TickEntry scene(void (*s)(const Stage&, SceneState&)) { return {nullptr, s, 0}; }
// A special scene ends with the pet leaving a pile behind.
constexpr TickEntry special(void (*s)(const Stage&, SceneState&), int cleanliness) { return {nullptr, s, cleanliness}; }

// These shared rows must stay above the tables, which copy them as the globals here are
// initialised from top to bottom.
const TickEntry happiness = event(happiness_loss_event);
const TickEntry satiety = event(satiety_loss_event);
const TickEntry discipline = event(discipline_loss_event);
const TickEntry cleanliness = event(cleanliness_loss_event);
const TickEntry virus = event(virus_event);
const TickEntry day = event(day_event);

// The position in the list is the draw, so draw 13 gives the day event. Events sit on the same
// rows in all four tables, which keeps their odds equal in every band. Fill all 26 rows: one left
// out would be value-initialised with both pointers null, and run_tick_entry would call a null
// scene.
const Table baby_table = {
    scene(idle_baby_1), scene(idle_baby_2), happiness, satiety, scene(idle_baby_1),   // 0-4
    discipline, scene(idle_baby_2), satiety, scene(idle_baby_1), cleanliness,         // 5-9
    happiness, satiety, virus, day, scene(idle_baby_2),                               // 10-14
    discipline, scene(idle_baby_1), satiety, happiness, cleanliness,                  // 15-19
    scene(idle_baby_1), satiety, virus, happiness, scene(idle_baby_1),                // 20-24
    special(idle_baby_special, -2),                                                   // 25
};

const Table child_table = {
    scene(idle_child_1), scene(idle_child_2), happiness, satiety, scene(idle_child_3),  // 0-4
    discipline, scene(idle_child_1), satiety, scene(idle_child_1), cleanliness,         // 5-9
    happiness, satiety, virus, day, scene(idle_child_2),                                // 10-14
    discipline, scene(idle_child_3), satiety, happiness, cleanliness,                   // 15-19
    scene(idle_child_3), satiety, virus, happiness, scene(idle_child_1),                // 20-24
    special(idle_child_special, -1),                                                    // 25
};

// idle_youth_1 holds four rows, idle_youth_2 three, idle_youth_3 two and the special one. With
// slow_youth_row_6 in force idle_youth_2 drops to two and the special rises to two, though only
// row 25 changes cleanliness.
const Table youth_table = {
    scene(idle_youth_1), scene(idle_youth_3), happiness, satiety, scene(idle_youth_2),  // 0-4
    discipline, scene(idle_youth_2), satiety, scene(idle_youth_1), cleanliness,         // 5-9
    happiness, satiety, virus, day, scene(idle_youth_2),                                // 10-14
    discipline, scene(idle_youth_1), satiety, happiness, cleanliness,                   // 15-19
    scene(idle_youth_3), satiety, virus, happiness, scene(idle_youth_1),                // 20-24
    special(idle_youth_special, -1),                                                    // 25
};
// The slow profile's row 6: the special walk, and no pile to count.
const TickEntry slow_youth_row_6 = special(idle_youth_special, 0);

const Table adult_table = {
    scene(idle_adult_1), scene(idle_adult_1), happiness, satiety, scene(idle_adult_2),  // 0-4
    discipline, scene(idle_adult_1), satiety, scene(idle_adult_1), cleanliness,         // 5-9
    happiness, satiety, virus, day, scene(idle_adult_2),                                // 10-14
    discipline, scene(idle_adult_2), satiety, happiness, cleanliness,                   // 15-19
    scene(idle_adult_1), satiety, virus, happiness, scene(idle_adult_1),                // 20-24
    special(idle_adult_special, -1),                                                    // 25
};

}  // namespace

// Zero and negative ages fall through to baby, and adult has no upper bound, so 5 and 18 both land
// there.
AgeBand age_band(std::int16_t age) {
    if (age == 1 || age == 2) return AgeBand::child;
    if (age == 3 || age == 4) return AgeBand::youth;
    if (age >= 5) return AgeBand::adult;
    return AgeBand::baby;
}

// A draw outside 0-25 makes at() throw std::out_of_range; a negative one does too, since the cast
// turns it into a huge index.
TickEntry tick_entry(AgeBand band, int draw, const CoreTempo& tempo) {
    auto row = static_cast<std::size_t>(draw);
    switch (band) {
    case AgeBand::baby: return baby_table.at(row);
    case AgeBand::child: return child_table.at(row);
    case AgeBand::youth: return draw == 6 && tempo.youth_row_6_special ? slow_youth_row_6 : youth_table.at(row);
    case AgeBand::adult: break;
    }
    return adult_table.at(row);
}

// One of the two pointers must be set. An event returns early, so its row's cleanliness_change is
// never applied.
void run_tick_entry(Game& game, const TickEntry& entry) {
    if (entry.event) {
        entry.event(game);
        return;
    }
    entry.scene(game.stage, game.scenes);
    // The scene is not handed the pet, so its pile is counted here once it has played: -2 for the
    // baby's special, 0 for a plain walk.
    change(game.pet.cleanliness, entry.cleanliness_change);
}
