/*
 * Keeps a linear mapping between world coordinates and pixels, and chooses and formats axis ticks.
 * The view stores both the rectangle it was asked to show and the scale and origin derived from
 * it. Changes of size, margins, aspect or fit recompute the mapping from that rectangle, while
 * zooming at a point and panning propose a new mapping and, once accepted, derive the rectangle
 * from it. The tick functions hold no state: a step is picked first, then its multiples, and the
 * step can serve as the resolution for the labels.
 */
#include "plot/PlotMath.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace pxc {

namespace {

// Relative precision below which a visible extent can no longer be told apart
// from its position (doubles carry about 16 digits).
constexpr double kMinRelativeExtent = 1e-12;
constexpr double kMaxExtent = 1e300;
// Pixel coordinates are clamped so that far-away points cannot overflow an int.
constexpr double kMaxPixel = 1e7;

// The smallest usable extent grows with the distance from zero: around 1e6 it is about 1e-6. A
// difference that overflows to infinity fails the upper limit.
bool extentUsable(double lo, double hi) {
    const double extent = hi - lo;
    if (!std::isfinite(lo) || !std::isfinite(hi) || !(extent > 0.0) || extent > kMaxExtent)
        return false;
    const double magnitude = std::max({1e-300, std::fabs(lo), std::fabs(hi)});
    return extent >= magnitude * kMinRelativeExtent;
}

// An inverted but otherwise usable extent is only swapped, not widened.
void widenAxis(double& lo, double& hi) {
    if (!std::isfinite(lo) || !std::isfinite(hi)) {
        lo = -1.0;
        hi = 1.0;
        return;
    }
    if (lo > hi) std::swap(lo, hi);
    if (extentUsable(lo, hi)) return;
    // Halving before adding keeps two huge bounds from overflowing. For lo = hi = 4 the centre is
    // 4 and half is 2, giving 2 .. 6.
    const double centre = lo / 2 + hi / 2;
    const double half = centre != 0.0 ? std::fabs(centre) / 2 : 1.0;
    lo = centre - half;
    hi = centre + half;
}

// NaN is caught first because clamp would let it through and lround has no defined result for it.
int toPixel(double value) {
    if (std::isnan(value)) return 0;
    return static_cast<int>(std::lround(std::clamp(value, -kMaxPixel, kMaxPixel)));
}

}  // namespace

WorldRect widenDegenerate(const WorldRect& rect) {
    WorldRect result = rect;
    widenAxis(result.xMin, result.xMax);
    widenAxis(result.yMin, result.yMax);
    return result;
}

// The rectangle must be set before the mapping is derived, as its default zero extent would be a
// divisor.
PlotView::PlotView() {
    m_desired = WorldRect{-1.0, 1.0, -1.0, 1.0};
    applyDesired();
}

void PlotView::setScreenSize(int width, int height) {
    m_width = std::max(1, width);
    m_height = std::max(1, height);
    applyDesired();
}

void PlotView::setMargins(const PlotMargins& margins) {
    m_margins = margins;
    applyDesired();
}

void PlotView::setAspectLocked(bool locked) {
    m_aspectLocked = locked;
    applyDesired();
}

int PlotView::areaWidth() const {
    return std::max(1, m_width - m_margins.left - m_margins.right);
}

int PlotView::areaHeight() const {
    return std::max(1, m_height - m_margins.top - m_margins.bottom);
}

void PlotView::fit(const WorldRect& rect, int paddingPixels) {
    m_desired = widenDegenerate(rect);
    m_desiredPadding = std::max(0, paddingPixels);
    applyDesired();
}

WorldRect PlotView::visibleArea() const {
    return WorldRect{p2x(areaLeft()), p2x(areaLeft() + areaWidth()),
                     p2y(areaTop() + areaHeight()), p2y(areaTop())};
}

// Derives scale and origin from the desired rectangle, which stays untouched, so repeated resizes
// do not accumulate drift.
void PlotView::applyDesired() {
    const double width = areaWidth();
    const double height = areaHeight();
    const auto inner = [this](double length) {
        const double padding = std::min<double>(m_desiredPadding, length / 4);
        return length - 2 * padding;
    };
    double scaleX = inner(width) / (m_desired.xMax - m_desired.xMin);
    double scaleY = inner(height) / (m_desired.yMax - m_desired.yMin);
    if (m_aspectLocked) scaleX = scaleY = std::min(scaleX, scaleY);
    // Centre the desired rectangle; with a locked aspect one axis shows more.
    const double centreX = m_desired.xMin / 2 + m_desired.xMax / 2;
    const double centreY = m_desired.yMin / 2 + m_desired.yMax / 2;
    m_scaleX = scaleX;
    m_scaleY = scaleY;
    // Solves p2x and p2y for the origin that puts the world centre on the area's centre. With x
    // from -1 to 1, a left margin of 50 and a width of 200, the scale is 100 and the origin -1.5,
    // so pixel 50 shows -1. The y sign is opposite because pixel rows grow downwards.
    m_posX = centreX - (areaLeft() + width / 2) / scaleX;
    m_posY = centreY + (areaTop() + height / 2) / scaleY;
}

// Tests the extents the proposed mapping would show before storing anything, so a refusal leaves
// the view as it was.
bool PlotView::acceptView(double posX, double posY, double scaleX, double scaleY) {
    const double left = posX + areaLeft() / scaleX;
    const double right = posX + (areaLeft() + areaWidth()) / scaleX;
    const double top = posY - areaTop() / scaleY;
    const double bottom = posY - (areaTop() + areaHeight()) / scaleY;
    if (!extentUsable(left, right) || !extentUsable(bottom, top)) return false;
    m_posX = posX;
    m_posY = posY;
    m_scaleX = scaleX;
    m_scaleY = scaleY;
    // The new view becomes the area a later resize keeps in sight.
    m_desired = visibleArea();
    // The visible area already includes any former padding; keeping it would shrink the picture at
    // the next resize.
    m_desiredPadding = 0;
    return true;
}

bool PlotView::zoomAt(double px, double py, double factor) {
    if (!(factor > 0.0) || !std::isfinite(factor)) return false;
    const double worldX = p2x(px);
    const double worldY = p2y(py);
    const double scaleX = m_scaleX * factor;
    const double scaleY = m_scaleY * factor;
    // The new origin is solved so that the pixel maps to the same world point: origin 0, scale 10
    // and px 100 give world 10; factor 2 then gives origin 5, and 5 + 100 / 20 is 10 again.
    return acceptView(worldX - px / scaleX, worldY + py / scaleY, scaleX, scaleY);
}

bool PlotView::zoomToPixels(int x0, int y0, int x1, int y1) {
    if (x0 == x1 || y0 == y1) return false;
    WorldRect target{p2x(std::min(x0, x1)), p2x(std::max(x0, x1)),
                     p2y(std::max(y0, y1)), p2y(std::min(y0, y1))};
    // Checked here because fit would widen an extent that is too small instead of refusing it.
    if (!extentUsable(target.xMin, target.xMax) || !extentUsable(target.yMin, target.yMax))
        return false;
    fit(target);
    return true;
}

// A move that acceptView refuses is silently dropped.
void PlotView::panPixels(double dx, double dy) {
    acceptView(m_posX - dx / m_scaleX, m_posY + dy / m_scaleY, m_scaleX, m_scaleY);
}

void PlotView::centerAt(double px, double py) {
    panPixels(areaLeft() + areaWidth() / 2.0 - px, areaTop() + areaHeight() / 2.0 - py);
}

int PlotView::x2p(double x) const {
    return toPixel((x - m_posX) * m_scaleX);
}

int PlotView::y2p(double y) const {
    return toPixel((m_posY - y) * m_scaleY);
}

// For range 7 and 5 ticks the rough step 1.4 is rounded up to 2, making 3.5 intervals; rounding up
// is what keeps the count within maxTicks.
double niceTickStep(double range, int maxTicks) {
    if (!(range > 0.0) || !std::isfinite(range) || maxTicks < 1) return 0.0;
    const double rough = range / maxTicks;
    const double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    const double normalised = rough / magnitude;
    // A little slack keeps 1, 2 and 5 themselves from being pushed up by rounding.
    double factor = 10.0;
    if (normalised <= 1.0 + 1e-9)
        factor = 1.0;
    else if (normalised <= 2.0 + 1e-9)
        factor = 2.0;
    else if (normalised <= 5.0 + 1e-9)
        factor = 5.0;
    return factor * magnitude;
}

std::vector<double> tickValues(double lo, double hi, double step) {
    std::vector<double> ticks;
    if (!(step > 0.0) || !std::isfinite(lo) || !std::isfinite(hi) || hi < lo) return ticks;
    // Guard against a step too small for the range (or lost in rounding).
    constexpr double kMaxTicks = 10000;
    if ((hi - lo) / step > kMaxTicks) return ticks;
    // The slack keeps a bound that is itself a multiple of step from being lost to rounding.
    const double slack = step * 1e-9;
    const double first = std::ceil((lo - slack) / step);
    const double last = std::floor((hi + slack) / step);
    if (!std::isfinite(first) || !std::isfinite(last)) return ticks;
    // Each tick is computed from its whole number n, so rounding errors do not add up along the
    // axis.
    for (double n = first; n <= last; n += 1.0) {
        double value = n * step;
        if (std::fabs(value) < slack) value = 0.0;
        ticks.push_back(value);
    }
    return ticks;
}

std::string formatAtResolution(double value, double resolution) {
    char text[64];
    const double magnitude = std::fabs(value);
    if (!std::isfinite(value)) {
        std::snprintf(text, sizeof text, "%g", value);
    } else if (magnitude >= 1e7 || (!(resolution >= 1e-6) && magnitude != 0.0)) {
        // Digits enough to tell values one resolution apart.
        int digits = 3;
        // For 12345678 at resolution 1000 the ratio's logarithm is about 4.09, giving 6 digits and
        // the text 1.23457e+07.
        if (resolution > 0.0 && std::isfinite(resolution) && magnitude > 0.0)
            digits = static_cast<int>(std::ceil(std::log10(magnitude / resolution))) + 1;
        digits = std::clamp(digits, 1, 15);
        std::snprintf(text, sizeof text, "%.*g", digits, value);
    } else {
        int decimals = 0;
        // Resolution 0.05 needs 2 decimals; the small subtraction keeps 0.01 at 2 should its
        // logarithm come out slightly too large.
        if (resolution > 0.0 && resolution < 1.0)
            decimals = static_cast<int>(std::ceil(-std::log10(resolution) - 1e-9));
        decimals = std::clamp(decimals, 0, 15);
        if (magnitude < 0.5 * std::pow(10.0, -decimals)) value = 0.0;  // no "-0.00"
        std::snprintf(text, sizeof text, "%.*f", decimals, value);
    }
    return text;
}

}  // namespace pxc
