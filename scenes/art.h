// Sprite art as compile-time data: a sprite is an array of screen-byte rows (UTF-8 art converted with _cp),
// seen through `Art`; `art_at` places one on the screen as a Frame for draw_frame.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "console/frame.h"

using Art = std::span<const std::string_view>;

// The pet and everything it leaves behind is brown.
inline constexpr int pet_colour = 6;

inline Frame art_at(Art art, int column, int top_row, int colour = pet_colour) {
    return Frame{column, top_row, colour, {art.begin(), art.end()}};
}

// One row written at (column, row) in the colour already selected, then a line end.
inline Frame text_at(int column, int row, std::string_view text, int colour = -1) {
    return Frame{column, row, colour, {text}};
}

// A sprite that is another with one row replaced.
template <std::size_t N>
constexpr std::array<std::string_view, N> with_row(std::array<std::string_view, N> art, std::size_t index,
                                                   std::string_view row) {
    art[index] = row;
    return art;
}

// A sprite whose top rows are shared with others: `top` followed by `bottom`.
template <std::size_t N, std::size_t M>
constexpr std::array<std::string_view, N + M> stacked(const std::array<std::string_view, N>& top,
                                                      const std::array<std::string_view, M>& bottom) {
    std::array<std::string_view, N + M> art{};
    for (std::size_t i = 0; i < N; ++i) art[i] = top[i];
    for (std::size_t i = 0; i < M; ++i) art[N + i] = bottom[i];
    return art;
}
