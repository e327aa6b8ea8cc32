#pragma once
// Driving a list frame as a user does: clicking its buttons, selecting a row, and typing into a cell
// until the editor closes (which raises the frame's editing-done).

#include "ui/editor/list_frame.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <string>
#include <vector>

namespace tarvane::testing {

inline void Click(QToolButton* AButton) {
    QTest::mouseClick(AButton, Qt::LeftButton);
}

inline void ClickRow(TTarvaneInventoryListFrame& AFrame, int ARow, int ACol = 0) {
    QTableWidget* grid = AFrame.Grid();
    const QRect cell = grid->visualRect(grid->model()->index(ARow, ACol));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
}

// Opens the cell's editor, replaces its text and presses Enter (Escape with ACancel).
inline void EditCell(TTarvaneInventoryListFrame& AFrame, int ARow, int ACol, const std::string& AText,
                     bool ACancel = false) {
    QTableWidget* grid = AFrame.Grid();
    grid->setCurrentCell(ARow, ACol);
    grid->edit(grid->model()->index(ARow, ACol));
    // Editors closed before wait for their deferred deletion, hidden: take the one shown.
    QLineEdit* editor = nullptr;
    for (QLineEdit* candidate : grid->viewport()->findChildren<QLineEdit*>())
        if (candidate->isVisible())
            editor = candidate;
    if (!editor) {
        ADD_FAILURE() << "no editor opened on cell (" << ACol << ", " << ARow << ")";
        return;
    }
    editor->setText(QString::fromStdString(AText));
    QTest::keyClick(editor, ACancel ? Qt::Key_Escape : Qt::Key_Return);
    // The delegate commits and closes the editor from a queued call.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The grid's rows, each as its cells' texts.
inline std::vector<std::vector<std::string>> Rows(const TTarvaneInventoryListFrame& AFrame) {
    std::vector<std::vector<std::string>> rows;
    for (int row = 0; row < AFrame.RowCount(); ++row) {
        std::vector<std::string> cells;
        for (int col = 0; col < AFrame.Grid()->columnCount(); ++col)
            cells.push_back(AFrame.Cell(col, row));
        rows.push_back(cells);
    }
    return rows;
}

} // namespace tarvane::testing
