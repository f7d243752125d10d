// Boxes drawn over the plot that follow the mouse (info layers), such as the box
// with the world coordinates under the mouse pointer.
#pragma once

#include <functional>
#include <utility>

#include <wx/event.h>

#include "plot/mpLayer.h"

// A box whose top-left corner sits at a position given in percent of the
// window's width and height (so it keeps its place when the window or a
// screenshot has another size); its size in pixels is a minimum the content
// may enlarge. The user can drag it with the left mouse button.
class mpInfoLayer : public mpLayer {
public:
    mpInfoLayer();
    mpInfoLayer(wxRect rect, const wxBrush* brush = wxTRANSPARENT_BRUSH);
    mpInfoLayer(wxRect rect, const wxBrush& brush);

    bool HasBBox() override { return false; }
    bool IsInfo() override { return true; }

    // Called on every mouse movement over the window.
    virtual void UpdateInfo(mpWindow& w, wxEvent& event);
    void Plot(wxDC& dc, mpWindow& w) override;

    // Whether a pixel lies inside the box as last drawn.
    bool Inside(const wxPoint& point) const;
    // Moves the box by a distance in pixels of the window.
    void Move(const wxPoint& delta);

    wxPoint GetPosition() const { return m_drawn.GetPosition(); }
    wxSize GetSize() const { return m_drawn.GetSize(); }

protected:
    // Places the box for the surface being drawn, at least minSize large, edgeMargin
    // pixels inside the surface's borders where the surface has room.
    wxRect PlaceBox(mpWindow& w, const wxSize& minSize, int edgeMargin = 0);

    double m_percentX = 0.0;
    double m_percentY = 0.0;
    wxSize m_minSize;
    wxRect m_drawn;
    wxSize m_surface{1, 1};
};

// Shows the world coordinates under the mouse pointer.
class mpInfoCoords : public mpInfoLayer {
public:
    mpInfoCoords();
    mpInfoCoords(wxRect rect, const wxBrush* brush = wxTRANSPARENT_BRUSH);
    mpInfoCoords(wxRect rect, const wxBrush& brush);

    void UpdateInfo(mpWindow& w, wxEvent& event) override;
    void Plot(wxDC& dc, mpWindow& w) override;

    // The text the box shows (empty until the mouse has moved over the window).
    const wxString& GetLabel() const { return m_label; }
    // With a logarithmic y axis the box shows 10^y, the value under the mouse.
    void SetLogY(bool logY) { m_logY = logY; }
    // A line shown below the coordinates (empty: none).
    void SetNote(const wxString& note) { m_note = note; }
    // What lies under the mouse pointer, in a line below the note (empty: nothing).
    using PointNote = std::function<wxString(mpWindow& w, const wxPoint& pixel)>;
    void SetPointNote(PointNote note) { m_pointNote = std::move(note); }

private:
    wxString m_label;
    wxString m_note;
    PointNote m_pointNote;
    bool m_logY = false;
};
