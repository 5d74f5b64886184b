// Which lines of the graph a picture of whole pixels cannot show. A long run records hundreds of
// thousands of grid lines and curve segments that, at the window's size, land on the same few
// pixels again and again; only the last one to paint a pixel decides what it shows. The render
// routine offers the lines from the last drawn to the first and leaves out each one whose every
// pixel is certainly painted over by lines drawn after it, so time and file size follow the
// picture's pixels instead of the record's length. No Qt here.
#pragma once

#include <cstdint>
#include <vector>

// How the pixels of a line are known.
enum class PixelRule {
    // The picture is the target's own pixels (the window, a PNG) and must stay the same to the
    // pixel: only thin lines along an axis are judged, with a margin around each pixel edge, so
    // a line is left out only when it certainly cannot show. Any other line is drawn.
    Certain,
    // The picture is the window's, imagined for a vector target (SVG, PDF, the printer), which
    // then looks as the window does: every thin line is judged by the pixels the window's
    // non-antialiased line drawing gives it.
    Window,
};

// One line in pixels of the picture, x to the right and y down.
struct PixelLine {
    double x1, y1, x2, y2;
    bool thin;       // no wider than one pixel: the window draws it one pixel across
    bool paintsOver; // solid and opaque: every pixel it paints shows its colour alone
};

class UnseenLines {
public:
    UnseenLines(int width, int height, PixelRule rule);

    // Offer the lines from the last drawn to the first. True when the line cannot change the
    // picture: every pixel it may paint is painted over by a line offered earlier.
    bool Offer(const PixelLine &line);

private:
    // Pixels along one axis: columns from..to of row `at`, or rows from..to of column `at`.
    struct Run {
        bool alongX;
        int at, from, to;
    };
    bool OfferPoint(const PixelLine &line);
    bool OfferStraight(bool alongX, double at, double from, double to, bool paintsOver);
    bool OfferSlanted(const PixelLine &line);
    bool Covered(const Run &run) const;
    void Cover(const Run &run);

    PixelRule rule_;
    double scale_; // pixels of the decision per pixel of the picture
    int width_, height_;
    // The pixels certainly painted over, twice: row by row and column by column, so a run along
    // either axis is a few whole words.
    int rowWords_, columnWords_;
    std::vector<std::uint64_t> byRow_, byColumn_;
};
