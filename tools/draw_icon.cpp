// Draws the desktop icon from the pet's own walking frame: each text cell of the frame becomes an 8x16
// box of the SVG, the block glyphs as exact rectangles, the shades as see-through brown and the eyes and
// mouth as small shapes, brown on the idle screen's blue. Run by the build; writes the SVG to stdout.
#include <cstdio>
#include <string_view>

#include "scenes/walk_frames.h"

namespace {

constexpr int cell_width = 8;
constexpr int cell_height = 16;
constexpr const char* brown = "#AA5500";
constexpr const char* blue = "#0000AA";

void box(int x, int y, int width, int height, double opacity = 1.0) {
    std::printf("  <rect x=\"%d\" y=\"%d\" width=\"%d\" height=\"%d\" fill=\"%s\"", x, y, width, height, brown);
    if (opacity < 1.0) std::printf(" fill-opacity=\"%.2f\"", opacity);
    std::printf("/>\n");
}

void shape(const char* points) { std::printf("  <polygon points=\"%s\" fill=\"%s\"/>\n", points, brown); }

void cell(std::uint8_t glyph, int x, int y) {
    char points[96];
    switch (glyph) {
    case 219: box(x, y, cell_width, cell_height); break;               // █
    case 223: box(x, y, cell_width, cell_height / 2); break;           // ▀
    case 220: box(x, y + cell_height / 2, cell_width, cell_height / 2); break;  // ▄
    case 178: box(x, y, cell_width, cell_height, 0.75); break;         // ▓
    case 177: box(x, y, cell_width, cell_height, 0.5); break;          // ▒
    case 176: box(x, y, cell_width, cell_height, 0.25); break;         // ░
    case 22: box(x, y + 9, cell_width, 4); break;                      // ▬
    case 16:                                                           // ►
        std::snprintf(points, sizeof points, "%d,%d %d,%d %d,%d", x + 1, y + 4, x + 7, y + 8, x + 1, y + 12);
        shape(points);
        break;
    case 17:                                                           // ◄
        std::snprintf(points, sizeof points, "%d,%d %d,%d %d,%d", x + 7, y + 4, x + 1, y + 8, x + 7, y + 12);
        shape(points);
        break;
    case 30:                                                           // ▲
        std::snprintf(points, sizeof points, "%d,%d %d,%d %d,%d", x + 1, y + 12, x + 4, y + 5, x + 7, y + 12);
        shape(points);
        break;
    default: break;                                                    // a blank
    }
}

}  // namespace

int main() {
    const auto& frame = walk_frames::child_walk_a;
    std::size_t columns = 0;
    for (std::string_view row : frame) columns = row.size() > columns ? row.size() : columns;
    int width = static_cast<int>(columns) * cell_width;
    int height = static_cast<int>(frame.size()) * cell_height;
    int side = (width > height ? width : height) + 2 * cell_width;
    int left = (side - width) / 2;
    int top = (side - height) / 2;
    std::printf("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" viewBox=\"0 0 %d %d\">\n", side,
                side, side, side);
    std::printf("  <rect width=\"%d\" height=\"%d\" rx=\"%d\" fill=\"%s\"/>\n", side, side, cell_width * 2, blue);
    for (std::size_t row = 0; row < frame.size(); ++row)
        for (std::size_t column = 0; column < frame[row].size(); ++column)
            cell(static_cast<std::uint8_t>(frame[row][column]), left + static_cast<int>(column) * cell_width,
                 top + static_cast<int>(row) * cell_height);
    std::printf("</svg>\n");
}
