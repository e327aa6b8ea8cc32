/*
 * Builds the generic list frame: a bold header at the very top, a button strip at the very bottom,
 * a row-selecting grid filling the rest, and four tool buttons. Button clicks and committed cell
 * edits reach the virtual handlers through RunHandler, which turns std::exception into an error
 * dialog. Cells are read and written as std::string through Cell and SetCell. A column's
 * editability is stored on its header item and copied onto each cell SetCell creates, so
 * SetColumns has to run before cells are filled.
 */
#include "ui/editor/list_frame.h"

#include "ui/toolkit/dialogs.h"
#include "ui/toolkit/dock_layout.h"
#include "ui/toolkit/shapes.h"

#include <QAbstractItemDelegate>
#include <QFont>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QTableWidget>
#include <QToolButton>
#include <QVariant>

#include <exception>

namespace tarvane {

namespace {

// The dynamic property that holds a control's style name.
const char* const CStyleLookupProperty = "styleLookup";

} // namespace

TTarvaneInventoryListFrame::TTarvaneInventoryListFrame(QWidget* AOwner) : QWidget(AOwner) {
    resize(640, 224);

    FLbl_Hdr = new QLabel(QStringLiteral("Parameters"), this);
    FLbl_Hdr->setObjectName(QStringLiteral("FLbl_Hdr"));
    QFont bold = FLbl_Hdr->font();
    bold.setBold(true);
    FLbl_Hdr->setFont(bold);
    FLbl_Hdr->resize(640, 32);
    // MostTop and MostBottom keep the header and the button strip outside the grid, which takes
    // the client area.
    Dock(FLbl_Hdr, TAlignLayout::MostTop, QMargins(8, 8, 0, 8));

    FGrp_Buttons = new TRectangleShape(this);
    FGrp_Buttons->setObjectName(QStringLiteral("FGrp_Buttons"));
    FGrp_Buttons->resize(640, 50);
    Dock(FGrp_Buttons, TAlignLayout::MostBottom);

    FGrid = new QTableWidget(this);
    FGrid->setObjectName(QStringLiteral("FGrd"));
    FGrid->setFocusPolicy(Qt::StrongFocus);
    FGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Clicking a cell selects its whole row, and at most one row at a time.
    FGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Typing any key on a cell starts editing it.
    FGrid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    FGrid->verticalHeader()->setVisible(false);
    FGrid->verticalHeader()->setMinimumSectionSize(1);
    FGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows have a fixed height of 32 and cannot be resized by the user.
    FGrid->verticalHeader()->setDefaultSectionSize(32);
    Dock(FGrid, TAlignLayout::Client);
    // Width -1 stands for the header's default section width (see SetColumns).
    SetColumns({{QStringLiteral("LANGUAGE"), -1, true}, {QStringLiteral("VALUE"), 324, true}});
    SetRowCount(0);
    // The view closes the editor first (its own connection is older), then the frame applies. A cell
    // left with Escape keeps its old text and applies nothing.
    connect(FGrid->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget*, QAbstractItemDelegate::EndEditHint AHint) {
                // RevertModelCache is the hint given when an edit is cancelled.
                if (AHint != QAbstractItemDelegate::RevertModelCache)
                    RunHandler([this] { GridEditingDone(); });
            });

    // Add and Remove dock at the left of the strip, Clear and Refresh at the right.
    FBtn_Add = AddSpeedButton(QStringLiteral("additembutton"), QStringLiteral("Add"), TAlignLayout::Left,
                              [this] { Btn_AddClick(); });
    FBtn_Remove = AddSpeedButton(QStringLiteral("deleteitembutton"), QStringLiteral("Remove"), TAlignLayout::Left,
                                 [this] { Btn_RemoveClick(); });
    FBtn_Clear = AddSpeedButton(QStringLiteral("cleareditbutton"), QStringLiteral("Clear"), TAlignLayout::Right,
                                [this] { Btn_ClearClick(); });
    FBtn_Refresh = AddSpeedButton(QStringLiteral("refreshtoolbutton"), QStringLiteral("Refresh"), TAlignLayout::Right,
                                  [this] { Btn_RefreshClick(); });
}

TTarvaneInventoryListFrame::~TTarvaneInventoryListFrame() {
    // The grid's children go before the frame's handlers are gone: no editing-done during destruction.
    disconnect(FGrid->itemDelegate(), nullptr, this, nullptr);
}

void TTarvaneInventoryListFrame::Clear() {
    SetRowCount(0);
}

int TTarvaneInventoryListFrame::RowCount() const {
    return FGrid->rowCount();
}

int TTarvaneInventoryListFrame::SelectedRow() const {
    const QModelIndexList rows = FGrid->selectionModel()->selectedRows();
    // The first selected row, or -1 when none is selected; single selection allows at most one.
    return rows.isEmpty() ? -1 : rows.first().row();
}

void TTarvaneInventoryListFrame::SelectRow(int ARow) {
    // An out-of-range row, such as -1, clears both the selection and the current cell.
    if (ARow < 0 || ARow >= FGrid->rowCount()) {
        FGrid->clearSelection();
        FGrid->setCurrentIndex(QModelIndex());
        return;
    }
    FGrid->setCurrentCell(ARow, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    FGrid->scrollTo(FGrid->model()->index(ARow, 0));
}

std::string TTarvaneInventoryListFrame::Cell(int ACol, int ARow) const {
    const QTableWidgetItem* item = FGrid->item(ARow, ACol);
    // A cell that was never set reads as an empty string.
    return item ? item->text().toStdString() : std::string();
}

void TTarvaneInventoryListFrame::SetCell(int ACol, int ARow, const std::string& AText) {
    // Writes outside the grid are dropped silently, so SetRowCount has to come first.
    if (ACol < 0 || ACol >= FGrid->columnCount() || ARow < 0 || ARow >= FGrid->rowCount())
        return;
    const QString text = QString::fromStdString(AText);
    // A cell that already exists keeps its flags; only its text changes.
    if (QTableWidgetItem* item = FGrid->item(ARow, ACol)) {
        item->setText(text);
        return;
    }
    auto* item = new QTableWidgetItem(text);
    const QTableWidgetItem* header = FGrid->horizontalHeaderItem(ACol);
    // A cell created under a header without the editable flag is read-only.
    if (header && !(header->flags() & Qt::ItemIsEditable))
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    FGrid->setItem(ARow, ACol, item);
}

QString TTarvaneInventoryListFrame::StyleLookup(const QWidget* AControl) {
    // The property is set by AddSpeedButton; other controls answer an empty string.
    return AControl ? AControl->property(CStyleLookupProperty).toString() : QString();
}

void TTarvaneInventoryListFrame::SetColumns(const std::vector<TColumn>& AColumns) {
    FGrid->setColumnCount(static_cast<int>(AColumns.size()));
    const int defaultWidth = FGrid->horizontalHeader()->defaultSectionSize();
    for (int col = 0; col < static_cast<int>(AColumns.size()); ++col) {
        const TColumn& column = AColumns[static_cast<size_t>(col)];
        // The header item carries whether the column's cells are editable (see SetCell).
        auto* header = new QTableWidgetItem(column.Header);
        if (!column.Editable)
            header->setFlags(header->flags() & ~Qt::ItemIsEditable);
        FGrid->setHorizontalHeaderItem(col, header);
        // Example: a width of -1 gives the header's default section size, while 324 is used as
        // given.
        FGrid->setColumnWidth(col, column.Width >= 0 ? column.Width : defaultWidth);
    }
}

void TTarvaneInventoryListFrame::SetRowCount(int ACount) {
    // Shrinking deletes the cells of the removed rows; Clear passes 0.
    FGrid->setRowCount(ACount);
}

QToolButton* TTarvaneInventoryListFrame::AddSpeedButton(const QString& AStyleLookup, const QString& AText,
                                                        TAlignLayout AAlign, std::function<void()> AHandler) {
    auto* button = new QToolButton(FGrp_Buttons);
    button->setObjectName(AStyleLookup);
    // The style name is both the object name and a dynamic property, which StyleLookup reads.
    button->setProperty(CStyleLookupProperty, AStyleLookup);
    button->setText(AText);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    button->setAutoRaise(true);
    // 80 wide and 50 high, the same height as the button strip.
    button->resize(80, 50);
    Dock(button, AAlign);
    // The handler is moved into the lambda, and each click runs it through RunHandler.
    connect(button, &QToolButton::clicked, this, [handler = std::move(AHandler)] { RunHandler(handler); });
    return button;
}

bool TTarvaneInventoryListFrame::Confirmed(const std::string& AQuestion) {
    return Dialogs().Confirm(AQuestion) == TDialogAnswer::Yes;
}

void TTarvaneInventoryListFrame::Changed() {
    // Nothing happens when no callback is set.
    if (FOnChanged)
        FOnChanged();
}

void TTarvaneInventoryListFrame::RunHandler(const std::function<void()>& AHandler) {
    // An exception must not travel through Qt's signal and event code.
    try {
        AHandler();
    } catch (const std::exception& error) {
        // The message is shown in an error dialog and the rest of the handler is abandoned.
        Dialogs().ShowError(error.what());
    }
}

} // namespace tarvane
