#pragma once
// TTarvaneInventoryListFrame: the layout every list frame of the editor shares (ingredients,
// dependencies, result items, parameters, translations, visual items): a bold header label at the very
// top, a grid of text cells filling the frame, and a 640 x 50 button bar at the very bottom with Add
// and Remove at the left and Refresh and Clear at the right. The frames edit the model at once; each
// tells its host through OnChanged after it changed the model.

#include "ui/toolkit/child_layout.h"

#include <QMargins>
#include <QString>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QLabel;
class QTableWidget;
class QToolButton;

namespace tarvane {

class TRectangleShape;

class TTarvaneInventoryListFrame : public QWidget {
    Q_OBJECT

public:
    using TChangedEvent = std::function<void()>;

    // One grid column: its header, its width (-1: the grid's default) and whether the user may edit it.
    struct TColumn {
        QString Header;
        int Width = -1;
        bool Editable = true;
    };

    // A frame 640 x 224 with the header text "Parameters", the two columns "LANGUAGE" (default width)
    // and "VALUE" (324), no rows, and the buttons Add, Remove, Refresh and Clear. The owner docks it;
    // DefaultMargins are the margins the frame is meant to be docked with.
    explicit TTarvaneInventoryListFrame(QWidget* AOwner = nullptr);
    ~TTarvaneInventoryListFrame() override;

    // Top 16, the other sides 0.
    static QMargins DefaultMargins() { return QMargins(0, 16, 0, 0); }

    // Raised after the frame changed the model (an apply, or Add, Remove, Clear and the like that
    // reached the model); not raised by loads.
    const TChangedEvent& OnChanged() const { return FOnChanged; }
    void SetOnChanged(TChangedEvent AValue) { FOnChanged = std::move(AValue); }

    // Forgets the entry (or inventory) the frame shows and empties the grid, so that the frame keeps
    // no reference the model may destroy; the buttons then do nothing.
    virtual void Unload() = 0;
    // Sets the grid's row count to 0.
    virtual void Clear();
    // Set while the frame loads or applies.
    bool IsUpdating() const { return FIsUpdating; }

    // ---- the grid as text ----
    int RowCount() const;
    // The selected row, -1 when none.
    int SelectedRow() const;
    // Selects a row (and makes it the current one) and scrolls it into view; -1 clears the selection.
    void SelectRow(int ARow);
    // The text of a cell; empty outside the grid.
    std::string Cell(int ACol, int ARow) const;
    // Writes a cell's text (no editing-done is raised).
    void SetCell(int ACol, int ARow, const std::string& AText);

    // ---- the controls ----
    QTableWidget* Grid() const { return FGrid; }
    QLabel* HeaderLabel() const { return FLbl_Hdr; }
    TRectangleShape* Grp_Buttons() const { return FGrp_Buttons; }
    QToolButton* Btn_Add() const { return FBtn_Add; }
    QToolButton* Btn_Remove() const { return FBtn_Remove; }
    QToolButton* Btn_Clear() const { return FBtn_Clear; }
    QToolButton* Btn_Refresh() const { return FBtn_Refresh; }
    // The style name a speed button was given ("additembutton", ...).
    static QString StyleLookup(const QWidget* AControl);

    // ---- handlers (raise the frame's errors; when run by a click, the error is shown instead) ----
    virtual void Btn_AddClick() = 0;
    virtual void Btn_RemoveClick() = 0;
    virtual void Btn_ClearClick() = 0;
    virtual void Btn_RefreshClick() = 0;
    // Run when the user finished editing a cell: applies the grid to the model.
    virtual void GridEditingDone() = 0;

protected:
    // Sets FIsUpdating for its lifetime, also when an exception passes. Check FIsUpdating first: a load
    // or apply asked for while another runs is dropped.
    class TUpdating {
    public:
        explicit TUpdating(TTarvaneInventoryListFrame* AFrame) : FFrame(AFrame) { FFrame->FIsUpdating = true; }
        ~TUpdating() { FFrame->FIsUpdating = false; }
        TUpdating(const TUpdating&) = delete;
        TUpdating& operator=(const TUpdating&) = delete;

    private:
        TTarvaneInventoryListFrame* FFrame;
    };

    // Replaces the grid's columns.
    void SetColumns(const std::vector<TColumn>& AColumns);
    void SetRowCount(int ACount);
    // A speed button of 80 x 50 in the button bar, docked left or right after those docked before,
    // running AHandler when clicked (an error it raises is shown by the dialogs service).
    QToolButton* AddSpeedButton(const QString& AStyleLookup, const QString& AText, TAlignLayout AAlign,
                                std::function<void()> AHandler);
    // Asks a question with Yes and No; true on Yes.
    static bool Confirmed(const std::string& AQuestion);
    // Raises OnChanged.
    void Changed();

    bool FIsUpdating = false;
    QTableWidget* FGrid;
    TRectangleShape* FGrp_Buttons;
    QToolButton* FBtn_Add;
    QToolButton* FBtn_Remove;
    QToolButton* FBtn_Clear;
    QToolButton* FBtn_Refresh;
    QLabel* FLbl_Hdr;

private:
    // Runs a handler started by the user; an error it raises is shown, as the toolkit's default
    // handler would.
    static void RunHandler(const std::function<void()>& AHandler);

    TChangedEvent FOnChanged;
};

} // namespace tarvane
