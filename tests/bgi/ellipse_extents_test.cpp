// The ellipse rows found by walking from row to row against the closed
// form (largest x with 4x²(2ry+1)² + 4y²(2rx+1)² <= (2rx+1)²(2ry+1)²),
// whichever order the rows are asked for in.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "bgi/ellipse_geometry.h"

namespace {

int closedExtent(int rx, int ry, int dy) {
    dy = std::abs(dy);
    if (dy > ry) return -1;
    const int64_t a = int64_t{2 * rx + 1} * (2 * rx + 1), b = int64_t{2 * ry + 1} * (2 * ry + 1);
    int lo = 0, hi = rx;  // x = 0 is inside on every row up to ry
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (4 * int64_t{mid} * mid * b + 4 * int64_t{dy} * dy * a <= a * b) lo = mid;
        else hi = mid - 1;
    }
    return lo;
}

TEST(EllipseExtents, WalkingMatchesTheClosedFormInEveryOrder) {
    std::mt19937 random(3);
    std::vector<std::pair<int, int>> radii;
    for (int rx = 0; rx <= 12; ++rx)
        for (int ry = 0; ry <= 12; ++ry) radii.push_back({rx, ry});
    for (auto r : {std::pair{100, 100}, std::pair{100, 83}, std::pair{1, 300}, std::pair{300, 1},
                   std::pair{bgi::kMaxRadius, bgi::kMaxRadius}, std::pair{bgi::kMaxRadius, 7}})
        radii.push_back(r);
    for (auto [rx, ry] : radii) {
        std::vector<int> rows;
        for (int dy = -ry - 2; dy <= ry + 2; ++dy) rows.push_back(dy);
        if (rows.size() > 2000) rows.resize(2000);  // the top rows of the largest
        for (int order = 0; order < 3; ++order) {
            if (order == 1) std::reverse(rows.begin(), rows.end());
            if (order == 2) std::shuffle(rows.begin(), rows.end(), random);
            const bgi::EllipseShape shape(rx, ry);
            if (order == 0) {
                std::vector<int> all;
                shape.extents(all);
                ASSERT_EQ(all.size(), static_cast<size_t>(ry) + 1);
                for (int d = 0; d <= ry; ++d) ASSERT_EQ(all[static_cast<size_t>(d)], closedExtent(rx, ry, d)) << rx << "x" << ry << " row " << d;
            }
            for (int dy : rows) {
                ASSERT_EQ(shape.extent(dy), closedExtent(rx, ry, dy)) << rx << "x" << ry << " row " << dy;
                const int interior = std::max(-1, std::min(closedExtent(rx, ry, dy) - 1, closedExtent(rx, ry, std::abs(dy) + 1)));
                ASSERT_EQ(shape.interiorExtent(dy), interior) << rx << "x" << ry << " row " << dy;
            }
        }
    }
}

}  // namespace
