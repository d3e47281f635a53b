/*
 * Turns glyph patterns written as text into a texture array with one layer a glyph. GlyphIndex
 * maps a character to its layer by its place in kOrder, and MakeLetterArray fills the layers in
 * the same order. Each inked cell becomes a dot, joined to its inked neighbours by segments. A
 * texel's alpha then comes from its distance to the nearest segment, which gives round,
 * smooth-edged strokes at any texture size.
 */
#include "engine/render/BitmapFont.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace clackrun {
namespace {

// A character's place here is both its row in kGlyphs and its texture layer, so the two tables
// must change together, along with kGlyphCount: 26 letters, 10 digits and 12 signs make 48.
constexpr const char* kOrder = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789+-.,!?:/%$x'";

// Seven rows of five cells each, top row first; '#' is ink.
constexpr const char* kGlyphs[BitmapFont::kGlyphCount][7] = {
    {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"},  // A
    {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "},  // B
    {" ####", "#    ", "#    ", "#    ", "#    ", "#    ", " ####"},  // C
    {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "},  // D
    {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"},  // E
    {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "},  // F
    {" ####", "#    ", "#    ", "#  ##", "#   #", "#   #", " ### "},  // G
    {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"},  // H
    {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "#####"},  // I
    {"  ###", "    #", "    #", "    #", "    #", "#   #", " ### "},  // J
    {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"},  // K
    {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"},  // L
    {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"},  // M
    {"#   #", "##  #", "# # #", "# # #", "#  ##", "#   #", "#   #"},  // N
    {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "},  // O
    {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "},  // P
    {" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"},  // Q
    {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"},  // R
    {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "},  // S
    {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "},  // T
    {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "},  // U
    {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "},  // V
    {"#   #", "#   #", "#   #", "# # #", "# # #", "## ##", "#   #"},  // W
    {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"},  // X
    {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "},  // Y
    {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"},  // Z
    {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "},  // 0
    {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "},  // 1
    {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"},  // 2
    {"#### ", "    #", "    #", " ### ", "    #", "    #", "#### "},  // 3
    {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "},  // 4
    {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "},  // 5
    {" ### ", "#    ", "#    ", "#### ", "#   #", "#   #", " ### "},  // 6
    {"#####", "    #", "   # ", "  #  ", "  #  ", "  #  ", "  #  "},  // 7
    {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "},  // 8
    {" ### ", "#   #", "#   #", " ####", "    #", "    #", " ### "},  // 9
    {"     ", "  #  ", "  #  ", "#####", "  #  ", "  #  ", "     "},  // +
    {"     ", "     ", "     ", "#####", "     ", "     ", "     "},  // -
    {"     ", "     ", "     ", "     ", "     ", "     ", "  #  "},  // .
    {"     ", "     ", "     ", "     ", "     ", "  #  ", " #   "},  // ,
    {"  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "     ", "  #  "},  // !
    {" ### ", "#   #", "    #", "   # ", "  #  ", "     ", "  #  "},  // ?
    {"     ", "  #  ", "     ", "     ", "     ", "  #  ", "     "},  // :
    {"    #", "    #", "   # ", "  #  ", " #   ", "#    ", "#    "},  // /
    {"##  #", "##  #", "   # ", "  #  ", " #   ", "#  ##", "#  ##"},  // %
    {"  #  ", " ####", "# #  ", " ### ", "  # #", "#### ", "  #  "},  // $
    {"     ", "     ", "#   #", " # # ", "  #  ", " # # ", "#   #"},  // x (times)
    {"  #  ", "  #  ", "     ", "     ", "     ", "     ", "     "},  // '
};

// Projects the point onto the segment and clamps to its ends, which is what rounds the stroke
// ends. A segment of zero length, as used for single dots, would divide by zero, so t stays 0 and
// the result is the distance to that point.
float SegmentDistance(float px, float py, float ax, float ay, float bx, float by) {
    float dx = bx - ax, dy = by - ay;
    float len2 = dx * dx + dy * dy;
    float t = len2 > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / len2, 0.0f, 1.0f) : 0.0f;
    float qx = ax + t * dx - px, qy = ay + t * dy - py;
    return std::sqrt(qx * qx + qy * qy);
}

// Cells outside the 5 x 7 block count as blank, so callers can ask for neighbours at the edges
// without checks of their own. The glyph index itself is not checked and must be 0 to 47.
bool Ink(int glyph, int col, int row) {
    if (col < 0 || col > 4 || row < 0 || row > 6) return false;
    return kGlyphs[glyph][row][col] == '#';
}

}  // namespace

int BitmapFont::GlyphIndex(char c) {
    // Small x keeps its own glyph, the times sign: 'x' gives 46 while 'X' gives 23. The other
    // small letters become capitals, so 'b' gives 1.
    if (c >= 'a' && c <= 'z' && c != 'x') c = static_cast<char>(c - 'a' + 'A');
    if (c == ' ') return -1;
    const char* at = std::strchr(kOrder, c);
    // strchr also matches the string's terminator, so without the test for '\0' that character
    // would return 48, one past the last layer.
    return at && c != '\0' ? static_cast<int>(at - kOrder) : -1;
}

std::shared_ptr<TextureArray> BitmapFont::MakeLetterArray(int size) {
    auto tex = std::make_shared<TextureArray>(size, size, kGlyphCount);
    // Cells are square; the 5 x 7 block is centred with a margin for the stroke.
    const float side = static_cast<float>(size);
    // Nine cells to a side leave one blank cell above and below the seven rows, and two at the
    // left and right of the five columns.
    const float cell = side / 9.0f;
    // x0 and y0 are the centre of the top left cell, not its corner. At size 64 a cell is about
    // 7.1 texels, x0 about 17.8 and y0 about 10.7.
    const float x0 = (side - 5 * cell) * 0.5f + cell * 0.5f;
    const float y0 = (side - 7 * cell) * 0.5f + cell * 0.5f;
    // Measured from the centre line, so this is half the stroke's width. At 0.62 of a cell,
    // strokes reach slightly past their cells into the margin.
    const float stroke = cell * 0.62f;
    struct Segment {
        float ax, ay, bx, by;
    };
    std::vector<Segment> segments;
    for (int g = 0; g < kGlyphCount; ++g) {
        segments.clear();
        for (int r = 0; r < 7; ++r)
            for (int c = 0; c < 5; ++c) {
                if (!Ink(g, c, r)) continue;
                float ax = x0 + static_cast<float>(c) * cell, ay = y0 + static_cast<float>(r) * cell;
                // The dot keeps a cell with no inked neighbour visible, such as the full stop.
                segments.push_back({ax, ay, ax, ay});
                // Looking only right and down is enough: the links to the left and above were
                // added when those cells were visited.
                if (Ink(g, c + 1, r)) segments.push_back({ax, ay, ax + cell, ay});
                if (Ink(g, c, r + 1)) segments.push_back({ax, ay, ax, ay + cell});
                // Diagonals join only where no straight path already does.
                if (Ink(g, c + 1, r + 1) && !Ink(g, c + 1, r) && !Ink(g, c, r + 1))
                    segments.push_back({ax, ay, ax + cell, ay + cell});
                // The mirrored case, down and to the left. In Z, the cell at column 4 of row 1
                // joins column 3 of row 2 this way, as neither cell beside that diagonal has ink.
                if (Ink(g, c - 1, r + 1) && !Ink(g, c - 1, r) && !Ink(g, c, r + 1))
                    segments.push_back({ax, ay, ax - cell, ay + cell});
            }
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                // Starts farther than any texel can be from a stroke, so the first segment
                // replaces it.
                float d = 1e9f;
                // Texture row 0 is the bottom, the pattern's row 0 the top.
                float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(size - 1 - y) + 0.5f;
                // Taking the nearest segment, not a sum, keeps joints and overlaps as even as the
                // rest of the stroke.
                for (const Segment& s : segments) d = std::min(d, SegmentDistance(px, py, s.ax, s.ay, s.bx, s.by));
                // The edge fades over one texel: alpha is full up to half a texel inside the
                // stroke's radius, and zero from half a texel outside it. Exactly on the radius
                // coverage is 0.5, stored as 128.
                float coverage = std::clamp(stroke - d + 0.5f, 0.0f, 1.0f);
                uint8_t* p = tex->Pixel(g, x, y);
                // Colour is white even where alpha is 0, so filtering between texels does not
                // darken the edges.
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<uint8_t>(std::lround(coverage * 255));
            }
    }
    tex->MarkChanged();
    return tex;
}

}  // namespace clackrun
