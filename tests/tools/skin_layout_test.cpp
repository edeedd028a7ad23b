// The skin's layout table (resources/skin_layout.h) against itself and against what
// the built-in skin draws: the windows read every piece from the place the table gives.

#include "resources/skin_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "tools/skin_art.h"

namespace quelda {
namespace {

struct Region {
    std::string name;
    skin::Box box;
    bool tiles;  // a tile block or title bar, which frame pieces are read from
};

bool Overlap(const skin::Box& a, const skin::Box& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool Contains(const skin::Box& outer, const skin::Box& r) {
    return r.x >= outer.x && r.y >= outer.y && r.x + r.w <= outer.x + outer.w &&
           r.y + r.h <= outer.y + outer.h;
}

// Every block, sprite mask, sprite picture and chip of the layout table.
std::vector<Region> LayoutRegions() {
    std::vector<Region> regions;
    for (const skin::Block& b : skin::kBlocks)
        regions.push_back({b.name, b.box, b.kind == skin::Kind::Tiles});
    for (const skin::Sprite& s : skin::kSprites) {
        regions.push_back({std::string(s.name) + " mask", s.Mask(), false});
        for (int i = 0; i < s.count; ++i)
            regions.push_back(
                {std::string(s.name) + " picture " + std::to_string(i), s.Picture(i), false});
    }
    for (const skin::Chip& c : skin::kChips)
        regions.push_back({c.name, {c.x, c.y, skin::kChipSide, skin::kChipSide}, false});
    return regions;
}

TEST(SkinLayout, EveryRegionLiesInsideTheSkinAndNoTwoOverlap) {
    const std::vector<Region> regions = LayoutRegions();
    const skin::Box whole{0, 0, skin::kSkinWidth, skin::kSkinHeight};
    for (std::size_t i = 0; i < regions.size(); ++i) {
        const Region& a = regions[i];
        EXPECT_TRUE(Contains(whole, a.box)) << a.name << " lies outside the skin";
        for (std::size_t j = i + 1; j < regions.size(); ++j)
            EXPECT_FALSE(Overlap(a.box, regions[j].box))
                << a.name << " overlaps " << regions[j].name;
    }
}

// A piece's source rectangle (sx, sy, w, h) does not depend on the window's size; only
// where it goes (At/End) does.
TEST(SkinLayout, EveryFramePieceLiesInATileBlock) {
    const std::vector<Region> regions = LayoutRegions();
    for (std::size_t t = 0; t < skin::kFrameTables.size(); ++t) {
        for (const skin::FrameTile& piece : skin::kFrameTables[t]) {
            const skin::Box source{piece.sx, piece.sy, piece.w, piece.h};
            EXPECT_TRUE(
                std::any_of(regions.begin(), regions.end(),
                            [&](const Region& g) { return g.tiles && Contains(g.box, source); }))
                << "the piece (" << source.x << ", " << source.y << ", " << source.w << ", "
                << source.h << ") of frame table " << t << " lies in no tile block";
        }
    }
}

// A piece drawn but missing from kBlocks, kSprites or kChips would escape the checks
// above; one listed but not drawn would stay white.
TEST(SkinLayout, TheSkinDrawsWhatTheTableListsEachOnce) {
    const skin_art::DrawnSkin drawnSkin = skin_art::DrawSkin();
    EXPECT_EQ(drawnSkin.image.width(), skin::kSkinWidth);
    EXPECT_EQ(drawnSkin.image.height(), skin::kSkinHeight);
    std::vector<std::string> listed;
    for (const skin::Block& b : skin::kBlocks) listed.emplace_back(b.name);
    for (const skin::Sprite& s : skin::kSprites) listed.emplace_back(s.name);
    for (const skin::Chip& c : skin::kChips) listed.emplace_back(c.name);
    std::vector<std::string> drawn = drawnSkin.drawn;
    std::sort(listed.begin(), listed.end());
    std::sort(drawn.begin(), drawn.end());
    std::vector<std::string> notDrawn;
    std::vector<std::string> notListed;
    std::set_difference(listed.begin(), listed.end(), drawn.begin(), drawn.end(),
                        std::back_inserter(notDrawn));
    std::set_difference(drawn.begin(), drawn.end(), listed.begin(), listed.end(),
                        std::back_inserter(notListed));
    for (const std::string& name : notDrawn)
        ADD_FAILURE() << name << " is in the layout table but not drawn";
    for (const std::string& name : notListed)
        ADD_FAILURE() << name << " is drawn more than once or not in the table's lists";
}

}  // namespace
}  // namespace quelda
