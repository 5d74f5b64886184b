#include "unseen_lines.h"

#include <algorithm>
#include <cmath>

namespace {

// How far from a pixel edge a coordinate must lie for the Certain rule to say which side it
// paints: twice the 1/64 pixel the line drawing rounds its end points to.
constexpr double EdgeMargin = 1.0 / 32;

// A vector target is seen antialiased, so where a line runs inside a window pixel still shows
// as a shade: one line kept per window pixel leaves a block of a long run's grid lighter than
// the window shows it, and labels under it faintly visible. Deciding at a quarter of a window
// pixel keeps enough of them to cover it.
constexpr int WindowSubdivision = 4;

// The line drawing keeps end points in 1/64 pixel, cut toward zero.
double Fixed(double v) {
    return std::trunc(v * 64) / 64;
}

int Floor(double v) {
    return static_cast<int>(std::floor(v));
}

bool AllSet(const std::uint64_t *words, int from, int to) {
    const int first = from >> 6, last = to >> 6;
    const std::uint64_t head = ~std::uint64_t{0} << (from & 63);
    const std::uint64_t tail = ~std::uint64_t{0} >> (63 - (to & 63));
    if (first == last)
        return (words[first] & (head & tail)) == (head & tail);
    if ((words[first] & head) != head || (words[last] & tail) != tail)
        return false;
    return std::all_of(words + first + 1, words + last,
                       [](std::uint64_t w) { return w == ~std::uint64_t{0}; });
}

void SetAll(std::uint64_t *words, int from, int to) {
    const int first = from >> 6, last = to >> 6;
    const std::uint64_t head = ~std::uint64_t{0} << (from & 63);
    const std::uint64_t tail = ~std::uint64_t{0} >> (63 - (to & 63));
    if (first == last) {
        words[first] |= head & tail;
        return;
    }
    words[first] |= head;
    std::fill(words + first + 1, words + last, ~std::uint64_t{0});
    words[last] |= tail;
}

void SetOne(std::uint64_t *words, int bit) {
    words[bit >> 6] |= std::uint64_t{1} << (bit & 63);
}

} // namespace

UnseenLines::UnseenLines(int width, int height, PixelRule rule)
    : rule_(rule), scale_(rule == PixelRule::Window ? WindowSubdivision : 1),
      width_(std::max(static_cast<int>(width * scale_), 0)),
      height_(std::max(static_cast<int>(height * scale_), 0)), rowWords_((width_ + 63) / 64),
      columnWords_((height_ + 63) / 64), byRow_(static_cast<std::size_t>(rowWords_) * height_),
      byColumn_(static_cast<std::size_t>(columnWords_) * width_) {}

bool UnseenLines::Offer(const PixelLine &picture) {
    // A wide line is drawn as a filled outline whose pixels this does not follow.
    if (!picture.thin)
        return false;
    const PixelLine line{
        picture.x1 * scale_, picture.y1 * scale_, picture.x2 * scale_, picture.y2 * scale_, true,
        picture.paintsOver};
    if (line.x1 == line.x2 && line.y1 == line.y2)
        return OfferPoint(line);
    if (line.y1 == line.y2)
        return OfferStraight(true, line.y1, std::min(line.x1, line.x2), std::max(line.x1, line.x2),
                             line.paintsOver);
    if (line.x1 == line.x2)
        return OfferStraight(false, line.x1, std::min(line.y1, line.y2), std::max(line.y1, line.y2),
                             line.paintsOver);
    return OfferSlanted(line);
}

// A line of no length is one dot at the nearest pixel.
bool UnseenLines::OfferPoint(const PixelLine &line) {
    if (rule_ == PixelRule::Certain)
        return false;
    const Run dot{true, Floor(line.y1 + 0.5), Floor(line.x1 + 0.5), Floor(line.x1 + 0.5)};
    if (Covered(dot))
        return true;
    if (line.paintsOver)
        Cover(dot);
    return false;
}

// Along an axis the window paints the pixels from the one holding the start to the one holding
// the end, all in the row (column) that holds the line.
bool UnseenLines::OfferStraight(bool alongX, double at, double from, double to, bool paintsOver) {
    if (rule_ == PixelRule::Window) {
        at = Fixed(at);
        from = Fixed(from);
        to = Fixed(to);
        if (from == to)
            return true; // shorter than the drawing's 1/64 pixel: nothing is painted
        const Run run{alongX, Floor(at), Floor(from), Floor(to)};
        if (Covered(run))
            return true;
        if (paintsOver)
            Cover(run);
        return false;
    }
    // Certain: every pixel within the margin of the line may be painted; only those clear of
    // the margin certainly are.
    const int nearest = Floor(at - EdgeMargin), farthest = Floor(at + EdgeMargin);
    bool covered = true;
    for (int row = nearest; row <= farthest && covered; ++row)
        covered = Covered({alongX, row, Floor(from - EdgeMargin), Floor(to + EdgeMargin)});
    if (covered)
        return true;
    // A line shorter than the drawing's 1/64 pixel after rounding paints nothing at all.
    const int first = Floor(from + EdgeMargin), last = Floor(to - EdgeMargin);
    if (paintsOver && nearest == farthest && to - from >= EdgeMargin && first <= last)
        Cover({alongX, nearest, first, last});
    return false;
}

// A slanted line paints one pixel in each column (row) along its longer axis, from the one
// holding the start to the one holding the end; across, the pixel holding the line where it
// crosses the middle of the column when it rises along the axis, its near edge otherwise.
bool UnseenLines::OfferSlanted(const PixelLine &line) {
    if (rule_ == PixelRule::Certain)
        return false;
    double x1 = Fixed(line.x1), y1 = Fixed(line.y1), x2 = Fixed(line.x2), y2 = Fixed(line.y2);
    if (x1 == x2 && y1 == y2)
        return true; // shorter than the drawing's 1/64 pixel: nothing is painted
    const bool alongX = std::fabs(x2 - x1) >= std::fabs(y2 - y1);
    if (!alongX) {
        std::swap(x1, y1);
        std::swap(x2, y2);
    }
    if (x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const double slope = (y2 - y1) / (x2 - x1);
    const double sample = slope > 0 ? 0.5 : 0;
    const int limit = alongX ? width_ : height_;
    const int first = std::max(Floor(x1), 0), last = std::min(Floor(x2), limit - 1);
    // One pixel, as a run of one along the rows.
    const auto pixel = [&](int k) {
        const int across = Floor(y1 + slope * (k + sample - x1));
        return alongX ? Run{true, across, k, k} : Run{true, k, across, across};
    };
    bool covered = true;
    for (int k = first; k <= last && covered; ++k)
        covered = Covered(pixel(k));
    if (covered)
        return true;
    if (line.paintsOver)
        for (int k = first; k <= last; ++k)
            Cover(pixel(k));
    return false;
}

bool UnseenLines::Covered(const Run &run) const {
    const int along = run.alongX ? width_ : height_;
    const int across = run.alongX ? height_ : width_;
    const int from = std::max(run.from, 0), to = std::min(run.to, along - 1);
    // Pixels outside the picture are never seen.
    if (run.at < 0 || run.at >= across || from > to)
        return true;
    return run.alongX
               ? AllSet(&byRow_[static_cast<std::size_t>(run.at) * rowWords_], from, to)
               : AllSet(&byColumn_[static_cast<std::size_t>(run.at) * columnWords_], from, to);
}

void UnseenLines::Cover(const Run &run) {
    const int along = run.alongX ? width_ : height_;
    const int across = run.alongX ? height_ : width_;
    const int from = std::max(run.from, 0), to = std::min(run.to, along - 1);
    if (run.at < 0 || run.at >= across || from > to)
        return;
    if (run.alongX) {
        SetAll(&byRow_[static_cast<std::size_t>(run.at) * rowWords_], from, to);
        for (int x = from; x <= to; ++x)
            SetOne(&byColumn_[static_cast<std::size_t>(x) * columnWords_], run.at);
    } else {
        SetAll(&byColumn_[static_cast<std::size_t>(run.at) * columnWords_], from, to);
        for (int y = from; y <= to; ++y)
            SetOne(&byRow_[static_cast<std::size_t>(y) * rowWords_], run.at);
    }
}
