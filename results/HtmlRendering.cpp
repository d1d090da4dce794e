// SPDX-License-Identifier: MIT
#include "results/HtmlRendering.h"

#include "results/MarkupEscape.h"
#include "results/Rendering.h"
#include "results/Utf8Output.h"
#include "results/VersionChart.h"

namespace qm::results {

namespace {

// The page may use only what it carries: its own style and script, nothing from a network.
const char PageHead[] = R"(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta http-equiv="Content-Security-Policy" content="default-src 'none'; style-src 'unsafe-inline'; script-src 'unsafe-inline'">
<meta name="generator" content="Quillmark">
<title>%1</title>
<style>
body { font-family: sans-serif; margin: 1.5em; color: #222; }
h1 { font-size: 1.25em; font-weight: normal; }
dl { display: grid; grid-template-columns: max-content auto; gap: 0.2em 1em; }
dt { font-weight: bold; }
dd { margin: 0; }
.chart { width: 100%; max-width: 960px; height: auto; }
.chart text { font-size: 11px; fill: #555; }
.chart .grid { stroke: #e4e4e4; }
.chart .axis { stroke: #888; }
.legend { list-style: none; padding: 0; display: flex; flex-wrap: wrap; gap: 0.3em 1.2em; }
.legend span { display: inline-block; width: 0.9em; height: 0.9em; margin-right: 0.3em; vertical-align: -0.1em; }
table { border-collapse: collapse; margin-top: 1em; }
th, td { border-bottom: 1px solid #ddd; padding: 0.25em 0.6em; text-align: left; vertical-align: top; }
th { background: #f3f3f3; padding: 0; }
th button { font: inherit; color: inherit; background: none; border: 0; margin: 0; padding: 0.25em 0.6em;
  width: 100%; text-align: left; white-space: nowrap; cursor: pointer; user-select: none; }
th button:focus-visible { outline: 2px solid #2a62c9; outline-offset: -2px; }
th[aria-sort=ascending] button::after { content: " \25b2"; }
th[aria-sort=descending] button::after { content: " \25bc"; }
td.number { text-align: right; }
td.date { white-space: nowrap; }
td.comment { white-space: pre-wrap; }
tr.deleted { color: #888; font-style: italic; }
@media print {
  body { margin: 0; }
  table { width: 100%; }
  td { overflow-wrap: break-word; }
  td.name, td.path, td.comment { overflow-wrap: anywhere; }
  td.date { white-space: normal; }
  thead { display: table-header-group; }
  tr { break-inside: avoid; }
  figure { margin: 0 0 1em; break-inside: avoid; }
  .chart, .legend span { print-color-adjust: exact; -webkit-print-color-adjust: exact; }
}
</style>
</head>
<body>
)";

// Sorts the table by the header whose button is pressed (a click, or Enter or Space from the
// keyboard), a second press the other way; numbers and dates by their values, texts ignoring
// case. The sort is stable, so equal rows keep their order.
const char PageTail[] = R"(<script>
(function () {
  var table = document.getElementById('results');
  var headers = table.tHead.rows[0].cells;
  Array.prototype.forEach.call(headers, function (header, column) {
    header.querySelector('button').addEventListener('click', function () {
      var ascending = header.getAttribute('aria-sort') !== 'ascending';
      Array.prototype.forEach.call(headers, function (other) { other.removeAttribute('aria-sort'); });
      header.setAttribute('aria-sort', ascending ? 'ascending' : 'descending');
      var body = table.tBodies[0];
      var rows = Array.prototype.slice.call(body.rows);
      var numeric = header.getAttribute('data-type') === 'number';
      var key = function (row) {
        var cell = row.cells[column];
        return cell.hasAttribute('data-key') ? cell.getAttribute('data-key') : cell.textContent;
      };
      rows.sort(function (a, b) {
        var x = key(a), y = key(b);
        var order = numeric ? (Number(x) - Number(y)) : x.localeCompare(y, undefined, { sensitivity: 'base' });
        return ascending ? order : -order;
      });
      rows.forEach(function (row) { body.appendChild(row); });
    });
  });
})();
</script>
</body>
</html>
)";

// Only the text is escaped. The attributes go out as they are and bring their own leading space,
// so they must be fixed ASCII text from the code; left empty, they give a plain "<td>".
void Cell(Utf8Output& html, QStringView text, std::string_view attributes = {})
{
    html.Ascii("<td");
    html.Ascii(attributes);
    html.Ascii(">");
    html.Text(EscapeForMarkup(text, Markup::Html));
    html.Ascii("</td>");
}

// The cells must stand in the order of the heads that WriteHtml writes, because the page's script
// finds the cell to sort by from the position of the pressed head.
void WriteRow(Utf8Output& html, const ResultsStore& store, int row, const DateColumn& isoDates, QString& scratch)
{
    const ResultRow& numbers = store.RowNumbers(row);
    // The result is only a view, and scratch is shared by all the calls, so each text is written
    // out before the next one is asked for.
    const auto text = [&](Column column) { return store.CellView(row, static_cast<int>(column), scratch); };
    html.Ascii(numbers.Kind == ActionKind::DeletedItem ? "<tr class=\"deleted\" title=\"deleted\">" : "<tr>");
    Cell(html, text(Column::Name), " class=\"name\"");
    Cell(html, text(Column::Path), " class=\"path\"");
    Cell(html, text(Column::Version), " class=\"number\"");
    Cell(html, text(Column::Label));
    Cell(html, text(Column::User));
    // The key the page sorts the dates by: ISO 8601, whatever the column shows.
    html.Ascii("<td class=\"date\" data-key=\"");
    // A string of its own, apart from the scratch that CellView is given. The page compares dates
    // as text, which works because the year comes first: 2024-09-01 sorts before 2024-10-01, while
    // "9/1/2024" would sort after "10/1/2024".
    QString key;
    isoDates.AppendText(OleDate(numbers.Moment, numbers.MomentStatus), key);
    // Not escaped, since an ISO date holds no character that is special in markup.
    html.Text(key);
    html.Ascii("\">");
    html.Text(EscapeForMarkup(text(Column::Date), Markup::Html));
    html.Ascii("</td>");
    Cell(html, text(Column::Comment), " class=\"comment\"");
    html.Ascii("</tr>\n");
}

QString LegendHtml(const VersionChart& chart)
{
    QString html = QStringLiteral("<ul class=\"legend\">\n");
    for (const VersionChart::Series& series : chart.UserSeries()) {
        // Both values go in with one arg call, so a user name that itself contains "%1" or "%2" is
        // left as it is. The colour is not escaped and must be fit for a style attribute.
        html += QStringLiteral("<li><span style=\"background:%1\"></span>%2</li>\n")
                    .arg(series.Colour, EscapeForMarkup(series.User, Markup::Html));
    }
    html += QStringLiteral("</ul>\n");
    return html;
}

} // namespace

// Writes the page from top to bottom in one pass. The script in PageTail looks up the table by its
// id as soon as it runs, so the table has to come before it.
void WriteHtml(const ReportDescription& description,
               const ResultsStore& store,
               const std::vector<int>& rows,
               QIODevice& output)
{
    Utf8Output html(output);
    // The head's only place marker is the "%1" in the title. The percent signs in its style, as in
    // "100%;", are not followed by a digit, so arg leaves them alone; anything added to the head
    // must keep to that.
    html.Text(QString::fromUtf8(PageHead).arg(EscapeForMarkup(description.Summary, Markup::Html)));
    html.Text(QStringLiteral("<h1>%1</h1>\n").arg(EscapeForMarkup(description.Summary, Markup::Html)));
    // All three values are filled in at once, so a path containing "%2" or "%3" is not taken for a
    // marker. The count covers all the given rows, those of deleted files included.
    html.Text(QStringLiteral("<dl>\n<dt>Database</dt><dd>%1</dd>\n<dt>Project</dt><dd>%2</dd>\n"
                             "<dt>Versions</dt><dd>%3</dd>\n</dl>\n")
                  .arg(EscapeForMarkup(description.DatabasePath, Markup::Html),
                       EscapeForMarkup(description.ProjectPath, Markup::Html),
                       QString::number(rows.size())));

    const VersionChart chart(store, rows);
    // An empty chart leaves out the whole figure, legend included, and the table follows directly.
    if (!chart.IsEmpty()) {
        html.Ascii("<figure>\n");
        // The drawing is markup already, so it is not escaped here.
        html.Text(chart.Svg());
        html.Text(LegendHtml(chart));
        html.Ascii("</figure>\n");
    }

    html.Ascii("<table id=\"results\">\n<thead><tr>");
    // Starts at 1, so column 0 gets no head. The heads must match the cells of WriteRow in number
    // and order.
    for (int column = 1; column < ColumnCount; ++column) {
        // Makes the script compare versions as numbers, so that 10 comes after 9; as text it would
        // come before it.
        const bool number = column == static_cast<int>(Column::Version);
        html.Ascii("<th");
        html.Ascii(number ? " data-type=\"number\"" : "");
        html.Ascii("><button type=\"button\">");
        // Written without escaping, so the header texts must be ASCII and free of markup
        // characters.
        html.Ascii(ColumnHeaderTexts[static_cast<std::size_t>(column)]);
        html.Ascii("</button></th>");
    }
    html.Ascii("</tr></thead>\n<tbody>\n");
    // The C locale and the ISO form keep the sort keys independent of the user's date settings.
    // One instance serves all rows.
    const DateColumn isoDates(QLocale::c(), DateForm::Iso);
    QString scratch;
    // Without rows the table body is written empty, and the script still finds it.
    for (int row : rows)
        WriteRow(html, store, row, isoDates, scratch);
    html.Ascii("</tbody>\n</table>\n");
    // Goes out as it stands, with no markers filled in, so its text must stay ASCII.
    html.Ascii(PageTail);
}

QByteArray RenderHtml(const ReportDescription& description, const ResultsStore& store, const std::vector<int>& rows)
{
    // The page is the same as WriteHtml gives a device, collected in memory.
    return Rendered([&](QIODevice& output) { WriteHtml(description, store, rows, output); });
}

} // namespace qm::results
