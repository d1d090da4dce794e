// SPDX-License-Identifier: MIT
#include "results/Format.h"

#include "results/CsvRendering.h"
#include "results/HtmlRendering.h"
#include "results/JsonRendering.h"
#include "results/Rendering.h"
#include "results/StoreRows.h"

#include <algorithm>

namespace qm::results {

namespace {

// Ties each output format to the function that writes it. The render functions share one signature
// so that they fit the table, and each passes on to its writer what that writer needs. Formats,
// RowOf and FormatNamed give access to the table as a whole, by enumeration value and by name.
// RenderTo calls the chosen entry's renderer on the caller's device, and Render runs RenderTo on a
// device in memory. RowOf uses the enumeration value as an index, so the table's order is checked
// at compile time.
void RenderTextRows(const ReportDescription& description,
                    const ResultsStore& store,
                    const std::vector<int>& rows,
                    const RenderOptions& options,
                    bool tabDelimited,
                    QIODevice& output)
{
    // An empty selection gets no heading, even when one was asked for.
    if (options.Headed && !rows.empty())
        output.write(RenderHeading(description, tabDelimited));
    StoreRows selected(store, rows);
    // The widths are asked of the store without naming the selected rows, so they are not measured
    // for this selection alone.
    WriteText(selected, store.TextWidths(), tabDelimited, output);
}

// The two text forms differ only in the flag they pass on, which reaches both the heading and the
// rows and so keeps them in the same form.
void RenderTab(const ReportDescription& description,
               const ResultsStore& store,
               const std::vector<int>& rows,
               const RenderOptions& options,
               QIODevice& output)
{
    RenderTextRows(description, store, rows, options, true, output);
}

void RenderFormatted(const ReportDescription& description,
                     const ResultsStore& store,
                     const std::vector<int>& rows,
                     const RenderOptions& options,
                     QIODevice& output)
{
    RenderTextRows(description, store, rows, options, false, output);
}

// The options have no name here because XML takes none of them: Headed changes nothing, and the
// summary is passed on either way.
void RenderXmlRows(const ReportDescription& description,
                   const ResultsStore& store,
                   const std::vector<int>& rows,
                   const RenderOptions&,
                   QIODevice& output)
{
    StoreRows selected(store, rows);
    WriteXml(selected, description.Summary, output);
}

// The only renderer that reads Cells. It ignores Headed and the description.
void RenderCsvRows(const ReportDescription&,
                   const ResultsStore& store,
                   const std::vector<int>& rows,
                   const RenderOptions& options,
                   QIODevice& output)
{
    StoreRows selected(store, rows);
    WriteCsv(selected, options.Cells, output);
}

// WriteJson gets the store itself instead of StoreRows, because it also reports the store's sort
// order and reads each row's numbers.
void RenderJsonRows(const ReportDescription& description,
                    const ResultsStore& store,
                    const std::vector<int>& rows,
                    const RenderOptions&,
                    QIODevice& output)
{
    WriteJson(description, store, rows, output);
}

// The store is passed whole here too, since the chart is built from it as well as the table.
void RenderHtmlRows(const ReportDescription& description,
                    const ResultsStore& store,
                    const std::vector<int>& rows,
                    const RenderOptions&,
                    QIODevice& output)
{
    WriteHtml(description, store, rows, output);
}

// clang-format off
constexpr FormatRow FormatTable[] = {
    {Format::Tab,       "tab",       "tab-delimited (default)",
     QT_TRANSLATE_NOOP("TextOutput", "Text Files (*.txt *.csv)"), "txt",  RenderTab},
    {Format::Formatted, "formatted", "space-aligned columns",
     QT_TRANSLATE_NOOP("TextOutput", "Text Files (*.txt *.csv)"), "txt",  RenderFormatted},
    {Format::Xml,       "xml",       "XML",
     QT_TRANSLATE_NOOP("TextOutput", "Xml Files (*.xml)"),        "xml",  RenderXmlRows},
    {Format::Csv,       "csv",       "comma-separated values (RFC 4180, a header row first)",
     QT_TRANSLATE_NOOP("TextOutput", "Csv Files (*.csv)"),        "csv",  RenderCsvRows},
    {Format::Json,      "json",      "one JSON document (below)",
     QT_TRANSLATE_NOOP("TextOutput", "Json Files (*.json)"),      "json", RenderJsonRows},
    {Format::Html,      "html",      "one self-contained HTML page with a chart of the versions over time",
     QT_TRANSLATE_NOOP("TextOutput", "Html Files (*.html)"),      "html", RenderHtmlRows},
};
// clang-format on

constexpr bool RowsInEnumerationOrder()
{
    // Each entry's Id must equal its position, so Csv, with the value 3, has to be entry 3. The
    // walk covers the table, so a new enumerator needs its entry added along with it.
    for (std::size_t index = 0; index < std::size(FormatTable); ++index)
        if (static_cast<std::size_t>(FormatTable[index].Id) != index)
            return false;
    return true;
}
static_assert(RowsInEnumerationOrder(), "one row per format, in the order of the enumeration");

} // namespace

std::span<const FormatRow> Formats()
{
    // The span points into a constant table that lasts as long as the program, so callers may keep
    // it.
    return FormatTable;
}

const FormatRow& RowOf(Format format)
{
    // There is no range check, so the format must be one of the enumerators.
    return FormatTable[static_cast<std::size_t>(format)];
}

std::optional<Format> FormatNamed(const QString& name)
{
    const auto row = std::find_if(std::begin(FormatTable), std::end(FormatTable), [&](const FormatRow& candidate) {
        // The comparison is exact, case included: "csv" is found, "CSV" gives nothing.
        return name == QLatin1String(candidate.Name);
    });
    if (row == std::end(FormatTable))
        return std::nullopt;
    return row->Id;
}

void RenderTo(QIODevice& output,
              Format format,
              const ReportDescription& description,
              const ResultsStore& store,
              const std::vector<int>& rows,
              const RenderOptions& options)
{
    RowOf(format).Render(description, store, rows, options, output);
}

QByteArray Render(Format format,
                  const ReportDescription& description,
                  const ResultsStore& store,
                  const std::vector<int>& rows,
                  const RenderOptions& options)
{
    // The lambda holds references to this call's arguments, so it must be run before Render
    // returns.
    return Rendered([&](QIODevice& output) { RenderTo(output, format, description, store, rows, options); });
}

} // namespace qm::results
