#pragma once
// TChildLayout: the base of the toolkit's layouts. It arranges the child widgets of one widget in the
// order they were added, each with its own alignment and margins, from the widgets' own sizes (not
// their size hints), and arranges again when one of them is resized, shown or hidden.

#include <QLayout>
#include <QMargins>

#include <vector>

namespace tarvane {

// Where a control sits in its parent. Docked controls are placed in passes: MostTop, MostBottom,
// MostLeft, MostRight, Top, Bottom, Left, Right, then Client and Center in the space left over;
// within one pass in the order they were docked. Contents fills the whole parent, None is left where
// its owner put it.
enum class TAlignLayout {
    None,
    Top,
    Left,
    Right,
    Bottom,
    MostTop,
    MostBottom,
    MostLeft,
    MostRight,
    Client,
    Contents,
    Center,
};

class TChildLayout : public QLayout {
    Q_OBJECT

public:
    // Installs the layout on AParent when one is given; the layout has no margins and no spacing.
    explicit TChildLayout(QWidget* AParent = nullptr);
    ~TChildLayout() override;

    // Adds AWidget (made a child of the layout's widget when it is not one) with an alignment and
    // margins, or changes them for a widget added before, which keeps its place; arranges at once.
    void AddWidget(QWidget* AWidget, TAlignLayout AAlign, const QMargins& AMargins = QMargins());
    bool Contains(const QWidget* AWidget) const { return IndexOf(AWidget) >= 0; }
    // The alignment and margins a widget was added with (None and no margins for others).
    TAlignLayout AlignOf(const QWidget* AWidget) const;
    QMargins MarginsOf(const QWidget* AWidget) const;
    // Arranges the children now within the widget's contents rectangle, also while it is hidden.
    void Realign();

    void addItem(QLayoutItem* AItem) override;
    QLayoutItem* itemAt(int AIndex) const override;
    QLayoutItem* takeAt(int AIndex) override;
    int count() const override { return static_cast<int>(FEntries.size()); }
    void setGeometry(const QRect& ARect) override;
    QSize minimumSize() const override { return QSize(0, 0); }
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal | Qt::Vertical; }

protected:
    struct TEntry {
        QLayoutItem* Item;
        TAlignLayout Align;
        QMargins Margins;
    };

    // Places the entries within ARect; hidden widgets are to be skipped (IsShown).
    virtual void Arrange(const QRect& ARect) = 0;
    const std::vector<TEntry>& Entries() const { return FEntries; }
    static bool IsShown(const TEntry& AEntry) { return !AEntry.Item->isEmpty(); }
    // The entry's own size: a widget's current size, else the item's size hint.
    static QSize SizeOf(const TEntry& AEntry);
    // Gives the entry's widget (or item) its geometry.
    static void Place(const TEntry& AEntry, const QRect& ARect);
    int IndexOf(const QWidget* AWidget) const;

    bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
    std::vector<TEntry> FEntries;
    bool FArranging = false;
};

// The TChildLayout of a widget, or none when it has none (or another kind of layout).
TChildLayout* ChildLayoutOf(const QWidget* AWidget);

} // namespace tarvane
