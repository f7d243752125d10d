/*
 * Draws the horizontal and vertical axes with their line, ticks or grid lines, labels and name.
 * Both Plot methods take the same path: select pen and font, find the axis's row or column through
 * AxisPlace, draw the line, ask the virtual ChooseTicks for world values with labels, then map
 * each value to a pixel and leave out labels that would collide. The font has to be selected
 * first, because tick spacing and label places are measured with it. The logarithmic axis replaces
 * only the choice of ticks and inherits its drawing from the plain y axis.
 */
#include "plot/mpScale.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "plot/LogAxis.h"
#include "plot/PlotMath.h"
#include "plot/mpWindow.h"

namespace {

constexpr int kTickLength = 4;
// A minor mark is shorter than a labelled tick, but long enough to be seen.
constexpr int kMinorTickLength = 3;
constexpr int kLabelGap = 3;
// Least room between two labels along an axis, in pixels.
constexpr int kLabelSpacing = 16;

}  // namespace

mpScaleBase::mpScaleBase(const wxString& name, int flags, bool ticks) : m_ticks(ticks) {
    m_name = name;
    m_flags = flags;
    m_type = mpLAYER_AXIS;
}

// The step decides how wide the labels are, and their width decides which step fits, hence the
// loop. On 800 pixels the first spacing of 80 allows 10 ticks; if the widest label measures 90,
// 106 pixels are needed and the next attempt allows 7. After four attempts the last ticks are kept
// even if they are tight, since Plot skips colliding labels.
std::vector<mpScaleBase::Tick> mpScaleBase::ChooseTicks(wxDC& dc, double lo, double hi,
                                                        int length, bool horizontal) const {
    std::vector<Tick> ticks;
    if (hi < lo) std::swap(lo, hi);
    const int textHeight = dc.GetCharHeight();
    // Start from a generous spacing, then widen it until the labels fit.
    int spacing = horizontal ? 80 : 3 * textHeight;
    for (int attempt = 0; attempt < 4; ++attempt) {
        const int maxTicks = std::max(1, length / std::max(1, spacing));
        const double step = pxc::niceTickStep(hi - lo, maxTicks);
        ticks.clear();
        int widest = 0;
        for (double value : pxc::tickValues(lo, hi, step)) {
            const wxString label = wxString::FromUTF8(pxc::formatAtResolution(value, step));
            widest = std::max(widest, dc.GetTextExtent(label).x);
            ticks.push_back(Tick{value, label});
        }
        const int needed = (horizontal ? widest : textHeight) + kLabelSpacing;
        // Once only one tick is allowed, a wider spacing cannot lower the number further.
        if (needed <= spacing || maxTicks == 1) break;
        spacing = needed;
    }
    return ticks;
}

wxPen mpScaleBase::GridPen() const {
    return wxPen(m_pen.GetColour(), 1, wxPENSTYLE_DOT);
}

void mpScaleBase::SelectDrawingTools(wxDC& dc) const {
    dc.SetPen(m_pen);
    dc.SetFont(m_font);
    dc.SetTextForeground(m_pen.GetColour());
}

// One chain serves both axes because the flags share values: TOP equals RIGHT and BOTTOM equals
// LEFT. CENTER and unlisted flags keep the place of the other axis' 0. The clamp matters when the
// plot area reaches the surface's end: on 400 rows its bottom edge is 400, which becomes 399.
int mpScaleBase::AxisPlace(const AxisPlaces& places) const {
    int place = places.zero;
    if (m_flags == mpALIGN_TOP)
        place = places.flagsZero;
    else if (m_flags == mpALIGN_BOTTOM)
        place = places.flagsTwo;
    else if (m_flags == mpALIGN_BORDER_BOTTOM)
        place = places.flagsFour;
    else if (m_flags == mpALIGN_BORDER_TOP)
        place = places.flagsFive;
    return std::clamp(place, 0, std::max(0, places.lastPixel));
}

mpScaleX::mpScaleX(const wxString& name, int flags, bool ticks, unsigned int)
    : mpScaleBase(name, flags, ticks) {}

// When y = 0 is out of view, the centred axis rests on the nearer edge of the plot area.
int mpScaleX::AxisRow(mpWindow& w) const {
    const wxRect area = w.GetPlotArea();
    const int bottom = area.y + area.height;
    return AxisPlace(AxisPlaces{area.y, bottom, w.GetScrY() - 1, 0,
                                std::clamp(w.y2p(0.0), area.y, bottom), w.GetScrY() - 1});
}

void mpScaleX::Plot(wxDC& dc, mpWindow& w) {
    const wxRect area = w.GetPlotArea();
    const int width = w.GetScrX();
    const int height = w.GetScrY();
    SelectDrawingTools(dc);

    const bool labelsAbove = m_flags == mpALIGN_TOP || m_flags == mpALIGN_BORDER_BOTTOM;
    const int side = labelsAbove ? -1 : 1;
    const int textHeight = dc.GetCharHeight();
    int row = AxisRow(w);
    if (m_flags == mpALIGN_CENTER) {
        // Through y = 0 the axis may lie on the surface's bottom edge, with its labels
        // and name below it, out of sight: it rises until they fit.
        const int nameHeight = m_name.empty() ? 0 : dc.GetTextExtent(m_name).y + 1;
        // With text and name both 15 high this is 4 + 3 + 15 + 16 = 38, so on a 400-pixel surface
        // the axis lies no lower than row 361.
        const int below = kTickLength + kLabelGap + textHeight + nameHeight;
        row = std::max(0, std::min(row, height - 1 - below));
    }
    const int x0 = m_drawOutsideMargins ? 0 : area.x;
    const int x1 = m_drawOutsideMargins ? width - 1 : area.x + area.width;
    // DrawLine leaves out its end point, hence the + 1.
    dc.DrawLine(x0, row, x1 + 1, row);

    const int labelRow = labelsAbove ? row - kTickLength - kLabelGap - textHeight
                                     : row + kTickLength + kLabelGap;
    int lastLabelEnd = INT_MIN;
    for (const Tick& tick : ChooseTicks(dc, w.p2x(x0), w.p2x(x1), x1 - x0 + 1, true)) {
        const int px = w.x2p(tick.value);
        if (px < x0 || px > x1) continue;
        if (m_ticks) {
            dc.DrawLine(px, row, px, row + side * kTickLength);
        } else {
            dc.SetPen(GridPen());
            dc.DrawLine(px, m_drawOutsideMargins ? 0 : area.y, px,
                        m_drawOutsideMargins ? height : area.y + area.height);
            dc.SetPen(m_pen);
        }
        const wxSize text = dc.GetTextExtent(tick.label);
        const int left = std::clamp(px - text.x / 2, 0, std::max(0, width - text.x));
        // Only the label is dropped; its tick or grid line is already drawn. After a label ending
        // at 100, the next one must start at 104 or later.
        if (left <= lastLabelEnd + kLabelGap) continue;
        dc.DrawText(tick.label, left, labelRow);
        lastLabelEnd = left + text.x;
    }

    if (m_name.empty()) return;
    const wxSize name = dc.GetTextExtent(m_name);
    const int nameRow = labelsAbove ? labelRow - name.y - 1 : labelRow + textHeight + 1;
    dc.DrawText(m_name, std::max(0, x1 - name.x - kLabelGap),
                std::clamp(nameRow, 0, std::max(0, height - name.y)));
}

mpScaleY::mpScaleY(const wxString& name, int flags, bool ticks)
    : mpScaleBase(name, flags, ticks) {}

// mpMarkerX::LineColumn also calls this to keep its line beside the axis, so the result has to
// match the column Plot draws on.
int mpScaleY::AxisColumn(mpWindow& w) const {
    const wxRect area = w.GetPlotArea();
    const int right = area.x + area.width;
    return AxisPlace(AxisPlaces{right, area.x, 0, w.GetScrX() - 1,
                                std::clamp(w.x2p(0.0), area.x, right), w.GetScrX() - 1});
}

void mpScaleY::Plot(wxDC& dc, mpWindow& w) {
    const wxRect area = w.GetPlotArea();
    const int width = w.GetScrX();
    const int height = w.GetScrY();
    SelectDrawingTools(dc);

    const int column = AxisColumn(w);
    const bool labelsRight = m_flags == mpALIGN_RIGHT || m_flags == mpALIGN_BORDER_LEFT;
    const int side = labelsRight ? 1 : -1;
    const int y0 = m_drawOutsideMargins ? 0 : area.y;
    const int y1 = m_drawOutsideMargins ? height - 1 : area.y + area.height;
    dc.DrawLine(column, y0, column, y1 + 1);

    // Labels and the name share this placement, which shifts text back onto the surface when the
    // axis is close to a border.
    const auto labelLeft = [&](int textWidth) {
        const int left = labelsRight ? column + kTickLength + kLabelGap
                                     : column - kTickLength - kLabelGap - textWidth;
        return std::clamp(left, 0, std::max(0, width - textWidth));
    };
    // The name sits on the window's title row above the plot area, clear of every
    // label; without one, at the top end of the axis, where labels it would cover are
    // left out.
    wxRect nameBox;
    if (!m_name.empty()) {
        const wxSize name = dc.GetTextExtent(m_name);
        const bool onTitleRow = !m_drawOutsideMargins && w.GetTitleRow() >= 0;
        nameBox = wxRect(wxPoint(labelLeft(name.x), onTitleRow ? w.GetTitleRow() : std::max(0, y0 + 1)), name);
        dc.DrawText(m_name, nameBox.GetPosition());
    }

    // Starts at the largest int so that the lowest label always passes the test against its
    // predecessor.
    int lastLabelTop = INT_MAX;
    for (const Tick& tick : ChooseTicks(dc, w.p2y(y1), w.p2y(y0), y1 - y0 + 1, false)) {
        const int py = w.y2p(tick.value);
        if (py < y0 || py > y1) continue;
        // Minor marks stay short even in grid mode and skip the label code.
        if (tick.minor) {
            dc.DrawLine(column, py, column + side * kMinorTickLength, py);
            continue;
        }
        if (m_ticks) {
            dc.DrawLine(column, py, column + side * kTickLength, py);
        } else {
            dc.SetPen(GridPen());
            dc.DrawLine(m_drawOutsideMargins ? 0 : area.x, py,
                        m_drawOutsideMargins ? width : area.x + area.width, py);
            // Minor marks later in the loop rely on the axis pen being back.
            dc.SetPen(m_pen);
        }
        const wxSize text = dc.GetTextExtent(tick.label);
        const wxRect box(wxPoint(labelLeft(text.x),
                                 std::clamp(py - text.y / 2, 0, std::max(0, height - text.y))),
                         text);
        // Ticks come bottom-up: a label must end above the previous one.
        if (box.GetBottom() >= lastLabelTop || box.Intersects(nameBox)) continue;
        dc.DrawText(tick.label, box.GetPosition());
        lastLabelTop = box.y;
    }
}

// The layer's own font is passed along, so the result does not depend on what is selected in dc. A
// name 14 pixels high needs 14 + 7 + 3 = 24.
int mpScaleY::NameRoom(wxDC& dc) const {
    if (m_name.empty()) return 0;
    wxCoord width = 0, height = 0;
    dc.GetTextExtent(m_name, &width, &height, nullptr, nullptr, m_font.IsOk() ? &m_font : nullptr);
    // A tick label, as high as the name, reaches half its height above its tick.
    return height + height / 2 + kLabelGap;
}

mpScaleLogY::mpScaleLogY(const wxString& name, int flags, bool ticks) : mpScaleY(name, flags, ticks) {}

// Here lo and hi are exponents, so their difference counts decades. With characters 14 high a
// label takes 30 pixels, and an axis of 300 pixels has room for 10 labelled decades.
std::vector<mpScaleBase::Tick> mpScaleLogY::ChooseTicks(wxDC& dc, double lo, double hi, int length,
                                                        bool) const {
    // As many labelled decades as labels fit, and minor marks while they are apart.
    const int labelRoom = dc.GetCharHeight() + kLabelSpacing;
    const int maxMajor = std::max(1, length / std::max(1, labelRoom));
    const double decades = std::fabs(hi - lo);
    // Minor marks need at least 40 pixels per decade: 3.5 decades on 300 pixels have about 86 each
    // and give 3 + 1 = 4, while 10 decades have 30 each and give 0. Testing decades first avoids
    // dividing by zero on an empty range.
    const int minorDecades = decades > 0 && length / decades >= 40 ? static_cast<int>(decades) + 1 : 0;
    std::vector<Tick> ticks;
    for (const pxc::LogTick& t : pxc::logTicks(lo, hi, maxMajor, minorDecades))
        ticks.push_back(Tick{t.coordinate, wxString::FromUTF8(t.label), !t.major});
    return ticks;
}
