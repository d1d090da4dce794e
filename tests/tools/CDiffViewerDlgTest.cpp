// SPDX-License-Identifier: MIT
// The built-in viewer: it opens at the first change and steps between changes; its column heads
// as they are drawn: a path too long for its head keeps its end, the file's name and version,
// behind an ellipsis; one that fits is drawn whole; the tool tip of a head holds the whole path.
#include "tools/CDiffViewerDlg.h"
#include "tools/DifferenceModel.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QTableView>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <map>

namespace qm::tools {
namespace {

// Notes each text the style draws and whether it fits the rectangle it is drawn in.
class TextRecordingStyle : public QProxyStyle
{
public:
    struct Drawn
    {
        QString Text;
        bool Fits = false;
    };

    // Runs whenever a widget with this style paints a text: it notes the text, then hands the call
    // on unchanged, so the head looks the same as without the recorder. The method is const, which
    // is why Texts is mutable.
    void drawItemText(QPainter* painter,
                      const QRect& rect,
                      int flags,
                      const QPalette& palette,
                      bool enabled,
                      const QString& text,
                      QPalette::ColorRole textRole) const override
    {
        // The key is the middle of the rectangle, so a repaint at the same place replaces its
        // earlier note. Fits compares the width in the painter's current font with the width of
        // the rectangle.
        Texts[rect.center().x()] = {text, painter->fontMetrics().horizontalAdvance(text) <= rect.width()};
        QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, textRole);
    }

    // By the left-to-right position of the text.
    mutable std::map<int, Drawn> Texts;
};

TEST(CDiffViewerDlgTest, ALongPathInAColumnHeadKeepsItsNameAndVersion)
{
    // Both captions share this long start and differ in their last few characters, so a head cut
    // at its right end would look the same on both sides.
    const QString folders = QStringLiteral("$/Products/Reporting/Server/Components/Shared/Sources/Formats/"
                                           "Compatibility/Legacy/Readers/Versioned/");
    const QString left = folders + QStringLiteral("RecordReader.cpp (version 7)");
    const QString right = folders + QStringLiteral("RecordReader.cpp (version 12)");
    struct Case
    {
        const char* name;
        int width;
        bool whole;
    };
    const Case cases[] = {
        {"too narrow for the paths", 500, false},
        {"wide enough for the paths", 2400, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the viewer and so destroyed after it: setStyle takes no ownership, and
        // the header must not outlive its style.
        TextRecordingStyle style;
        CDiffViewerDlg viewer("a\nb\n", "a\nc\n", left, right);
        QHeaderView* header = viewer.findChild<QTableView*>()->horizontalHeader();
        header->setStyle(&style);
        viewer.resize(c.width, 300);
        viewer.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&viewer));
        // Showing the window may have painted the heads already. Clearing here leaves just the
        // texts that the grab below paints.
        style.Texts.clear();
        // grab() paints the header at once into a pixmap, which is thrown away; what counts are
        // the drawItemText calls it causes.
        header->grab();

        std::vector<TextRecordingStyle::Drawn> heads;
        // The map runs from left to right, so heads[0] is compared with the left caption and
        // heads[1] with the right one. Texts over other columns are skipped.
        for (const auto& [x, drawn] : style.Texts) {
            if (header->logicalIndexAt(x) == DifferenceModel::LeftTextColumn ||
                header->logicalIndexAt(x) == DifferenceModel::RightTextColumn)
                heads.push_back(drawn);
        }
        // Fatal, because the loop below indexes both entries.
        ASSERT_EQ(heads.size(), 2U);
        const QString captions[] = {left, right};
        for (std::size_t side = 0; side < 2; ++side) {
            const QString& caption = captions[side];
            const QString& shown = heads[side].Text;
            SCOPED_TRACE(shown.toStdString());
            EXPECT_TRUE(heads[side].Fits);
            if (c.whole) {
                EXPECT_EQ(shown, caption);
            } else {
                // A shortened head is U+2026 followed by an unbroken tail of the caption. mid(1)
                // drops the ellipsis for that comparison, and the tail must reach back at least to
                // "RecordReader.cpp (version 7)", the part after the folders.
                EXPECT_TRUE(shown.startsWith(QChar(0x2026)));
                EXPECT_TRUE(caption.endsWith(shown.mid(1)));
                EXPECT_TRUE(shown.endsWith(caption.mid(folders.size())));
            }
        }

        for (const int column : {DifferenceModel::LeftTextColumn, DifferenceModel::RightTextColumn}) {
            // Ten pixels inside the section's left edge and at half height, so the point falls on
            // this column and not on its neighbour.
            const QPoint at(header->sectionViewportPosition(column) + 10, header->height() / 2);
            QHelpEvent help(QEvent::ToolTip, at, header->viewport()->mapToGlobal(at));
            // Sent straight to the viewport, so the tip appears without a real pointer or a hover
            // delay.
            QApplication::sendEvent(header->viewport(), &help);
            EXPECT_EQ(QToolTip::text(), column == DifferenceModel::LeftTextColumn ? left : right);
        }
        // The tool tip belongs to the whole application, so it is put away before the next width
        // is tried.
        QToolTip::hideText();
    }
}

TEST(CDiffViewerDlgTest, OpensAtTheFirstChangeAndStepsWithItsButtons)
{
    // The first and last lines differ and b and c are equal, which gives four rows with changes at
    // rows 0 and 3.
    CDiffViewerDlg viewer("a\nb\nc\nd\n",
                          "x\nb\nc\ny\n",
                          QStringLiteral("$/p/f.txt (version 1)"),
                          QStringLiteral("$/p/f.txt (version 2)"));
    EXPECT_EQ(viewer.windowTitle(), QStringLiteral("$/p/f.txt (version 1) - $/p/f.txt (version 2)"));
    EXPECT_EQ(viewer.CurrentRow(), 0);
    viewer.OnNextChange();
    EXPECT_EQ(viewer.CurrentRow(), 3);
    // There is no change after row 3, so the viewer stays there; it neither wraps to row 0 nor
    // loses its row.
    viewer.OnNextChange();
    EXPECT_EQ(viewer.CurrentRow(), 3);
    viewer.OnPreviousChange();
    EXPECT_EQ(viewer.CurrentRow(), 0);
}

} // namespace
} // namespace qm::tools
