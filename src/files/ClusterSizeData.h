#pragma once
// The records of a superparamagnetic run read back from its experiment file: one
// diagram point per size line (x = temperature, y = cluster size), the run's distinct
// temperatures as "%f" texts, a summary of how many clusters of each size every
// temperature has, and every point's cluster label at every temperature.
// Each object owns its tables; every table is sized from the file.
#include <string>
#include <string_view>
#include <vector>

#include "files/ResultRecords.h"

namespace pxc {

// Clusters of one temperature with the same size share a spot of the diagram: each
// distinct (temperature, size) once, with how many clusters it stands for.
struct ClusterSizeSpot {
    double temperature = 0;
    double size = 0;
    int count = 0;
};

// How many clusters of one size one temperature has; the texts as they are shown.
struct ClusterSizeSummaryRow {
    std::string temperature;  // "%f"
    std::string size;         // "%.0f"
    std::string count;        // "%.0f"
};

class ClusterSizeData {
public:
    ClusterSizeData() = default;
    // Reads the experiment file. A file that cannot be read gives an empty data set
    // (see fileRead()).
    explicit ClusterSizeData(const std::string& experimentPath);
    // The same from the file's text.
    static ClusterSizeData fromText(std::string_view text);

    bool fileRead() const { return m_fileRead; }
    // Why the file could not be read, which record no run writes (malformed, named
    // with its line; reading stops there: see files/ResultRecords.h for the rules),
    // that two temperatures have the same text (malformed), or why the records are
    // incomplete (a run that stopped before or inside its label histories); empty
    // when all went well.
    const std::string& problem() const { return m_problem; }

    // Diagram points in file order, and the plot layer's iteration over them.
    const std::vector<ClusterSizePoint>& points() const { return m_points; }
    // The distinct points, in the order of their first line, found once as the file is
    // read: what the diagram draws, so a paint costs as many steps as there are spots
    // (a few hundred), not as many as clusters (millions for a large run).
    const std::vector<ClusterSizeSpot>& spots() const { return m_spots; }
    void Rewind() { m_nr = 0; }
    bool GetNextXY(double& x, double& y);
    // Bounding box: the minimum corner is always (0, 0).
    double GetMinX() const { return 0.0; }
    double GetMaxX() const { return m_maxX; }
    double GetMinY() const { return 0.0; }
    double GetMaxY() const { return m_maxY; }

    // Distinct temperatures in file order, "%f"; the last one is the highest.
    const std::vector<std::string>& temperatures() const { return m_temperatures; }
    const std::string& highestTemperature() const { return m_highest; }
    // Position of a temperature text in temperatures(), -1 when the run has none such
    // or (malformed records, see problem()) lists it more than once.
    int temperatureIndex(const std::string& text) const;

    // The summary, largest size first.
    const std::vector<ClusterSizeSummaryRow>& summary() const { return m_summary; }
    // The list shown for one temperature text: a heading line, then one line per
    // summary row of that temperature.
    std::vector<std::string> summaryLines(const std::string& temperatureText) const;

    // labels()[point][temperature index]: the cluster label of each point (matrix row
    // order) at each distinct temperature. Rows of incomplete records (problem() says
    // so) are shorter.
    const std::vector<std::vector<int>>& labels() const { return m_labels; }

    // Line counts of the two record sections ("[Results 1]" counted with its lines,
    // the label lines after "[Results 2]").
    int countLinesResults1() const { return m_countLinesResults1; }
    int countLinesResults2() const { return m_countLinesResults2; }

private:
    void parse(std::string_view text);
    void buildSummary();
    void buildSpots();
    // Why the records are malformed when two distinct temperatures have one "%f"
    // text, by which they are chosen; empty when every text is unique.
    std::string sameTextTwice() const;
    // Why the records are incomplete (histories missing or short); empty when whole.
    std::string incompleteness(std::size_t start2, const ResultRecords& records) const;

    bool m_fileRead = false;
    std::string m_problem;
    std::vector<ClusterSizePoint> m_points;
    std::vector<ClusterSizeSpot> m_spots;
    std::size_t m_nr = 0;
    double m_maxX = 0;
    double m_maxY = 0;
    std::vector<double> m_distinctValues;
    std::vector<std::string> m_temperatures;
    std::string m_highest;
    std::vector<ClusterSizeSummaryRow> m_summary;
    std::vector<std::vector<int>> m_labels;
    int m_countLinesResults1 = 0;
    int m_countLinesResults2 = 0;
};

// "%f" / "%.0f" of a value, independent of the process locale.
std::string formatFixed6(double value);
std::string formatFixed0(double value);

}  // namespace pxc
