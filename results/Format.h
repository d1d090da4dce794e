// SPDX-License-Identifier: MIT
// Format: the forms in which rows leave the program, one table row each. Both front ends take a
// format's name, help line, save filter and renderer from here: the command line's --format, and
// the window's copy and save commands.
#pragma once

#include "results/CsvRendering.h"
#include "results/ReportDescription.h"
#include "results/ResultsStore.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <optional>
#include <span>
#include <vector>

namespace qm::results {

enum class Format
{
    Tab,
    Formatted,
    Xml,
    Csv,
    Json,
    Html
};

// What a front end asks of the forms: the window heads the two text forms with what the rows
// were found with; the command line may ask for the CSV cells as they are.
struct RenderOptions
{
    bool Headed = false;
    CsvCells Cells = CsvCells::Guarded;
};

// What every renderer is given: the report the rows came from, the store that holds them, the
// rows themselves (indices into the store, in row order, top to bottom), the front end's
// options and the device it writes to, in pieces as the rows are read: a file, a pipe or the
// clipboard's text in memory. Whether the writes reached it is the device's to tell.
using Renderer = void (*)(const ReportDescription& description,
                          const ResultsStore& store,
                          const std::vector<int>& rows,
                          const RenderOptions& options,
                          QIODevice& output);

struct FormatRow
{
    Format Id;
    // The value of --format.
    const char* Name;
    // The words of the --format help that describe it.
    const char* HelpLine;
    // The save dialog's filter in Qt's form, and the extension a name typed without one gets.
    const char* SaveFilter;
    const char* Suffix;
    Renderer Render;
};

// Every format, in the order the help names them.
std::span<const FormatRow> Formats();
const FormatRow& RowOf(Format format);
// The format whose name this is, or nothing.
std::optional<Format> FormatNamed(const QString& name);

// The rows in the format, written to the device.
void RenderTo(QIODevice& output,
              Format format,
              const ReportDescription& description,
              const ResultsStore& store,
              const std::vector<int>& rows,
              const RenderOptions& options = {});
// The same in memory.
QByteArray Render(Format format,
                  const ReportDescription& description,
                  const ResultsStore& store,
                  const std::vector<int>& rows,
                  const RenderOptions& options = {});

} // namespace qm::results
