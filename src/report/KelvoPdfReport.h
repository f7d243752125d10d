#pragma once
// The PDF report of an experiment: a title bar naming the method, the parameter table
// read back from the experiment file, and a result table (the clusters of one evaluated
// temperature or, for more points than a matrix holds, its cluster sizes; or the nodes
// of a clustering tree). Each method writes at the current
// position and leaves it after what it wrote, so callers chain them in order.
#include <string>
#include <vector>

#include "files/Evaluation.h"
#include "report/PdfDocument.h"

namespace pxc {

// One row of an evaluation's cluster table: number, size, member list.
using ReportClusterRow = EvaluationClusterRow;

class MyPdf : public PdfDocument {
public:
    // An A4 portrait page in millimetres, margins 25 / 20 / 20 mm, one page added.
    MyPdf();

    void WriteMyTitle(const std::string& title);
    void WriteParameterTable(const std::string& pathExperiment);
    // The tree records after "[Results]"; returns the 1-based line number of that
    // header, 0 when the file has none.
    int WriteResultTableFromFile(const std::string& pathExperiment);
    void WriteResultTable(int anzZeilen, const std::vector<ReportClusterRow>& array,
                          const std::string& T_current, const std::string& path_evaluate);
    // The evaluation of a run on more points than a matrix holds: how many points and
    // clusters, then one row per cluster size (largest first) with how many clusters
    // have it and their numbers; the members are in the evaluation file.
    void WriteClusterSizeTable(const Evaluation& evaluation, const std::string& path_evaluate);
    // Writes the document to pathReport; false with Error() when it cannot.
    bool SaveReport(const std::string& pathReport);

    // Wraps a comma-separated list into lines whose items, measured without their
    // separators, fit cellWidth mm in the current font; appends them to arr and
    // returns arr's size.
    int getArrayString(std::vector<std::string>& arr, const std::string& strValue, int cellWidth);

    void SetFontForPartCaptions();
    void SetFontForTableCaptions();
    void SetFontForTableValues();

private:
    void setRowFill(int rowIndex);
    // The "Results:" caption and the temperature line of an evaluation.
    void writeResultsCaption(const std::string& T_current);
    // One table row: two centred cells and a wrapped list cut at the evaluation's line
    // limit; true when the list was cut.
    bool writeListRow(int rowIndex, const std::string& first, const std::string& second, const std::string& list);
    // The member column of one table row: the wrapped lines as one framed block.
    void writeMemberBlock(double width, const std::vector<std::string>& lines, bool fill);

    std::string m_myTitle;
};

}  // namespace pxc
