// World-to-pixel arithmetic and axis tick choice of the plot widget. Kept free of
// wxWidgets so that mapping, zooming and tick numbers can be tested without drawing.
#pragma once

#include <string>
#include <vector>

namespace pxc {

// A rectangle in world coordinates (x grows to the right, y grows upwards).
struct WorldRect {
    double xMin = 0.0;
    double xMax = 0.0;
    double yMin = 0.0;
    double yMax = 0.0;
};

// Pixels left free around the plot area, in the order the plot window names them.
struct PlotMargins {
    int top = 0;
    int right = 0;
    int bottom = 0;
    int left = 0;
};

// Widens an empty or inverted extent so that it can be shown: a single value v
// becomes v +- |v|/2 (or +-1 around 0); non-finite bounds become -1 .. 1.
WorldRect widenDegenerate(const WorldRect& rect);

// The mapping between world coordinates and the pixels of a screen (window,
// bitmap or printed page) with margins around the plot area. Pixel (0, 0) is the
// top-left corner of the screen. The view remembers the world rectangle it was
// last asked to show, so a new screen size or new margins show the same area.
class PlotView {
public:
    PlotView();

    void setScreenSize(int width, int height);
    int screenWidth() const { return m_width; }
    int screenHeight() const { return m_height; }

    void setMargins(const PlotMargins& margins);
    const PlotMargins& margins() const { return m_margins; }

    // With a locked aspect one world unit has the same pixel length on both axes.
    void setAspectLocked(bool locked);
    bool aspectLocked() const { return m_aspectLocked; }

    // Plot area in pixels: left and top edge, width and height (at least 1).
    int areaLeft() const { return m_margins.left; }
    int areaTop() const { return m_margins.top; }
    int areaWidth() const;
    int areaHeight() const;

    // Shows the world rectangle in the plot area (degenerate extents are widened).
    // With a padding the rectangle's edges lie that many pixels inside the area on
    // every surface the view is applied to, so marks drawn on the outermost points
    // are shown whole; the padding never takes more than a quarter of the area.
    void fit(const WorldRect& rect, int paddingPixels = 0);
    // World rectangle covered by the plot area.
    WorldRect visibleArea() const;

    // Multiplies the scale by factor (> 1 zooms in) keeping the world point under
    // the pixel (px, py) where it is. Returns false and changes nothing when the
    // result could no longer be represented.
    bool zoomAt(double px, double py, double factor);
    // Shows the world area under the pixel rectangle spanned by two corners.
    bool zoomToPixels(int x0, int y0, int x1, int y1);
    // Moves the drawing by (dx, dy) pixels, as when dragging it with the mouse.
    void panPixels(double dx, double dy);
    // Moves the world point under (px, py) to the centre of the plot area.
    void centerAt(double px, double py);

    double p2x(double px) const { return m_posX + px / m_scaleX; }
    double p2y(double py) const { return m_posY - py / m_scaleY; }
    int x2p(double x) const;
    int y2p(double y) const;

    // World x at pixel column 0, world y at pixel row 0, pixels per world unit.
    double posX() const { return m_posX; }
    double posY() const { return m_posY; }
    double scaleX() const { return m_scaleX; }
    double scaleY() const { return m_scaleY; }

private:
    void applyDesired();
    bool acceptView(double posX, double posY, double scaleX, double scaleY);

    int m_width = 1;
    int m_height = 1;
    PlotMargins m_margins;
    bool m_aspectLocked = false;
    WorldRect m_desired;
    int m_desiredPadding = 0;
    double m_posX = -1.0;
    double m_posY = 1.0;
    double m_scaleX = 1.0;
    double m_scaleY = 1.0;
};

// Tick step of the form 1, 2 or 5 times a power of ten that splits range into at
// most maxTicks intervals (0 when range is not a positive finite number).
double niceTickStep(double range, int maxTicks);

// Multiples of step between lo and hi, both included; values within rounding
// noise of zero are exactly 0. Empty when step does not fit the range sensibly.
std::vector<double> tickValues(double lo, double hi, double step);

// Text of a number shown with the given resolution (e.g. a tick step): as many
// decimals as the resolution needs, scientific form for very large or small values.
std::string formatAtResolution(double value, double resolution);

}  // namespace pxc
